/*
 * Answers the game's questions about the desktop from one shared state record, where an override,
 * when set, wins over what the environment or the network interfaces say. A locale string is cut
 * into a language code and a remainder, then looked up in fixed tables. A link must pass
 * IsOpenableUrl before a detached process is started for it. Posted answers gather in a queue that
 * Update empties before running them.
 */
#include "platform/device/Device.h"

#include "platform/log/Log.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;

// The member initialisers are the defaults that Reset restores, so a new field needs one that
// suits a fresh start. An empty Language or Reachability means no override.
struct DeviceState {
    std::optional<platform::SystemLanguage> Language;
    std::optional<NetworkReachability> Reachability;
    int Width = kDefaultWidth;
    int Height = kDefaultHeight;
    ScreenRect Safe{0, 0, kDefaultWidth, kDefaultHeight};
    bool LaunchesUrls = true;
    std::vector<std::function<void()>> Pending;
};

// The local static is built on first use, so a call made during another file's static
// initialisation still finds a constructed state.
DeviceState& State() {
    static DeviceState state;
    return state;
}

// Scanned in both directions, by value and by name. The size is fixed, so a new language needs a
// row and a larger count; raising the count alone would leave a last row that pairs Arabic with an
// empty name.
constexpr std::array<std::pair<platform::SystemLanguage, std::string_view>, 15> kNames{{
    {SystemLanguage::Arabic, "Arabic"},
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::Vietnamese, "Vietnamese"},
    {SystemLanguage::Unknown, "Unknown"},
}};

// ISO 639-1 codes of the locale names; Chinese depends on the region or script as well.
constexpr std::array<std::pair<std::string_view, platform::SystemLanguage>, 11> kCodes{{
    {"ar", SystemLanguage::Arabic},
    {"de", SystemLanguage::German},
    {"en", SystemLanguage::English},
    {"es", SystemLanguage::Spanish},
    {"fr", SystemLanguage::French},
    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},
    {"pt", SystemLanguage::Portuguese},
    {"ru", SystemLanguage::Russian},
    {"vi", SystemLanguage::Vietnamese},
}};

// Folds only A to Z ('A' is 65, plus 32 gives 97, 'a'), so the result does not depend on the C
// locale and the bytes of UTF-8 text pass through unchanged.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return lower;
}

// Compares prefixes, so whatever follows the first match is ignored: "Hant-HK" and "TW" give
// traditional, "Hans-HK" gives simplified because the script comes first in the text. An empty or
// unlisted remainder gives plain Chinese.
platform::SystemLanguage ChineseOf(std::string_view rest) {
    std::string variant = Lower(rest);
    for (std::string_view traditional : {"hant", "tw", "hk", "mo"})
        if (variant.starts_with(traditional)) return SystemLanguage::ChineseTraditional;
    for (std::string_view simplified : {"hans", "cn", "sg"})
        if (variant.starts_with(simplified)) return SystemLanguage::ChineseSimplified;
    return SystemLanguage::Chinese;
}

// Reads interface flags and addresses and sends nothing, so a local network without a way to the
// internet still counts as reachable. Carrier data is not told apart, and a failed query counts as
// not reachable.
NetworkReachability DetectReachability() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return NetworkReachability::NotReachable;
    NetworkReachability found = NetworkReachability::NotReachable;
    for (ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        // ifa_addr can be null for an interface without an address, so this test must come before
        // sa_family is read.
        if (!entry->ifa_addr || (entry->ifa_flags & IFF_LOOPBACK)) continue;
        if (!(entry->ifa_flags & IFF_UP) || !(entry->ifa_flags & IFF_RUNNING)) continue;
        int family = entry->ifa_addr->sa_family;
        if (family == AF_INET || family == AF_INET6)
            found = NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    freeifaddrs(interfaces);
    return found;
}

// Starts xdg-open in a grandchild so it is adopted by init and never lingers as our zombie. A
// close-on-exec pipe carries back the error of an exec that failed; it closes silently on success.
bool Launch(const std::string& url) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        Log::Error("Cannot open {}: {}", url, std::strerror(errno));
        return false;
    }
    // Both argument strings are writable, as execvp's parameter type wants, and are built before
    // the fork so that the child processes need not allocate.
    char opener[] = "xdg-open";
    std::string argument = url;
    char* arguments[] = {opener, argument.data(), nullptr};
    pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        pid_t grandchild = fork();
        // The middle process leaves at once, which keeps the parent's wait short and orphans the
        // grandchild. Status 1 means the second fork failed. _exit skips the exit handlers and
        // stdio buffers copied from the parent, which would otherwise run or be flushed twice.
        if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
        // Standard output carries the driver's answers: the opener must not write into it.
        int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            // If a standard stream was closed, open may have returned 0, 1 or 2; that descriptor
            // is then itself a standard stream and must stay open.
            if (null > STDERR_FILENO) close(null);
        }
        // A session of its own keeps the opener clear of signals the terminal sends to the game's
        // process group, such as Ctrl+C.
        setsid();
        execvp(opener, arguments);
        // Reached only when execvp failed. errno is copied first because write may change it.
        int error = errno;
        ssize_t ignored = write(report[1], &error, sizeof error);
        (void)ignored;
        _exit(127);
    }
    // The parent must drop its write end before it reads: with a copy still open here, the read
    // after a successful exec would never see end of file and would block.
    close(report[1]);
    if (child < 0) {
        Log::Error("Cannot open {}: {}", url, std::strerror(errno));
        close(report[0]);
        return false;
    }
    int status = 0;
    // Repeats when a signal interrupts the wait, so the middle process is reaped and its status is
    // valid below.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t got;
    // Waits until the grandchild either reports or execs. Success closes the last write end and
    // gives 0 bytes; a failed exec delivers the whole int at once, since so small a pipe write is
    // not split.
    while ((got = read(report[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    // A failed second fork writes nothing to the pipe, so the exit status is its only sign and is
    // checked before the pipe's result.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::Error("Cannot open {}: the opener could not be started", url);
        return false;
    }
    if (got == static_cast<ssize_t>(sizeof execError)) {
        Log::Error("Cannot open {}: xdg-open: {}", url, std::strerror(execError));
        return false;
    }
    // True means that xdg-open began to run, not that a page appeared: its own exit status is not
    // collected.
    return true;
}

}  // namespace

platform::SystemLanguage Device::SystemLanguage() {
    if (State().Language) return *State().Language;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset, so LC_ALL="" falls through to LC_MESSAGES.
        if (value && *value) return LanguageFromLocale(value);
    }
    return LanguageFromLocale("C");
}

