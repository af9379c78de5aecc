/*
 * Drives ResManager through whole level downloads: a loopback server answers the configuration
 * request, and nginx serves the level bundles as real HTTP files. A usual test builds a bundle
 * with ServeLevel, lists it by Entry, starts the manager with InitWith, calls LoadRes and pumps
 * frames until a callback has written to a local. The outcome is then read from the callbacks, the
 * event list, the nginx access log, the cache file Res/<md5> and the preference LevelMD5_<id>. The
 * ContentBundle tests need no server and check how a bundle is read from bytes or a file and
 * turned into scene nodes.
 */
#include "ContentFixture.h"
#include "base/files/CryptUtils.h"
#include "content/WebApi.h"
#include "platform/io/ZipArchive.h"
#include "platform/log/Log.h"
#include "platform/res/ContentBundle.h"
#include "platform/res/Resources.h"
#include "platform/scene/Node.h"
#include "support/LoopbackHttpServer.h"
#include "support/NginxServer.h"

#include <sys/mount.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using platform::PlayerPrefs;
using testsupport::LoopbackReply;
namespace fs = std::filesystem;

namespace {

std::string Lower(std::string text) {
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The search resumes one character after each hit, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class ResManagerTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // Skipping returns from SetUp and keeps the test body from running, but TearDown is still
        // called.
        if (!nginx.Running()) GTEST_SKIP() << "nginx is not available";
        ContentSettings::SetConfigServerUrl(config.BaseUrl());
    }

    // A level bundle served by nginx; returns its MD5.
    std::string ServeLevel(int id) {
        const fs::path main = work / ("main" + std::to_string(id) + ".json");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before it is packed. The id in the name makes each level's content, and with it
        // the digest, different.
        std::ofstream(main) << R"({"name":"Level)" << id << R"("})";
        const fs::path zip = work / ("level" + std::to_string(id) + ".zip");
        // EXPECT and not ASSERT, since the fatal form cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(platform::ZipArchive::Create(zip, {{"Level.json", main}}));
        std::ifstream file(zip, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(file), {});
        nginx.Serve("levels/" + std::to_string(id) + ".zip", bytes);
        // The digest covers the whole zip as it is served, not the JSON inside. Tests use the
        // lower-case form as the cache file name and as the expected preference value.
        return Lower(
            CryptUtils::Md5(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
    }
    // Builds one level of the configuration: Entry(5, "ab") gives id 5, minimum version 1.0.0 and
    // one uncompressed resource, levels/5.zip, with digest "ab". The path is appended without a
    // slash because the nginx base address already ends in one.
    std::string Entry(int id, const std::string& md5, const std::string& minVersion = "1.0.0") {
        return R"({"id":)" + std::to_string(id) + R"(,"min_app_version":")" + minVersion +
               R"(","resources":[{"url":")" + nginx.BaseUrl() + "levels/" + std::to_string(id) +
               R"(.zip","compressed":0,"md5":")" + md5 + R"("}]})";
    }
    // Serves a configuration listing the entries and waits until the manager is ready.
    void InitWith(const std::vector<std::string>& entries, std::chrono::milliseconds delay = {}) {
        std::string list;
        for (const auto& entry : entries)
            list += (list.empty() ? "" : ",") + entry;
        // The entries become the array conf.stages.main; an empty list gives a valid configuration
        // without levels.
        auto reply = LoopbackReply::Answer(200, R"({"rt":0,"conf":{"stages":{"main":[)" + list + "]}}}");
        reply.Delay = delay;
        // The answer has to be scripted before Init, which sends the request for it.
        config.Script({reply});
        // The three last callbacks record the manager's own events by level name, apart from the
        // callbacks of a single LoadRes. They capture the fixture, and TearDown shuts the manager
        // down before the fixture's members are destroyed.
        ResManager::Init([this] { ++ready; }, {},
                         [this](const std::string& n) { events.push_back("start " + n); },
                         [this](const std::string& n) { events.push_back("failed " + n); },
                         [this](const std::string& n) { events.push_back("success " + n); });
        // With a delay the method returns at once, so that a test can act while the configuration
        // is still on its way.
        if (delay.count() == 0) {
            ASSERT_TRUE(RunUntil([&] { return ready > 0; }));
        }
    }

    testsupport::NginxServer nginx;
    testsupport::LoopbackHttpServer config;
    // Kept apart from the data folder, so files prepared for serving cannot be mistaken for cached
    // ones.
    testsupport::TempDir work;
    int ready = 0;
    std::vector<std::string> events;
};

