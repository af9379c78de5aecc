/*
 * Checks how a settings record gets its values and how the singletons built on the same headers
 * are created, replaced and ended. A reader loads a built-in JSON file once, keeps the record per
 * reader type, and lays a packaged file over it on request; the base URL, ping host and current
 * channel are then derived from its fields. Kept assets, singletons and counters are static and
 * outlive a test, so tests use types of their own or clear the shared lists. Node singletons also
 * depend on the scene manager, and their destruction completes in a later frame.
 */
#include "base/settings/BaseSettingAsset.h"
#include "base/settings/NodeSingleton.h"
#include "base/settings/SettingAsset.h"
#include "base/settings/SettingReader.h"
#include "base/settings/Singleton.h"
#include "platform/device/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace MOSSA;
using platform::LogCapture;
using platform::LogLevel;

namespace {

// Built-in and packaged files live in a fresh temporary resource folder.
class SettingFilesTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Paths::SetResourceFolder(dir_ / "resources"); }
    // The resource folder is a process-wide setting, so it is put back; otherwise later tests
    // would look for their files in this test's temporary folder.
    void TearDown() override {
        platform::Paths::SetResourceFolder(platform::Paths::ProgramFolder() / "resources");
    }
    void WriteResource(const std::string& name, const std::string& json) {
        testsupport::WriteFile(dir_ / "resources" / (name + ".json"), json);
    }
    // Unlike WriteResource, this expects the name with its extension, so the result of
    // PackagedFileName() can be used as it is.
    void WritePackaged(const std::string& name, const std::string& json) {
        testsupport::WriteFile(dir_ / "resources" / "Packaged" / name, json);
    }
    testsupport::TempDir dir_;
};

// Each reader type keeps its own asset, so every test reads through a reader of its own.
#define TEST_READER(Name, subGame, main)                                                             \
    class Name : public IScriptableObjectReader<Name, SettingAsset> {                                \
    public:                                                                                          \
        std::string SubGameScriptableObjectAssetNameInResources() const override { return subGame; } \
        std::string ScriptableObjectAssetNameInResources() const override { return main; }           \
    }
// The first name is the sub-game asset, tried before the second. Neither file exists in the
// temporary folder until a test writes it.
TEST_READER(BothAssetsReader, "SubBoth", "MainBoth");
TEST_READER(MainOnlyReader, "SubMainOnly", "MainOnly");
TEST_READER(MissingReader, "SubMissing", "Missing");
TEST_READER(OverrideReader, "SubOverride", "Override");
TEST_READER(MalformedReader, "SubMalformed", "Malformed");
#undef TEST_READER

