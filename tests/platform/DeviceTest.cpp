/*
 * Checks the static services of Device and Social: locale and language lookup, overridable network
 * and screen values, the filter on links, and sign-in answers. Device keeps its settings in static
 * state, so the fixture resets it before and after each test and turns off the launching of links.
 * One test turns launching on again and puts its own xdg-open on PATH to see exactly what the
 * opener receives. Sign-in answers are queued by Social and delivered by Device::Update, so those
 * checks depend on the order of requests and updates.
 */
#include "platform/device/Device.h"
#include "platform/device/Social.h"
#include "platform/log/Log.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

using platform::Device;
using platform::LogCapture;
using platform::LogLevel;
using platform::NetworkReachability;
using platform::ScreenRect;
using platform::Social;
using platform::SystemLanguage;

namespace {

class DeviceTest : public ::testing::Test {
protected:
    // Launching goes off after the reset, so a test that opens a good link gets its true result
    // without starting a browser.
    void SetUp() override {
        Device::Reset();
        Device::SetLaunchesUrls(false);
    }
    void TearDown() override { Device::Reset(); }
};

TEST_F(DeviceTest, LanguageFromLocaleNames) {
    // Script or region picks the Chinese variant, and a bare "zh" stays the neutral one. A codeset
    // after the dot or a modifier after the @ changes nothing, as "de_AT.UTF-8@euro" is still
    // German.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK.Big5HKSCS", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"en_US.UTF-8", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"ko_KR", SystemLanguage::Korean},
        {"de_AT.UTF-8@euro", SystemLanguage::German},
        {"fr_CA", SystemLanguage::French},
        {"es_MX", SystemLanguage::Spanish},
        {"pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"ru_RU.KOI8-R", SystemLanguage::Russian},
        {"it_IT", SystemLanguage::Italian},
        {"vi_VN", SystemLanguage::Vietnamese},
        {"ar_EG", SystemLanguage::Arabic},
        {"tlh_KX", SystemLanguage::Unknown},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(Device::LanguageFromLocale(locale), language) << locale;
}

TEST_F(DeviceTest, SystemLanguageFollowsTheLocaleVariablesInOrder) {
    // The variables are set from weakest to strongest, so each step shows the newer one winning:
    // LANG, then LC_MESSAGES, then LC_ALL. The empty LC_MESSAGES counts as unset, which lets
    // LANG's French through.
    setenv("LANG", "fr_FR.UTF-8", 1);
    setenv("LC_MESSAGES", "", 1);
    unsetenv("LC_ALL");
    EXPECT_EQ(Device::SystemLanguage(), SystemLanguage::French);
    setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
    EXPECT_EQ(Device::SystemLanguage(), SystemLanguage::Japanese);
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    EXPECT_EQ(Device::SystemLanguage(), SystemLanguage::ChineseSimplified);
    // The override must beat LC_ALL, which still says Chinese here.
    Device::SetSystemLanguageOverride(SystemLanguage::Korean);
    EXPECT_EQ(Device::SystemLanguage(), SystemLanguage::Korean);
    // The environment belongs to the process and Device::Reset is not relied on to clear it, so
    // the values are removed by hand.
    for (const char* variable : {"LANG", "LC_MESSAGES", "LC_ALL"})
        unsetenv(variable);

    EXPECT_EQ(Device::LanguageName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
    // Lookup by name ignores case, and an unknown name yields no value rather than
    // SystemLanguage::Unknown.
    EXPECT_EQ(Device::LanguageFromName("chinesesimplified"), SystemLanguage::ChineseSimplified);
    EXPECT_EQ(Device::LanguageFromName("Klingon"), std::nullopt);
}

TEST_F(DeviceTest, SwitchesForReachabilityAndScreen) {
    Device::SetInternetReachabilityOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::NotReachable);
    Device::SetInternetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);

    EXPECT_EQ(Device::ScreenWidth(), 540);
    EXPECT_EQ(Device::ScreenHeight(), 960);
    EXPECT_EQ(Device::SafeArea(), (ScreenRect{0, 0, 540, 960}));
    // The safe area covers the full screen until it is set. Here it leaves 102 free at the
    // origin's side and 2436 - 102 - 2202 = 132 at the other; the next change of screen size drops
    // it again.
    Device::SetScreenSize(1125, 2436);
    Device::SetSafeArea({0, 102, 1125, 2202});
    EXPECT_EQ(Device::SafeArea(), (ScreenRect{0, 102, 1125, 2202}));
    Device::SetScreenSize(720, 1280);
    EXPECT_EQ(Device::SafeArea(), (ScreenRect{0, 0, 720, 1280}));

    LogCapture capture;
    Device::Vibrate();
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "vibrate"));
}