TEST_F(ResManagerTest, DownloadsVerifiesCachesAndThenServesFromTheCache) {
    const std::string md5 = ServeLevel(5);
    InitWith({Entry(5, md5)});
    std::vector<std::string> got;
    std::vector<float> progress;
    ResManager::LoadRes(
        5, false, LoadResType::Main, BranchCode::None,
        [&](int id, const platform::ContentBundle& bundle) {
            got.push_back(std::to_string(id) + ":" + bundle.MainObjectName() + ":" + bundle.MainObjectJson());
        },
        [&](float p) { progress.push_back(p); });
    // The download needs frames to move on, so the result can only be checked after pumping.
    ASSERT_TRUE(RunUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got, std::vector<std::string>{R"(5:Level.json:{"name":"Level5"})"});
    EXPECT_TRUE(fs::exists(data / "Res" / md5));
    EXPECT_EQ(PlayerPrefs::GetString("LevelMD5_5"), md5);
    EXPECT_EQ(events, (std::vector<std::string>{"start 5", "success 5"}));
    EXPECT_FALSE(progress.empty());

    // Cached now: served at once, without asking the server, even offline.
    platform::Device::SetInternetReachabilityOverride(platform::NetworkReachability::NotReachable);
    got.clear();
    progress.clear();
    ResManager::LoadRes(
        5, false, LoadResType::Main, BranchCode::None,
        [&](int id, const platform::ContentBundle&) { got.push_back(std::to_string(id)); },
        [&](float p) { progress.push_back(p); });
    // No frame has run since the call, so the callback must have come from inside LoadRes.
    // Progress is the single value 1, and the access log still shows one request.
    EXPECT_EQ(got, std::vector<std::string>{"5"});
    EXPECT_EQ(progress, std::vector<float>{1.0f});
    EXPECT_EQ(Count(nginx.AccessLog(), "GET /levels/5.zip"), 1u);
    EXPECT_TRUE(ResManager::CheakAndLoad(5, false, LoadResType::Main, BranchCode::None));
}

TEST_F(ResManagerTest, RequestsShareADownloadAndQueueBehindIt) {
    const std::string md5a = ServeLevel(5), md5b = ServeLevel(6);
    InitWith({Entry(5, md5a), Entry(6, md5b)});
    std::vector<std::string> order;
    std::vector<float> secondProgress, otherProgress;
    auto success = [&](const std::string& who) {
        // Copies who, because the returned callback outlives the parameter it was made from; order
        // belongs to the test and is taken by reference.
        return [&order, who](int id, const platform::ContentBundle&) {
            order.push_back(who + std::to_string(id));
        };
    };
    // The first request starts the download of level 5, the second joins it, and the third asks
    // for another level and has to wait.
    ResManager::LoadRes(5, false, LoadResType::Main, BranchCode::None, success("a"));
    ResManager::LoadRes(5, false, LoadResType::Main, BranchCode::None, success("b"),
                        [&](float p) { secondProgress.push_back(p); });
    ResManager::LoadRes(6, false, LoadResType::Main, BranchCode::None, success("c"),
                        [&](float p) { otherProgress.push_back(p); });
    // Progress arrives during LoadRes itself: 0.01 for a request that joins a running download, 0
    // for one that is queued behind it.
    ASSERT_FALSE(secondProgress.empty());
    EXPECT_FLOAT_EQ(secondProgress.front(), 0.01f);
    ASSERT_FALSE(otherProgress.empty());
    EXPECT_FLOAT_EQ(otherProgress.front(), 0.0f);
    ASSERT_TRUE(RunUntil([&] { return order.size() == 3; }));
    // Callers sharing a download are served in the order they asked, before the queued level.
    EXPECT_EQ(order, (std::vector<std::string>{"a5", "b5", "c6"}));
    EXPECT_TRUE(ResManager::ServerloadList().empty());
    EXPECT_FALSE(ResManager::IsLoading());
}