// Searches lines of every level, so a secret that slipped into a mere warning is found too;
// Contains looks at one level at a time.
bool AnyLineContains(const LogCapture& log, const std::string& text) {
    for (const LogCapture::Line& line : log.Lines())
        if (line.Text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(SettingAssetTest, FreshRecordHasTheDefaults) {
    const SettingAsset asset;
    EXPECT_EQ(asset.Language, platform::SystemLanguage::English);
    EXPECT_EQ(asset.GameName, "GameTemplate");
    EXPECT_TRUE(asset.IsNeedHotFix);
    EXPECT_TRUE(asset.IsStaging);
    for (bool flag : {asset.isSingleGameApp, asset.isLoadFromAssetBundle, asset.isUseProductionServerInDebug,
                      asset.IsRealtimeHotFix, asset.IsEducationalApp, asset.IsUsingServer, asset.IsClearCache,
                      asset.IsLogEnabled, asset.IsParentControlEnable, asset.isChineseStoreEnable,
                      asset.showHealthNotice, asset.showMossaGameCode})
        EXPECT_FALSE(flag);
    EXPECT_EQ(asset.ResLoadFrom, WebResLoadFrom::LocalServer);
    EXPECT_EQ(asset.DeployTarget, DeployTargetEnum::Oppo);
    EXPECT_TRUE(asset.nativeInstallGame.empty() && asset.PromoteGames.empty() &&
                asset.CommandPostions.empty() && asset.channels.empty());
    // Addresses, codes and secrets are never built in.
    for (const std::string* setting :
         {&asset.MainAppName, &asset.signature, &asset.LocalBaseUrl, &asset.CDNBaseUrl, &asset.InstantGameCDN,
          &asset.RootFolder, &asset.BuildTime})
        EXPECT_EQ(*setting, "");
}

TEST(SettingAssetTest, BaseUrlAndPingHostFollowTheResourceSource) {
    SettingAsset asset;
    asset.LocalBaseUrl = "http://10.1.2.3:8000";
    asset.CDNBaseUrl = "https://cdn.example.com";
    asset.InstantGameCDN = "https://instant.example.com";
    asset.RootFolder = "r";
    asset.BuildTime = "t";
    const std::string data = platform::Paths::ResourceFolder().string();
    struct Case {
        WebResLoadFrom from;
        DeployTargetEnum target;
        std::string baseUrl;
        std::string ping;
    };
    // Server URLs are the base address, RootFolder and BuildTime joined by slashes, hence "/r/t/"
    // at the end. InstantGame swaps in its own address and path for the CDN, yet the ping host
    // still comes from CDNBaseUrl. The ping host has no scheme and no port, so 8000 is dropped.
    // The value 7 lies outside the listed sources: the URL falls back to the local server, while
    // the ping host is empty.
    const std::vector<Case> cases = {
        {WebResLoadFrom::CDNServer, DeployTargetEnum::Oppo, "https://cdn.example.com/r/t/",
         "cdn.example.com"},
        {WebResLoadFrom::CDNServer, DeployTargetEnum::InstantGame, "https://instant.example.com/CUS%252F",
         "cdn.example.com"},
        {WebResLoadFrom::LocalServer, DeployTargetEnum::Vivo, "http://10.1.2.3:8000/r/t/", "10.1.2.3"},
        {WebResLoadFrom::LocalStreamingAssets, DeployTargetEnum::Oppo, "file:///" + data + "/", "127.0.0.1"},
        {WebResLoadFrom::LocalStreamingAssets, DeployTargetEnum::InstantGame,
         "file:///" + data + "/../CustomCloudAssets/", "127.0.0.1"},
        {static_cast<WebResLoadFrom>(7), DeployTargetEnum::Oppo, "http://10.1.2.3:8000/r/t/", ""},
    };
    // One record serves all cases, so the two fields set here are the only ones that differ
    // between them.
    for (const Case& c : cases) {
        asset.ResLoadFrom = c.from;
        asset.DeployTarget = c.target;
        EXPECT_EQ(asset.GetBaseUrl(), c.baseUrl)
            << static_cast<int>(c.from) << "/" << static_cast<int>(c.target);
        EXPECT_EQ(asset.PingUrl(), c.ping) << static_cast<int>(c.from);
    }
}

TEST(SettingAssetTest, CurrentChannelAndNotice) {
    SettingAsset asset;
    // Two entries match the default target Oppo and neither is first in the list, so the result
    // shows that GetCurrent searches by target and takes the earliest match.
    asset.channels = {{"vivo", DeployTargetEnum::Vivo},
                      {"oppo a", DeployTargetEnum::Oppo},
                      {"oppo b", DeployTargetEnum::Oppo}};
    ASSERT_NE(asset.GetCurrent(), nullptr);
    EXPECT_EQ(asset.GetCurrent()->channelNameRemark, "oppo a");

    // No entry has this target. GetCurrent then logs an error and returns null, so callers have to
    // check the pointer.
    asset.DeployTarget = DeployTargetEnum::Wechat;
    LogCapture log;
    EXPECT_EQ(asset.GetCurrent(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No channel info set for current deploy target"));

    // Each code is a different digit, so the expected text shows the printed order directly: 6, 3,
    // 2 on the first line and 1, 4, 5 on the second.
    asset.code1 = "1", asset.code2 = "2", asset.code3 = "3", asset.code4 = "4", asset.code5 = "5",
    asset.code6 = "6";
    EXPECT_EQ(asset.GetCopyRightString(), "6 3 2\n1 4 5");
}

TEST_F(SettingFilesTest, SubGameAssetComesFirst) {
    WriteResource("SubBoth", R"({"GameName":"sub"})");
    WriteResource("MainBoth", R"({"GameName":"main"})");
    // No SubMainOnly file is written, which forces the fallback to the main asset.
    WriteResource("MainOnly", R"({"GameName":"main"})");
    ASSERT_NE(BothAssetsReader::ScriptableObject(), nullptr);
    EXPECT_EQ(BothAssetsReader::ScriptableObject()->GameName, "sub");
    ASSERT_NE(MainOnlyReader::ScriptableObject(), nullptr);
    EXPECT_EQ(MainOnlyReader::ScriptableObject()->GameName, "main");
    // The loaded record is kept: edits stay, the file is not read again.
    BothAssetsReader::ScriptableObject()->Language = platform::SystemLanguage::Chinese;
    WriteResource("SubBoth", R"({"GameName":"changed"})");
    EXPECT_EQ(BothAssetsReader::ScriptableObject()->Language, platform::SystemLanguage::Chinese);
    EXPECT_EQ(BothAssetsReader::ScriptableObject()->GameName, "sub");
}

TEST_F(SettingFilesTest, MissingAssetIsLoggedAndTriedAgain) {
    {
        LogCapture log;
        EXPECT_EQ(MissingReader::ScriptableObject(), nullptr);
        // The message names the main asset, the last one tried, not the sub-game one.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Resources 资源目录中无法找到 配置文件 -> Missing"));
    }
    // A failed load is not remembered, so writing the file is enough for the next access to
    // succeed. An empty object is a valid asset and leaves the fields at their defaults.
    WriteResource("Missing", "{}");
    ASSERT_NE(MissingReader::ScriptableObject(), nullptr);
    EXPECT_EQ(MissingReader::ScriptableObject()->GameName, "GameTemplate");
}

TEST_F(SettingFilesTest, PackagedFileOverridesOnlyTheFieldsItHolds) {
    WriteResource("Override", R"({"GameName":"built in","RootFolder":"root","IsStaging":false})");
    SettingAsset* asset = OverrideReader::ScriptableObject();
    ASSERT_NE(asset, nullptr);
    // Set in memory only, to show later that a packaged file without this field leaves it alone.
    asset->Language = platform::SystemLanguage::Japanese;
    // The packaged name is the main asset's name in lower case plus the extension: "Override"
    // becomes "override.json".
    EXPECT_EQ(OverrideReader::PackagedFileName(), "override.json");
    // Enums are accepted as numbers or as names: 2 selects CDNServer and "Vivo" the deploy target.
    // The unknown last key must not make the file fail.
    WritePackaged("override.json", R"({
        "GameName": "packaged", "IsLogEnabled": true, "ResLoadFrom": 2, "DeployTarget": "Vivo",
        "CDNBaseUrl": "https://cdn.example.com", "nativeInstallGame": ["a", "b"],
        "PromoteGames": [{"key": "k", "value": "v"}], "CommandPostions": [{"x": 1, "y": 2.5}],
        "channels": [{"channelType": 2, "appID": "id", "appSecret": "s", "ads": ["banner"], "keepCodeFile": true}],
        "SomethingElse": 1
    })");
    // The values go into the record already handed out, so the pointer taken before this call sees
    // them without another lookup.
    OverrideReader::ResetToStreamingAssetJson();
    EXPECT_EQ(asset->GameName, "packaged");
    EXPECT_TRUE(asset->IsLogEnabled);
    EXPECT_EQ(asset->ResLoadFrom, WebResLoadFrom::CDNServer);
    EXPECT_EQ(asset->DeployTarget, DeployTargetEnum::Vivo);
    EXPECT_EQ(asset->nativeInstallGame, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(asset->PromoteGames.size(), 1u);
    EXPECT_EQ(asset->PromoteGames[0].value, "v");
    ASSERT_EQ(asset->CommandPostions.size(), 1u);
    EXPECT_FLOAT_EQ(asset->CommandPostions[0].y, 2.5f);
    // The channel is found only because its type, given as 2, equals the target given as "Vivo".
    ASSERT_NE(asset->GetCurrent(), nullptr);
    EXPECT_EQ(asset->GetCurrent()->appSecret, "s");
    EXPECT_EQ(asset->GetCurrent()->ads, (std::vector<std::string>{"banner"}));
    EXPECT_TRUE(asset->GetCurrent()->keepCodeFile);
    // A field left out of a channel entry takes the default of a new channel.
    EXPECT_FALSE(asset->GetCurrent()->keepDataFile);
    // RootFolder comes from the built-in file and BuildTime is still empty, which leaves two
    // slashes at the end.
    EXPECT_EQ(asset->GetBaseUrl(), "https://cdn.example.com/root//");
    // Fields the file leaves out keep what the built-in asset and the game set.
    EXPECT_EQ(asset->RootFolder, "root");
    EXPECT_FALSE(asset->IsStaging);
    EXPECT_EQ(asset->Language, platform::SystemLanguage::Japanese);

    WritePackaged("override.json", R"({"Language": "ChineseTraditional"})");
    OverrideReader::ResetToStreamingAssetJson();
    EXPECT_EQ(asset->Language, platform::SystemLanguage::ChineseTraditional);
    // An empty file overrides nothing. GameName keeps the value of the earlier packaged file and
    // does not go back to "built in".
    WritePackaged("override.json", "");
    OverrideReader::ResetToStreamingAssetJson();
    EXPECT_EQ(asset->GameName, "packaged");
}

// A bad file, or a bad value anywhere in it, changes nothing; the log names the file and the field,
// never a value, because the values include channel secrets.
TEST_F(SettingFilesTest, MalformedFileIsLoggedAndChangesNothingWithoutLeakingValues) {
    WriteResource("Malformed", R"({"GameName":"built in"})");
    SettingAsset* asset = MalformedReader::ScriptableObject();
    ASSERT_NE(asset, nullptr);
    const std::string secret = "TOPSECRET-7f3a";
    struct Case {
        std::string text;
        std::string logged;
    };
    // In many cases a good GameName comes before the bad value, so a reader that assigned fields
    // as it went would be caught by the GameName check below. The large numbers test narrowing:
    // 4294967297 and -4294967295 would both turn into a plausible 1 if cut to 32 bits. 1e999 is
    // too large for a double. Where the secret appears, it sits in or near the faulty part, where
    // a parser message would be most likely to quote it.
    const std::vector<Case> cases = {
        {R"({"GameName":"x","channels":[{"appSecret":")" + secret + R"(" oops}]})", "is not valid JSON"},
        {R"({"channels":[{"appSecret":")" + secret + R"(")", "is not valid JSON"},
        {R"({"GameName":"x","channels":[{"appSecret":")" + secret + R"(","ads":[")" + secret + R"(",5]}]})",
         "channels[0].ads[1]"},
        {R"({"GameName":"x","signature":")" + secret + R"(","IsStaging":")" + secret + R"("})", "IsStaging"},
        {R"({"GameName":"x","DeployTarget":9})", "DeployTarget"},
        {R"({"GameName":"x","ResLoadFrom":4294967297})", "ResLoadFrom"},
        {R"({"GameName":"x","channels":[{"channelType":-4294967295}]})", "channels[0].channelType"},
        {R"({"GameName":"x","Language":")" + secret + R"("})", "Language"},
        {R"({"GameName":"x","channels":[")" + secret + R"("]})", "channels[0]"},
        {R"([")" + secret + R"("])", "does not hold a JSON object"},
        {R"({"GameName":"x","signature":")" + secret + R"(","CommandPostions":[{"x":1e999,"y":0}]})",
         "cannot take"},
    };
    for (const Case& c : cases) {
        WritePackaged("malformed.json", c.text);
        // A new capture for each case keeps an earlier case's message from satisfying the checks
        // of this one.
        LogCapture log;
        MalformedReader::ResetToStreamingAssetJson();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "malformed.json")) << c.text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.text;
        EXPECT_FALSE(AnyLineContains(log, secret)) << c.text;
        // The same record goes through all the cases, so a change that slipped through in one
        // would also show in those after it.
        EXPECT_EQ(asset->GameName, "built in") << c.text;
        EXPECT_TRUE(asset->channels.empty()) << c.text;
        EXPECT_TRUE(asset->IsStaging) << c.text;
    }
}

TEST(SettingAssetTest, ShippedPackagedFileReadsCleanly) {
    // The path starts at the program folder and not at the resource folder, which other tests
    // redirect.
    const std::filesystem::path file =
        platform::Paths::ProgramFolder() / "resources" / "Packaged" / "settingasset.json";
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // Reading into a local record leaves the asset kept by SettingReader untouched.
    SettingAsset asset;
    EXPECT_TRUE(asset.OverwriteFromJson(text, "settingasset.json"));
    // This checks the shipped content as well: its channel list must hold an entry for its own
    // deploy target.
    EXPECT_NE(asset.GetCurrent(), nullptr);
    EXPECT_EQ(SettingReader().ScriptableObjectAssetNameInResources(), "SettingAsset");
    EXPECT_EQ(SettingReader().SubGameScriptableObjectAssetNameInResources(), "SubGameSettingAsset");
    EXPECT_EQ(SettingReader::PackagedFileName(), "settingasset.json");
}

namespace {

// Never reset, and the test compares it with exact totals, so no other test may create a Counter
// before it.
int g_counterInits = 0;
class Counter : public Singleton<Counter> {
public:
    void Init() override { ++g_counterInits; }
    int Value = 0;
};

int g_runtimeCalls = 0;
class RuntimeAsset : public BaseSettingAsset<RuntimeAsset> {
public:
    // Runs on each Instance() call, not just at creation, so an override must tolerate being
    // repeated.
    void OnCreatedRuntime() override { ++g_runtimeCalls; }
    int Value = 0;
};

}  // namespace

TEST(SingletonTest, CreatedOnceUntilReleased) {
    Counter& first = Counter::Instance();
    first.Value = 5;
    EXPECT_EQ(&Counter::Instance(), &first);
    EXPECT_EQ(g_counterInits, 1);
    // The next access builds a new object and runs Init again. Value and the init count prove it;
    // an address would not, since the memory could be reused.
    Counter::Release();
    EXPECT_EQ(Counter::Instance().Value, 0);
    EXPECT_EQ(g_counterInits, 2);
}

TEST(SingletonTest, SettingAssetIsToldOnEveryAccess) {
    RuntimeAsset::Instance().Value = 3;
    EXPECT_EQ(RuntimeAsset::Instance().Value, 3);
    EXPECT_EQ(g_runtimeCalls, 2);
    auto replacement = std::make_shared<RuntimeAsset>();
    replacement->Value = 9;
    // Installing a replacement does not notify it. The count goes from 2 to 3 only through the
    // Instance() call in the next check.
    RuntimeAsset::SetInstance(replacement);
    EXPECT_EQ(&RuntimeAsset::Instance(), replacement.get());
    EXPECT_EQ(g_runtimeCalls, 3);
}

namespace {

// Holds node names from Init and "disposed" from Dispose in the order they happen, so its length
// also shows whether an extra instance was built.
std::vector<std::string> g_inits;

// Each test uses its own types: destroying any instance of a type ends that type's singleton for good.
template <int Id>
class Service : public NodeSingleton<Service<Id>> {
public:
    // The base class depends on the template parameter, so GetNode is found only through this->.
    // Recording the name here also shows that the node was named before Init ran.
    void Init() override { g_inits.push_back(this->GetNode()->Name()); }
    void Dispose() override { g_inits.push_back("disposed"); }
};

class NodeSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SceneManager::Shutdown();
        platform::Time::Reset();
        // Cleared after the shutdown, so that an entry added by disposing leftover services is
        // wiped as well.
        g_inits.clear();
    }
    void TearDown() override { platform::SceneManager::Shutdown(); }
};

}  // namespace