TEST_F(DeviceTest, OnlyPlainWebLinksAreOpened) {
    // A link needs an http or https scheme in either case and a host that is not empty once user
    // and port are taken off. Spaces, control characters and bytes outside ASCII refuse it. The
    // explicit length 22 keeps the NUL and the x behind it in the string.
    const std::pair<std::string, bool> cases[] = {
        {"https://www.example.com/page?a=1&b=2#top", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/", true},
        {"https://user@example.com:8443/x", true},
        {"https://example.com/a%20b", true},
        {"https://example.com/$(reboot)", true},  // harmless: it is never seen by a shell
        {"", false},
        {"example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@/path", false},
        {"https://:80/", false},
        {"https://example.com/a b", false},
        {"https://example.com/\tx", false},
        {"https://example.com/\nx", false},
        {std::string("https://example.com/\0x", 22), false},
        {"https://example.com/\x7f", false},
        {"https://exämple.com/", false},
        {" https://example.com", false},
    };
    for (const auto& [url, openable] : cases) {
        EXPECT_EQ(Device::IsOpenableUrl(url), openable) << url;
        // A fresh capture for each link keeps an earlier refusal from counting for a later one.
        LogCapture capture;
        EXPECT_EQ(Device::OpenURL(url), openable) << url;
        EXPECT_EQ(capture.Contains(LogLevel::Warning, "refused"), !openable) << url;
    }
}

TEST_F(DeviceTest, OpenUrlHandsTheLinkToTheOpenerAsOneArgument) {
    testsupport::TempDir dir;
    std::filesystem::path seen = dir / "seen";
    {
        // The inner block closes the stream before the script is run: its text is flushed by then,
        // and Linux refuses to execute a file still open for writing.
        std::ofstream opener(dir / "xdg-open");
        // The script records its argument count and first argument in a side file and then renames
        // it, so the waiting test never reads a half-written result.
        opener << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << seen.string() << ".part'\nmv '"
               << seen.string() << ".part' '" << seen.string() << "'\n";
    }
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The folder goes in front, so this xdg-open is found first, while the script can still find
    // mv on the old path.
    setenv("PATH", (dir.Path().string() + ":" + oldPath).c_str(), 1);
    Device::SetLaunchesUrls(true);

    // A shell that expanded this link would create a file named "hacked" and change the text.
    const std::string url = "https://example.com/a?b=1&c=$(touch${IFS}hacked);d='x'";
    EXPECT_TRUE(Device::OpenURL(url));
    // The opener is a process of its own, so its result is awaited for up to 500 * 10 ms, about
    // five seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(seen); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream file(seen);
    std::string arguments((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(arguments, "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(dir / "hacked"));
    EXPECT_FALSE(std::filesystem::exists("hacked"));

    // With only the emptied folder on PATH, an xdg-open installed on the machine cannot be found
    // either, and the failed start must be reported.
    setenv("PATH", dir.Path().c_str(), 1);
    std::filesystem::remove(dir / "xdg-open");
    LogCapture capture;
    EXPECT_FALSE(Device::OpenURL("https://example.com/"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "xdg-open"));
    setenv("PATH", oldPath.c_str(), 1);
}

TEST_F(DeviceTest, SignInAnswersAtTheNextUpdate) {
    std::vector<std::pair<bool, std::string>> answers;
    // The callback holds a reference to the local list, so each request made here has to be
    // answered before the test ends.
    auto record = [&](bool success, const std::string& message) { answers.emplace_back(success, message); };
    Social::Authenticate(record);
    EXPECT_TRUE(answers.empty());
    Device::Update();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].first);

    Social::SetServicesAvailable(true);
    // The second update delivers only this answer, making two; the request made inside it arrives
    // with the third update, making three.
    Social::Authenticate([&](bool success, const std::string& message) {
        record(success, message);
        Social::Authenticate(record);  // asked from an answer: waits for the following Update
    });
    Device::Update();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[1].first);
    Device::Update();
    EXPECT_EQ(answers.size(), 3u);
    // Turned off again because the first request above counts on the services being unavailable.
    Social::SetServicesAvailable(false);
}

}  // namespace