TEST_F(ResManagerTest, RefusesWhatCannotOrMustNotBeLoaded) {
    const std::string md5 = ServeLevel(5);
    InitWith({Entry(5, md5, "1.2.0")});
    // Below the 1.2.0 that the entry for level 5 demands, so the first request ends at the version
    // check.
    ContentSettings::SetAppVersion("1.1.0");
    std::vector<FailedType> failures;
    auto record = [&](FailedType type) { failures.push_back(type); };
    platform::LogCapture log;
    ResManager::LoadRes(5, false, LoadResType::Main, BranchCode::None, {}, {}, record);
    EXPECT_TRUE(log.Contains("<color=red>5当前版本低于:1.2.0</color>"));
    // Level 9 is in no configuration, which is reported as LoadFailed with a message of its own.
    ResManager::LoadRes(9, false, LoadResType::Main, BranchCode::None, {}, {}, record);
    EXPECT_TRUE(log.Contains("<color=red>获取不到下载配置:9</color>"));
    // A digest that is no file name is refused before it can name a path.
    WebResDataManager::AddLevelRes(8, Entry(8, "../../prefs.db"));
    ResManager::LoadRes(8, false, LoadResType::Main, BranchCode::None, {}, {}, record);
    EXPECT_TRUE(log.Contains("<color=red>获取不到下载配置:8</color>"));
    EXPECT_TRUE(fs::exists(data / "prefs.db"));
    // A version equal to the minimum is accepted, so this request gets as far as the network check
    // and fails there.
    ContentSettings::SetAppVersion("1.2.0");
    platform::Device::SetInternetReachabilityOverride(platform::NetworkReachability::NotReachable);
    ResManager::LoadRes(5, false, LoadResType::Main, BranchCode::None, {}, {}, record);
    EXPECT_TRUE(log.Contains("<color=red>未连接网络</color>"));
    EXPECT_EQ(failures, (std::vector<FailedType>{FailedType::LowVersion, FailedType::LoadFailed,
                                                 FailedType::LoadFailed, FailedType::NetNotReachable}));
    // Only the last request left events. The three earlier ones were refused before a start was
    // announced and reached the caller through the failure callback alone.
    EXPECT_EQ(events, (std::vector<std::string>{"start 5", "failed 5"}));
}

TEST_F(ResManagerTest, AWrongDigestIsTriedElevenTimesThenFails) {
    // The returned digest is dropped on purpose: the entry below names one that the served bytes
    // do not match.
    ServeLevel(5);
    InitWith({Entry(5, "00000000000000000000000000000000")});
    std::vector<FailedType> failures;
    ResManager::LoadRes(5, false, LoadResType::Main, BranchCode::None, {}, {},
                        [&](FailedType type) { failures.push_back(type); });
    ASSERT_TRUE(RunUntil([&] { return !failures.empty(); }));
    EXPECT_EQ(failures, std::vector<FailedType>{FailedType::LoadFailed});
    // One first try and ten repeats. The pattern includes the status 200, so only downloads that
    // were answered in full count, and the caller still hears of a single failure.
    EXPECT_EQ(Count(nginx.AccessLog(), "GET /levels/5.zip 200"), 11u);
    EXPECT_EQ(events, (std::vector<std::string>{"start 5", "failed 5"}));
    EXPECT_FALSE(fs::exists(data / "Res" / "00000000000000000000000000000000"));
}

