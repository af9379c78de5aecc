/*
 * Feeds bytes to an OpenSSL digest context that is started in the constructor and again by each
 * FinishHex, so one object can compute several digests in turn. The static helpers run a local
 * object through Update and FinishHex. When the context cannot be started, Update does nothing and
 * FinishHex returns an empty text.
 */
#include "platform/io/Md5.h"

#include "platform/io/FileBytes.h"

#include "platform/log/Log.h"

#include <openssl/evp.h>

namespace platform {

struct Md5::State {
    EVP_MD_CTX* Context = EVP_MD_CTX_new();
    bool Ready = false;  // false when the crypto library refuses MD5 (a FIPS-only configuration)
    ~State() { EVP_MD_CTX_free(Context); }

    void Start() {
        Ready = Context && EVP_DigestInit_ex(Context, EVP_md5(), nullptr) == 1;
        if (!Ready) Log::Error("MD5 is not available from the crypto library");
    }
};

Md5::Md5() : state_(std::make_unique<State>()) {
    state_->Start();
}

Md5::~Md5() = default;

void Md5::Update(std::span<const std::uint8_t> bytes) {
    if (state_->Ready && !bytes.empty()) EVP_DigestUpdate(state_->Context, bytes.data(), bytes.size());
}

std::string Md5::FinishHex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // An empty text never equals a real digest, so a refused MD5 fails every check instead of passing it.
    bool done = state_->Ready && EVP_DigestFinal_ex(state_->Context, digest, &length) == 1;
    // A finalised context takes no more data until it is initialised again, so the restart happens
    // here even when finishing failed.
    state_->Start();
    if (!done) return {};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0x3A gives '3' and then 'a'.
        hex.push_back(kDigits[digest[i] >> 4]);
        hex.push_back(kDigits[digest[i] & 0xF]);
    }
    return hex;
}

std::string Md5::Hex(std::span<const std::uint8_t> bytes) {
    Md5 md5;
    md5.Update(bytes);
    return md5.FinishHex();
}

std::string Md5::Hex(std::string_view text) {
    Md5 md5;
    md5.Update(text);
    return md5.FinishHex();
}

std::optional<std::string> Md5::HexOfFile(const std::filesystem::path& path) {
    Md5 md5;
    bool read = FileBytes::ForEachChunk(path, 1 << 20, [&md5](FileBytes::Chunk chunk) {
        md5.Update(chunk);
        return true;
    });
    // An unreadable file gives no value, while a refused MD5 gives a present but empty text, so
    // callers can tell them apart.
    if (!read) return std::nullopt;
    return md5.FinishHex();
}

}  // namespace platform
