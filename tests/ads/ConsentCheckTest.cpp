// The consent texts' partner links against the list a real HTTP server publishes.
#include "ads/GDPRCheak.h"
#include "core/tables/GDPRTemplate.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"

#include "support/LoopbackHttpServer.h"
#include "support/WorldTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using testsupport::LoopbackHttpServer;
using testsupport::LoopbackReply;

// The addresses of the local policy links, as the texts write them.
std::vector<std::string> LocalAddresses() {
    std::vector<std::string> addresses;
    const std::string text = GDPRTemplate::Tem("@1017")->text;
    for (auto at = text.find("<link="); at != std::string::npos; at = text.find("<link=", at + 1)) {
        const auto start = at + 6;
        addresses.push_back(text.substr(start, text.find('>', start) - start));
    }
    return addresses;
}

std::string Reply(const std::vector<std::string>& urls, const std::string& message = "SUCCESS") {
    nlohmann::json data = nlohmann::json::array();
    for (const std::string& url : urls)
        data.push_back({{"url", " " + url + " "}});
    return nlohmann::json{{"code", "200"}, {"message", message}, {"data", data}}.dump();
}

class ConsentCheckTest : public testsupport::WorldTest {
protected:
    // Runs the check against url and returns the error lines it logged.
    std::vector<std::string> Check(const std::string& url, bool* finished = nullptr) {
        platform::LogCapture log;
        // As a scene brings it: the address set before it is enabled.
        platform::Node* node = platform::Node::Create("GDPRCheak");
        node->SetActive(false);
        node->AddComponent<GDPRCheak>()->URL = url;
        node->SetActive(true);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        auto done = [&] {
            for (const auto& line : log.Lines())
                if (line.Text.find("GDPR链接检测完毕") != std::string::npos ||
                    line.Level == platform::LogLevel::Error)
                    return true;
            return false;
        };
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            platform::Engine::RunFrame(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        for (int i = 0; i < 10; ++i)
            platform::Engine::RunFrame(0);  // any further lines of the same check
        if (finished) *finished = log.Contains("GDPR链接检测完毕");
        std::vector<std::string> errors;
        for (const auto& line : log.Lines())
            if (line.Level == platform::LogLevel::Error) errors.push_back(line.Text);
        return errors;
    }
    LoopbackHttpServer server_;
};

TEST_F(ConsentCheckTest, EqualListsLogNothingAndTheRequestNamesThePlatform) {
    std::vector<std::string> server;
    for (std::string address : LocalAddresses()) {
        if (address.back() == '/') address.pop_back();  // a local trailing "/" still matches
        server.push_back(address);
    }
    server_.Script({LoopbackReply::Answer(200, Reply(server))});
    bool finished = false;
    EXPECT_EQ(Check(server_.BaseUrl() + "/gdpr?platform=", &finished), std::vector<std::string>{});
    EXPECT_TRUE(finished);
    ASSERT_EQ(server_.Requests().size(), 1u);
    EXPECT_EQ(server_.Requests()[0].Path, "/gdpr?platform=android");
}

TEST_F(ConsentCheckTest, EachDifferenceIsLoggedOnce) {
    std::vector<std::string> local = LocalAddresses();
    ASSERT_GE(local.size(), 3u);
    std::vector<std::string> server(local.begin() + 1, local.end());
    server.push_back("https://new-partner.example/privacy");
    // A server address with a trailing "/" does not match a local one written without it.
    std::string removed = local[0];
    if (removed.back() == '/') removed.pop_back();
    server_.Script({LoopbackReply::Answer(200, Reply(server))});
    EXPECT_EQ(Check(server_.BaseUrl() + "/gdpr?platform="),
              (std::vector<std::string>{"<color=red>GDPR缺少链接:https://new-partner.example/privacy</color>",
                                        "<color=red>GDPR本地未删除链接:" + removed + "</color>"}));
}

TEST_F(ConsentCheckTest, AnEmptyListReportsEveryLocalLink) {
    server_.Script({LoopbackReply::Answer(200, Reply({}))});
    EXPECT_EQ(Check(server_.BaseUrl() + "/gdpr?platform=").size(), LocalAddresses().size());
}

TEST_F(ConsentCheckTest, BadAnswersAndARefusedConnectionLogOneClearLine) {
    struct Case {
        const char* Name;
        LoopbackReply Reply;
        const char* Expected;
    };
    // A partner list nested deeper than any reply of ours: copying or printing it would recurse once per
    // level, so it must be refused before it is walked.
    const std::string deep = R"({"code":"200","message":"SUCCESS","data":[)" + std::string(100000, '[') +
                             std::string(100000, ']') + "]}";
    const std::vector<Case> cases{
        {"not JSON", LoopbackReply::Answer(200, "{\"code\": \"200\", \"data\": [tru"),
         "is not a JSON object"},
        {"nested too deep", LoopbackReply::Answer(200, deep), "is not a JSON object (nested deeper than 512"},
        {"other message", LoopbackReply::Answer(200, Reply({}, "FAILED")), "code : 200,message : FAILED"},
        {"no data list", LoopbackReply::Answer(200, R"({"code":"200","message":"SUCCESS","data":{}})"),
         "has no \"data\" list"},
        {"server error", LoopbackReply::Answer(500, "oops"), "------------Post error is :"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        server_.Script({c.Reply});
        const auto errors = Check(server_.BaseUrl() + "/gdpr?platform=");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.Expected), std::string::npos) << errors[0];
    }
    // Nothing listens on port 9 of the loopback.
    const auto errors = Check("http://127.0.0.1:9/gdpr?platform=");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("url : http://127.0.0.1:9/gdpr?platform=android ------------Post error is :"),
              std::string::npos);
}

}  // namespace