TEST_F(ResManagerTest, AnOutdatedCachedVersionIsDeletedAndDownloadedAgain) {
    const std::string md5 = ServeLevel(5);
    // An output stream does not create missing folders, so the cache folder has to exist before
    // the stale file is written.
    fs::create_directories(data / "Res");
    std::ofstream(data / "Res" / "0123456789abcdef0123456789abcdef") << "old";
    // File and preference together make up a cached level; the configuration then names a
    // different digest for the same id.
    PlayerPrefs::SetString("LevelMD5_5", "0123456789abcdef0123456789abcdef");
    InitWith({Entry(5, md5)});
    bool served = false;
    ResManager::LoadRes(5, false, LoadResType::Main, BranchCode::None,
                        [&](int, const platform::ContentBundle&) { served = true; });
    // Checked before any frame runs: the stale file goes during LoadRes, not after the new
    // download has arrived.
    EXPECT_FALSE(fs::exists(data / "Res" / "0123456789abcdef0123456789abcdef"));
    ASSERT_TRUE(RunUntil([&] { return served; }));
    EXPECT_EQ(PlayerPrefs::GetString("LevelMD5_5"), md5);
}

TEST_F(ResManagerTest, RequestsBeforeTheConfigurationAreParkedAndReissued) {
    const std::string md5 = ServeLevel(7);
    // Branch levels are looked up in a preference named after branch and id, so level 7 is known
    // although the configuration lists no levels.
    PlayerPrefs::SetString("level_branch_None_7", Entry(7, md5));
    // The 150 ms delay makes sure that the request below is issued before the manager is ready.
    InitWith({}, std::chrono::milliseconds(150));
    std::vector<std::string> calls;
    platform::LogCapture log;
    ResManager::LoadRes(
        7, false, LoadResType::Branch, BranchCode::None,
        [&](int id, const platform::ContentBundle&) { calls.push_back("ok " + std::to_string(id)); }, {},
        [&](FailedType type) { calls.push_back("failed " + std::to_string(static_cast<int>(type))); });
    EXPECT_TRUE(log.Contains("------配置还未读取成功!放入等待队列"));
    // The caller is told of a failure at once, although the request is only parked. The same
    // callbacks are used again when it is reissued, so one LoadRes leads to both "failed 1" and
    // "ok 7".
    EXPECT_EQ(calls, std::vector<std::string>{"failed 1"});
    ASSERT_TRUE(RunUntil([&] { return calls.size() == 2; }));
    EXPECT_EQ(calls.back(), "ok 7");
    EXPECT_EQ(ready, 1);
}

TEST_F(ResManagerTest, BuiltInLevelsPrefetchTheFirstDownloadableOnes) {
    EXPECT_TRUE(ResManager::IsBuiltInLevel(2));
    EXPECT_FALSE(ResManager::IsBuiltInLevel(3));
    InitWith(
        {Entry(3, ServeLevel(3)), Entry(4, ServeLevel(4)), Entry(5, ServeLevel(5)), Entry(6, ServeLevel(6))});
    const fs::path resources = work / "resources";
    fs::create_directories(resources / "Room");
    std::ofstream(resources / "Room" / "stage1.json") << R"({"name":"Stage1"})";
    // The resource folder is global, so the old one is remembered here and put back once the level
    // is loaded.
    const fs::path builtIn = platform::Paths::ResourceFolder();
    platform::Paths::SetResourceFolder(resources);
    // Level 3 is not built in and gives null, although the configuration offers it for download.
    EXPECT_EQ(ResManager::LoadBuiltInLevel(3), nullptr);
    const platform::Node* level = ResManager::LoadBuiltInLevel(1);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Name(), "Stage1");
    platform::Paths::SetResourceFolder(builtIn);
    // Drops what was loaded from the temporary folder, so that later lookups read the restored
    // one.
    platform::Resources::ClearCache();
    // Three downloads are queued before any frame has run: levels 3, 4 and 5. Level 6 is also
    // configured but lies beyond the three and must stay untouched, as the last check confirms.
    ASSERT_EQ(ResManager::ServerloadList().size(), 3u);
    EXPECT_EQ(ResManager::ServerloadList()[2]->name, "5");
    ASSERT_TRUE(RunUntil([] { return ResManager::ServerloadList().empty(); }));
    for (int id : {3, 4, 5})
        EXPECT_FALSE(PlayerPrefs::GetString("LevelMD5_" + std::to_string(id)).empty());
    EXPECT_EQ(PlayerPrefs::GetString("LevelMD5_6"), "");
}