TEST_F(NodeSingletonTest, CreatedUnderBootThatSurvivesSceneLoads) {
    Service<1>* service = Service<1>::Instance();
    ASSERT_NE(service, nullptr);
    // Calling this on a live instance must not build another; the list checked at the end would
    // then have an extra entry.
    service->Startup();
    EXPECT_EQ(Service<1>::Instance(), service);
    platform::Node* boot = service->GetNode()->Parent();
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(boot->Name(), "Boot");
    EXPECT_EQ(boot->GetScene(), &platform::SceneManager::PersistentScene());
    EXPECT_EQ(service->GetNode()->Name(), service->TypeName());
    EXPECT_EQ(Service<2>::Instance()->GetNode()->Parent(), boot);  // one Boot for every kind

    platform::SceneManager::LoadScene("Next");
    // The load is given a frame to take effect. Two entries in the list afterwards mean that
    // neither service was rebuilt.
    platform::Engine::RunFrame(0);
    EXPECT_EQ(Service<1>::Instance(), service);
    EXPECT_EQ(g_inits, (std::vector<std::string>{service->TypeName(), Service<2>::Instance()->TypeName()}));
}

TEST_F(NodeSingletonTest, SecondComponentIsDestroyedAfterItsInit) {
    platform::Node* holder = platform::Node::Create("Holder");
    Service<3>* first = holder->AddComponent<Service<3>>();
    // The second service gets a node of its own because the whole node is removed, not just the
    // component; on Holder itself it would take the first one with it.
    platform::Node* child = platform::Node::Create("Extra", holder);
    LogCapture log;
    child->AddComponent<Service<3>>();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Destroy unused instances of " + first->TypeName() +
                                                    "   Boot has/have 1 child(ren)"));
    // The duplicate's Init has already run by now, so Init must not assume that its object is the
    // one that stays.
    EXPECT_EQ(g_inits, (std::vector<std::string>{"Holder", "Extra"}));
    platform::Engine::RunFrame(0);
    EXPECT_EQ(platform::SceneManager::FindByPath("Holder/Extra"), nullptr);
    EXPECT_EQ(Service<3>::Instance(), first);
    // The parent of a singleton's node is kept across loads.
    EXPECT_EQ(holder->GetScene(), &platform::SceneManager::PersistentScene());
}

