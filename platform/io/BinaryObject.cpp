#include "platform/io/BinaryObject.h"

#include "platform/io/Crc32.h"

#include <cstring>

namespace platform {
namespace {

constexpr char kMagic[4] = {'L', 'T', 'B', 'O'};

template <class Number>
void Put(std::vector<std::uint8_t>& out, Number value) {
    for (std::size_t i = 0; i < sizeof(Number); ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Every read checks the remaining length first, so hostile lengths only ever fail.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    template <class Number>
    bool Get(Number& value) {
        if (Remaining() < sizeof(Number)) return false;
        value = 0;
        for (std::size_t i = 0; i < sizeof(Number); ++i)
            value |= static_cast<Number>(bytes_[pos_ + i]) << (8 * i);
        pos_ += sizeof(Number);
        return true;
    }

    bool Take(std::uint64_t length, std::span<const std::uint8_t>& out) {
        if (Remaining() < length) return false;
        out = bytes_.subspan(pos_, static_cast<std::size_t>(length));
        pos_ += static_cast<std::size_t>(length);
        return true;
    }

    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return bytes_.size() - pos_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

std::nullopt_t Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::vector<std::uint8_t> BinaryObject::Encode() const {
    std::vector<std::uint8_t> payload = Json::to_cbor(Value);
    std::vector<std::uint8_t> out(kMagic, kMagic + sizeof kMagic);
    Put(out, FormatVersion);
    Put(out, static_cast<std::uint32_t>(TypeName.size()));
    out.insert(out.end(), TypeName.begin(), TypeName.end());
    Put(out, static_cast<std::uint64_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
    Put(out, Crc32::Of(out));
    return out;
}

std::optional<BinaryObject> BinaryObject::Decode(std::span<const std::uint8_t> bytes, std::string* error) {
    Reader reader(bytes);
    std::span<const std::uint8_t> magic;
    if (!reader.Take(sizeof kMagic, magic) || std::memcmp(magic.data(), kMagic, sizeof kMagic) != 0) {
        return Fail(error, "not a binary object");
    }
    std::uint16_t version = 0;
    if (!reader.Get(version)) return Fail(error, "truncated binary object");
    if (version != FormatVersion) return Fail(error, "unsupported binary object version");
    std::uint32_t nameLength = 0;
    std::span<const std::uint8_t> name;
    std::uint64_t payloadLength = 0;
    std::span<const std::uint8_t> payload;
    if (!reader.Get(nameLength) || !reader.Take(nameLength, name) || !reader.Get(payloadLength) ||
        !reader.Take(payloadLength, payload)) {
        return Fail(error, "truncated binary object");
    }
    std::size_t checked = reader.Position();
    std::uint32_t crc = 0;
    if (!reader.Get(crc)) return Fail(error, "truncated binary object");
    if (reader.Remaining() != 0) return Fail(error, "bytes after the end of the binary object");
    if (crc != Crc32::Of(bytes.first(checked))) return Fail(error, "binary object checksum mismatch");

    BinaryObject object;
    object.TypeName.assign(name.begin(), name.end());
    object.Value = Json::from_cbor(payload.begin(), payload.end(), true, false);
    if (object.Value.is_discarded()) return Fail(error, "malformed binary object payload");
    return object;
}

}  // namespace platform
