#pragma once
// MD5 digests (level downloads are checked against them), whole or streamed.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class Md5 {
public:
    Md5();
    ~Md5();
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    void Update(std::span<const std::uint8_t> bytes);
    void Update(std::string_view text) {
        Update({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    }
    /// The digest of everything fed so far as 32 lower-case hex digits ("" if the crypto library refuses
    /// MD5); the object starts over afterwards.
    std::string FinishHex();

    static std::string Hex(std::span<const std::uint8_t> bytes);
    static std::string Hex(std::string_view text);
    /// Streams the file; nothing when it cannot be read.
    static std::optional<std::string> HexOfFile(const std::filesystem::path& path);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