TEST(ContentBundle, LoadsFromBytesAndRefusesWhatIsNotAnArchive) {
    testsupport::TempDir dir;
    std::ofstream(dir / "a.json") << R"({"name":"A"})";
    std::ofstream(dir / "tex.bin") << "pixels";
    // The JSON file is packed second, so the main object cannot be found by taking the first
    // entry.
    ASSERT_TRUE(platform::ZipArchive::Create(dir / "b.zip",
                                             {{"tex.bin", dir / "tex.bin"}, {"a.json", dir / "a.json"}}));
    std::ifstream file(dir / "b.zip", std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    const auto bundle = platform::ContentBundle::LoadFromMemory(bytes);
    ASSERT_TRUE(bundle.has_value());
    EXPECT_EQ(bundle->MainObjectName(), "a.json");
    EXPECT_EQ(bundle->MainObjectJson(), R"({"name":"A"})");
    ASSERT_NE(bundle->Entry("tex.bin"), nullptr);
    // Empties the scene first, so that a node named "A" found below can only be the one built
    // here. These tests have no fixture that would do it.
    platform::SceneManager::Shutdown();
    const auto built = bundle->InstantiateMainObject();
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0]->Name(), "A");
    EXPECT_EQ(platform::SceneManager::Find("A"), built[0]);
    platform::SceneManager::Shutdown();
    const std::vector<std::uint8_t> junk = {'n', 'o', 't', ' ', 'z', 'i', 'p'};
    platform::LogCapture log;
    EXPECT_FALSE(platform::ContentBundle::LoadFromMemory(junk).has_value());
}

// A bundle is taken or refused as a whole, unlike an unpacked archive, where single entries can be
// left out.
TEST(ContentBundle, BundlesBeyondTheLimitsAreRefused) {
    testsupport::TempDir dir;
    std::ofstream(dir / "a.json") << R"({"name":"A"})";
    std::ofstream(dir / "tex.bin") << std::string(600, 't');
    ASSERT_TRUE(platform::ZipArchive::Create(dir / "b.zip", {{"a.json", dir / "a.json"},
                                                             {"tex.bin", dir / "tex.bin"},
                                                             {"copy.bin", dir / "tex.bin"}}));
    const platform::ZipLimits saved = platform::ZipArchive::Limits();
    platform::LogCapture log;
    // Each round tightens one field and leaves the others at their defaults: 600 bytes exceed 500
    // for one entry, 12 + 600 + 600 = 1212 exceed 1000 in total, and three entries exceed two.
    for (platform::ZipLimits limits : {platform::ZipLimits{.MaxEntrySize = 500},
                                       platform::ZipLimits{.MaxTotalSize = 1000},
                                       platform::ZipLimits{.MaxEntries = 2}}) {
        platform::ZipArchive::Limits() = limits;
        // Not a fatal check, so the loop always reaches the line that restores the limits.
        EXPECT_FALSE(platform::ContentBundle::LoadFromFile((dir / "b.zip").string()));
    }
    platform::ZipArchive::Limits() = saved;
    // The same file loads under the old limits, which shows that the limits caused the refusals.
    EXPECT_TRUE(platform::ContentBundle::LoadFromFile((dir / "b.zip").string()));
    // A main object nested past any sensible depth is refused, not walked.
    std::ofstream(dir / "deep.json") << R"({"name":"D","children":)" << std::string(100000, '[');
    ASSERT_TRUE(platform::ZipArchive::Create(dir / "deep.zip", {{"deep.json", dir / "deep.json"}}));
    const auto deep = platform::ContentBundle::LoadFromFile((dir / "deep.zip").string());
    // Loading accepts the bundle although its JSON is never closed; the content is only judged
    // when the main object is instantiated.
    ASSERT_TRUE(deep);
    EXPECT_TRUE(deep->InstantiateMainObject().empty());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "nested deeper"));
}

}  // namespace