void Device::SetSystemLanguageOverride(std::optional<platform::SystemLanguage> language) {
    State().Language = language;
}

// For "pt_BR.UTF-8" the cut leaves "pt_BR", split is 2, code is "pt" and rest is "BR", which only
// "zh" looks at. Without a separator the whole text is the code.
platform::SystemLanguage Device::LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier], or the BCP 47 form with "-".
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Must come before the table lookup, where "C" would end as Unknown.
    if (locale.empty() || locale == "C" || locale == "POSIX") return SystemLanguage::English;
    std::size_t split = locale.find_first_of("_-");
    std::string code = Lower(locale.substr(0, split));
    std::string_view rest = split == std::string_view::npos ? std::string_view{} : locale.substr(split + 1);
    if (code == "zh") return ChineseOf(rest);
    for (const auto& [name, language] : kCodes)
        if (name == code) return language;
    return SystemLanguage::Unknown;
}

std::string_view Device::LanguageName(platform::SystemLanguage language) {
    for (const auto& [value, name] : kNames)
        if (value == language) return name;
    return "Unknown";
}

// "Unknown" is a listed name and gives that enumerator, whereas nullopt means the text names no
// language at all.
std::optional<platform::SystemLanguage> Device::LanguageFromName(std::string_view name) {
    std::string lower = Lower(name);
    for (const auto& [value, text] : kNames)
        if (Lower(text) == lower) return value;
    return std::nullopt;
}

// Without an override the interfaces are listed afresh on each call, so a change shows at once, at
// the cost of a system query.
NetworkReachability Device::InternetReachability() {
    if (State().Reachability) return *State().Reachability;
    return DetectReachability();
}

void Device::SetInternetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    State().Reachability = reachability;
}

void Device::Vibrate() {
    Log::Info("Device: vibrate");
}

int Device::ScreenWidth() {
    return State().Width;
}

int Device::ScreenHeight() {
    return State().Height;
}

// Overwrites the safe area too, so a custom one must be set after the size, not before.
void Device::SetScreenSize(int width, int height) {
    DeviceState& state = State();
    state.Width = width;
    state.Height = height;
    state.Safe = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

ScreenRect Device::SafeArea() {
    return State().Safe;
}

void Device::SetSafeArea(const ScreenRect& area) {
    State().Safe = area;
}

bool Device::IsOpenableUrl(std::string_view url) {
    std::string lower = Lower(url.substr(0, 8));
    std::size_t schemeLength = lower.starts_with("https://") ? 8 : lower.starts_with("http://") ? 7 : 0;
    if (schemeLength == 0) return false;
    // Printable ASCII only: whitespace or control characters could split or disguise the link, and
    // anything else must be percent-encoded in a URL anyway.
    if (!std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > ' ' && c < 0x7f; }))
        return false;
    std::string_view authority = url.substr(schemeLength);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    std::string_view host =
        authority.substr(authority.rfind('@') == std::string_view::npos ? 0 : authority.rfind('@') + 1);
    return !host.empty() && host.front() != ':';
}

bool Device::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Device: refused to open a link that is not a plain http or https URL");
        return false;
    }
    std::string link(url);
    if (!State().LaunchesUrls) {
        Log::Info("Device: open URL {} (launching is off)", link);
        return true;
    }
    Log::Info("Device: open URL {}", link);
    return Launch(link);
}

void Device::SetLaunchesUrls(bool launches) {
    State().LaunchesUrls = launches;
}

void Device::Post(std::function<void()> answer) {
    State().Pending.push_back(std::move(answer));
}

void Device::Update() {
    // Answers posted while these run wait for the next Update.
    std::vector<std::function<void()>> due;
    // The swap empties Pending before the first answer runs, so an answer may call Post or even
    // Reset without disturbing the vector being walked.
    due.swap(State().Pending);
    for (auto& answer : due)
        answer();
}

// Replaces the whole state, so answers still waiting are destroyed without being called.
void Device::Reset() {
    State() = DeviceState{};
}

}  // namespace platform
