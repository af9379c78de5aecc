/*
 * Drives ResManager::Init against a loopback HTTP server and checks what the configuration reply
 * leaves behind in WebApi and WebResDataManager. A test scripts the replies and any stored
 * settings first, calls Init, then pumps frames with RunUntil until the ready or failed counter or
 * the log shows an outcome. The last scripted reply is served again for further requests, so a
 * single scripted failure answers all three attempts of one Init. Frames have to run for anything
 * to arrive, so no result may be checked straight after Init.
 */
#include "ContentFixture.h"
#include "content/NetWorkListen.h"
#include "content/WebApi.h"
#include "platform/log/Log.h"
#include "support/LoopbackHttpServer.h"

#include <string>
#include <vector>

using platform::PlayerPrefs;
using testsupport::LoopbackReply;

namespace {

class WebApiTest : public ContentFixture {
protected:
    // The server is a member and therefore already listening here, so its address can be handed
    // over before any test calls Init.
    void SetUp() override {
        ContentFixture::SetUp();
        ContentSettings::SetConfigServerUrl(server.BaseUrl());
    }
    // Counters instead of flags let a test tell one callback from two. The lambdas capture this,
    // so the fixture has to outlive the initialisation.
    void Init() {
        ResManager::Init([this] { ++ready; }, [this] { ++failed; }, {}, {}, {});
    }
    std::size_t Posts() const { return server.Requests().size(); }

    testsupport::LoopbackHttpServer server;
    int ready = 0;
    int failed = 0;
};

// Levels 5 and 6 count towards GetMaxLevel, while 2001 is stored but not counted: three entries in
// the dictionary, a maximum of 2. Level 6 carries an unknown field to show that the stored level
// text keeps it.
const std::string FullReply = R"({"rt":0,"conf":{"general":{"download_stage_count":4,"min_stage_reserve":2},)"
                              R"("version":{"type":1,"forced":1,"url":"https://example.test/app"},)"
                              R"("stages":{"main":[{"id":5,"min_app_version":"1.0.0","resources":[]},)"
                              R"({"id":6,"min_app_version":"1.0.0","resources":[],"extra":true},)"
                              R"({"id":2001,"min_app_version":"1.0.0","resources":[]}]}}})";

TEST_F(WebApiTest, ReplyZeroStoresTheConfigurationAndListsTheLevels) {
    server.Script({LoopbackReply::Answer(200, FullReply)});
    Init();
    ASSERT_TRUE(RunUntil([&] { return ready > 0; }));
    EXPECT_TRUE(ResManager::IsReady());
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Path, "/getconf");
    EXPECT_NE(requests[0].Headers.find("Content-Type: application/json"), std::string::npos);
    EXPECT_EQ(
        requests[0].Body,
        R"({"appid":"com.test.lovetrack","channel":"OPPO_H5","vname":"1.1.0","ugroup":1010,"cversion":-999})");
    EXPECT_EQ(WebApi::GetDownloadStageCount(), 4);
    EXPECT_EQ(WebApi::GetMinStageReserver(), 2);
    EXPECT_EQ(WebApi::GetVersionType(), 1);
    EXPECT_EQ(WebApi::GetVersionUpType(), 1);
    EXPECT_EQ(WebApi::GetDownAppURL(), "https://example.test/app");
    // A count of levels, not the highest id: 5 and 6 give 2.
    EXPECT_EQ(WebApi::GetMaxLevel(), 2);
    EXPECT_EQ(WebResDataManager::LevelResDic().size(), 3u);
    EXPECT_NE(WebResDataManager::GetLevelRes(6).find("\"extra\":true"), std::string::npos);
    const auto config = WebApi::GetWebApiLevelConfig(5, LoadResType::Main, BranchCode::None);
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->id, 5);
    EXPECT_EQ(config->min_app_version, "1.0.0");
    // Created this late so that it captures the failed lookup and nothing from Init.
    platform::LogCapture log;
    EXPECT_FALSE(WebApi::GetWebApiLevelConfig(7, LoadResType::Main, BranchCode::None).has_value());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "fail to find level res path, levelId 7"));
}

