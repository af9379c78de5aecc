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

// Containers nested deeper than this are refused: the CBOR reader recurses once per level.
constexpr std::size_t kMaxDepth = 256;

// Walks the CBOR items without building them, so that the reader is only given payloads it can take:
// every declared length fits in the bytes that are left (each element needs at least one byte), and
// containers nest at most kMaxDepth deep. The reader itself trusts declared sizes and recurses.
bool CborShapeIsSafe(std::span<const std::uint8_t> bytes) {
    struct Open {
        std::uint64_t Items;  // still to come in a container of known length
        bool Indefinite;      // ends at a break byte instead
    };
    std::vector<Open> open;
    std::size_t pos = 0;
    bool done = false;
    auto left = [&] { return static_cast<std::uint64_t>(bytes.size() - pos); };
    // One item (a scalar or a whole container) ended: count it in the container around it.
    auto itemDone = [&] {
        while (!open.empty()) {
            Open& around = open.back();
            if (around.Indefinite || --around.Items > 0) return;
            open.pop_back();
        }
        done = true;
    };
    auto push = [&](std::uint64_t items, bool indefinite) {
        if (!indefinite && items == 0) return itemDone(), true;
        open.push_back({items, indefinite});
        return open.size() <= kMaxDepth;
    };
    while (!done) {
        if (left() < 1) return false;
        const std::uint8_t initial = bytes[pos++];
        const int major = initial >> 5;
        const int info = initial & 31;
        if (initial == 0xff) {  // break
            if (open.empty() || !open.back().Indefinite) return false;
            open.pop_back();
            itemDone();
            continue;
        }
        std::uint64_t argument = 0;
        bool indefinite = false;
        if (info < 24) {
            argument = static_cast<std::uint64_t>(info);
        } else if (info <= 27) {
            const std::size_t size = std::size_t{1} << (info - 24);
            if (left() < size) return false;
            for (std::size_t i = 0; i < size; ++i)
                argument = (argument << 8) | bytes[pos++];
        } else if (info == 31 && major >= 2 && major <= 5) {
            indefinite = true;
        } else {
            return false;
        }
        switch (major) {
            case 2:
            case 3:
                if (indefinite) {
                    if (!push(0, true)) return false;
                } else {
                    if (argument > left()) return false;
                    pos += static_cast<std::size_t>(argument);
                    itemDone();
                }
                break;
            case 4:
                if (!indefinite && argument > left()) return false;
                if (!push(argument, indefinite)) return false;
                break;
            case 5:
                if (!indefinite && argument > left() / 2) return false;
                if (!push(argument * 2, indefinite)) return false;
                break;
            case 6:  // a tag applies to the one item after it
                if (!push(1, false)) return false;
                break;
            default:  // integers, simple values and floats
                itemDone();
                break;
        }
    }
    return pos == bytes.size();
}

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
    if (!CborShapeIsSafe(payload)) return Fail(error, "malformed binary object payload");
    try {
        object.Value = Json::from_cbor(payload.begin(), payload.end(), true, false);
    } catch (const Json::exception&) {
        return Fail(error, "malformed binary object payload");
    }
    if (object.Value.is_discarded()) return Fail(error, "malformed binary object payload");
    return object;
}

}  // namespace platform