TEST_F(NodeSingletonTest, ExistingComponentIsAdopted) {
    // Awake is held back until EndConstruction, which opens a gap in which the component exists
    // but has not registered itself.
    platform::SceneManager::BeginConstruction();
    platform::Node* node = platform::Node::Create("Placed");
    Service<4>* placed = node->AddComponent<Service<4>>();
    EXPECT_EQ(Service<4>::Instance(), placed);  // found before its own Awake ran
    platform::SceneManager::EndConstruction();
    // When its Awake does run, the component must recognise itself as the adopted instance and not
    // be removed as a duplicate.
    EXPECT_EQ(Service<4>::Instance(), placed);
    // Adopting a placed component creates no Boot node, since that is needed only as a parent for
    // services built on demand.
    EXPECT_EQ(platform::SceneManager::Find("Boot"), nullptr);
}

TEST_F(NodeSingletonTest, NothingAfterDestroySelf) {
    Service<5>* service = Service<5>::Instance();
    service->DestroySelf();
    EXPECT_EQ(g_inits.back(), "disposed");
    // Asked in the same frame, while the old node still waits for its destruction.
    EXPECT_EQ(Service<5>::Instance(), nullptr);
    platform::Engine::RunFrame(0);
    EXPECT_EQ(Service<5>::Instance(), nullptr);
    // The first entry is the node name recorded by Init, which gives the path of the old node; the
    // frame above has removed it.
    EXPECT_EQ(platform::SceneManager::FindByPath("Boot/" + std::string(g_inits.front())), nullptr);
    // The two entries are the name from Init and "disposed"; another instance would have added a
    // third.
    EXPECT_EQ(g_inits.size(), 2u) << "no second instance was built";
}