TEST_F(WebApiTest, RepliesThatKeepOrReplaceTheStoredValues) {
    struct Case {
        const char* Name;
        std::string Reply;
        int VersionType;
        std::string DownUrl;
    };
    // An rt of "0" is accepted like the number 0, so type 0 replaces the stored 7, yet the url
    // sent along with type 0 is not taken over. With rt 3 neither value changes, though Init still
    // ends in ready.
    const std::vector<Case> cases = {
        {"rt as a string", R"({"rt":"0","conf":{"version":{"type":0,"url":"ignored"}}})", 0, "kept"},
        {"another rt keeps everything", R"({"rt":3,"conf":{"version":{"type":5}}})", 7, "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case needs untouched settings, so the fixture is rebuilt by hand. SetUp does not
        // clear the ready counter, and a leftover 1 would end RunUntil at once.
        TearDown();
        SetUp();
        ready = 0;
        PlayerPrefs::SetInt("versionType", 7);
        PlayerPrefs::SetString("downUrl", "kept");
        server.Script({LoopbackReply::Answer(200, c.Reply)});
        Init();
        ASSERT_TRUE(RunUntil([&] { return ready > 0; }));
        EXPECT_EQ(WebApi::GetVersionType(), c.VersionType);
        EXPECT_EQ(WebApi::GetDownAppURL(), c.DownUrl);
    }
}

TEST_F(WebApiTest, ThreeFailedRequestsReportTheInitFailureOnce) {
    const std::vector<std::pair<const char*, LoopbackReply>> cases = {
        {"busy", LoopbackReply::Answer(200, R"({"rt":9})")},
        {"malformed", LoopbackReply::Answer(200, R"({"rt":0,)")},
        {"server error", LoopbackReply::Answer(500, "")},
        {"dropped", LoopbackReply{.Drop = true}},
        {"slow and busy",
         [] {
             auto reply = LoopbackReply::Answer(200, R"({"rt":"9"})");
             reply.Delay = std::chrono::milliseconds(100);
             return reply;
         }()},
    };
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        // A server per case makes the request count start at 0. SetUp points the settings at the
        // member server again, so the address of this one must be set after it.
        testsupport::LoopbackHttpServer fresh;
        TearDown();
        SetUp();
        ContentSettings::SetConfigServerUrl(fresh.BaseUrl());
        failed = ready = 0;
        fresh.Script({reply});
        Init();
        ASSERT_TRUE(RunUntil([&] { return failed > 0; }));
        // Extra frames after the failure give a fourth request or a second callback the chance to
        // show up.
        RunFrames(30);
        EXPECT_EQ(fresh.Requests().size(), 3u);
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(ready, 0);
        EXPECT_FALSE(ResManager::IsReady());
    }
}

TEST_F(WebApiTest, FailuresWithAStoredConfigurationVersionCountAsReady) {
    // The same three failed attempts as above, but a stored cversion turns the outcome from failed
    // into ready.
    PlayerPrefs::SetInt("cversion", 12);
    server.Script({LoopbackReply::Answer(503, "")});
    Init();
    ASSERT_TRUE(RunUntil([&] { return ready > 0; }));
    EXPECT_EQ(Posts(), 3u);
    EXPECT_EQ(failed, 0);
}

TEST_F(WebApiTest, WithoutNetworkTheListenerAsksOncePerSecondUntilItWorks) {
    platform::Device::SetInternetReachabilityOverride(platform::NetworkReachability::NotReachable);
    server.Script({LoopbackReply::Answer(200, FullReply)});
    platform::LogCapture log;
    Init();
    EXPECT_TRUE(log.Contains("<color=red>未连接网络</color>"));
    ASSERT_NE(NetWorkListen::Instance(), nullptr);
    // The retry comes after about 60 frames: none within 59, one by frame 61. The 130 frames after
    // that span two more retries, which must not call failed again.
    RunFrames(59);
    EXPECT_EQ(failed, 0);  // the first failure came before the callbacks were stored
    RunFrames(2);
    EXPECT_EQ(failed, 1);
    RunFrames(130);
    EXPECT_EQ(failed, 1);  // reported once only
    EXPECT_EQ(Posts(), 0u);
    platform::Device::SetInternetReachabilityOverride(
        platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(RunUntil([&] { return ready > 0; }, 200));
    EXPECT_EQ(Posts(), 1u);
    // The listener goes away a frame after success, so its Instance is checked one frame later.
    RunFrames(1);
    EXPECT_EQ(NetWorkListen::Instance(), nullptr);
}

}  // namespace

namespace {

TEST_F(WebApiTest, OutOfRangeNumbersAreRefusedWithALogLine) {
    // 4294967301 is 2^32 + 5 and would become 5 if cut to 32 bits. The refused 200000 and -1 both
    // leave the value 3 in place, and the valid level 6 beside the bad one is still accepted.
    server.Script({LoopbackReply::Answer(
        200, R"({"rt":0,"conf":{"general":{"download_stage_count":200000,"min_stage_reserve":-1},)"
             R"("stages":{"main":[{"id":4294967301,"min_app_version":"1.0.0","resources":[]},)"
             R"({"id":6,"min_app_version":"1.0.0","resources":[]}]}}})")});
    platform::LogCapture log;
    Init();
    ASSERT_TRUE(RunUntil([&] { return ready > 0; }));
    EXPECT_EQ(WebApi::GetDownloadStageCount(), 3);
    EXPECT_EQ(WebApi::GetMinStageReserver(), 3);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "download_stage_count = 200000"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "level id out of range: 4294967301"));
    EXPECT_EQ(WebResDataManager::GetLevelRes(5), "");  // not narrowed into level 5
    EXPECT_EQ(WebApi::GetMaxLevel(), 1);
}

TEST_F(WebApiTest, AServerThatNeverAnswersCountsAsAFailedRequest) {
    server.Script({LoopbackReply{.Hang = true}});
    ContentSettings::SetRequestTimeoutMs(100);
    platform::LogCapture log;
    Init();
    const bool answered = RunUntil([&] { return log.Contains(platform::LogLevel::Error, "Post error is"); });
    // Put back before the check, so the short timeout does not carry over into later tests.
    ContentSettings::SetRequestTimeoutMs(0);
    EXPECT_TRUE(answered);
}

}  // namespace