namespace {

// Downloads that must end in a failure report, and leave nothing that counts as cached.
TEST_F(ResManagerTest, ASilentServerFailsTheLevelInTime) {
    testsupport::LoopbackHttpServer silent;
    // The server takes the request but never completes an answer, so only the time-out can end the
    // download.
    silent.Script({LoopbackReply{.Hang = true}});
    ContentSettings::SetRequestTimeoutMs(50);
    // Written by hand because Entry always points to nginx. The loopback base address has no
    // trailing slash, hence the one before 5.zip.
    InitWith({R"({"id":5,"min_app_version":"1.0.0","resources":[{"url":")" + silent.BaseUrl() +
              R"(/5.zip","compressed":0,"md5":"0123456789abcdef0123456789abcdef"}]})"});
    std::vector<FailedType> failures;
    ResManager::LoadRes(5, false, LoadResType::Main, BranchCode::None, {}, {},
                        [&](FailedType type) { failures.push_back(type); });
    const bool ended = RunUntil([&] { return !failures.empty(); }, 6000);
    // Reset before the assertion, which could leave the test early and hand the 50 ms time-out on
    // to later tests.
    ContentSettings::SetRequestTimeoutMs(0);
    ASSERT_TRUE(ended);
    EXPECT_EQ(failures, std::vector<FailedType>{FailedType::LoadFailed});
}

TEST_F(ResManagerTest, AMismatchedDigestLogsTheDownloadErrorLine) {
    ServeLevel(5);
    InitWith({Entry(5, "0123456789abcdef0123456789abcdef")});
    platform::LogCapture log;
    std::vector<FailedType> failures;
    ResManager::LoadRes(5, false, LoadResType::Main, BranchCode::None, {}, {},
                        [&](FailedType type) { failures.push_back(type); });
    ASSERT_TRUE(RunUntil([&] { return !failures.empty(); }));
    // The address and the message follow each other without a space, and the colour value is
    // quoted here, unlike in the refusal messages. The text must match character for character.
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Info, "<color='red'>" + nginx.BaseUrl() +
                                                   "levels/5.zip"
                                                   "LoadRes...........................下载错误</color>"));
    EXPECT_FALSE(fs::exists(data / "Res" / "0123456789abcdef0123456789abcdef"));
}

// A cache folder with too little room: the cut write must not stay behind as the cached level.
TEST_F(ResManagerTest, ACacheWriteThatFailsLeavesNoCachedFile) {
    const fs::path cache = data / "Res";
    fs::create_directories(cache);
    // Mounting needs privileges, so the test is skipped where they are missing. The 16 KiB file
    // system makes the write run out of room.
    if (::mount("tmpfs", cache.c_str(), "tmpfs", 0, "size=16k") != 0) GTEST_SKIP() << "cannot mount a tmpfs";
    // 200000 bytes are far more than the mount can hold. The shifted term varies the pattern,
    // which would otherwise repeat every 256 bytes.
    std::string bytes(200000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 131) ^ (i >> 7));
    nginx.Serve("levels/5.zip", bytes);
    // The digest is the right one, so the download passes its check and the failure comes from
    // writing the cache file.
    const std::string md5 =
        Lower(CryptUtils::Md5(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
    InitWith({Entry(5, md5)});
    ResManager::LoadRes(5, false, LoadResType::Main, BranchCode::None, {}, {}, {});
    // Two events, the start and the outcome, mean that the attempt is over.
    RunUntil([&] { return events.size() >= 2; });
    // Both facts are read while the small file system is still mounted, since its files vanish
    // with it. The checks wait until after the unmount, so the folder can be removed whatever they
    // find.
    const bool cached = ResManager::IsLoaded(md5);
    const bool partLeft = fs::exists(cache / (md5 + ".part"));
    ::umount(cache.c_str());
    EXPECT_FALSE(cached);
    EXPECT_FALSE(partLeft);
    // A level that was not stored must not be recorded either, or a later run would look for a
    // file that is not there.
    EXPECT_EQ(PlayerPrefs::GetString("LevelMD5_5"), "");
}

}  // namespace
