#pragma once
// A fresh game process in miniature for the flow and window tests: an empty scene world at 60 frames per
// second, a fresh preference store, the program's UI layouts plus probe windows standing in for the
// screens (TapView, GameView, ChangeSceneView, and a forever window) that record how they were opened.
#include "core/data/PlayerData.h"
#include "core/flow/GameLogic.h"
#include "core/flow/GameScenes.h"
#include "core/flow/ScenesApiManager.h"
#include "core/ui/BaseView.h"
#include "core/ui/MessageBox.h"
#include "platform/device/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/res/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include "support/TestSupport.h"
#include "support/WorldTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace flowtest {

struct Opening {
    std::string Name;
    WindowArgs Args;
};

// Every probe window records its Init calls here.
inline std::vector<Opening> gOpenings;

class ProbeView : public BaseView {
public:
    void Init(const WindowArgs& args) override {
        BaseView::Init(args);
        gOpenings.push_back({TypeName(), args});
    }
};
class TapView : public ProbeView {
public:
    static constexpr std::string_view ViewName = "TapView";
};
class GameView : public ProbeView {
public:
    static constexpr std::string_view ViewName = "GameView";
};
class ChangeSceneView : public ProbeView {
public:
    static constexpr std::string_view ViewName = "ChangeSceneView";
};
class CoinView : public ProbeView {
public:
    static constexpr std::string_view ViewName = "CoinView";
};
class ForeverView : public ProbeView {
public:
    static constexpr std::string_view ViewName = "ForeverView";
};

class FlowTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        resources_.CopyFromPrevious({"UI", "Packaged", "SettingAsset.json"});
        for (const char* name : {"TapView", "GameView", "ChangeSceneView", "CoinView"})
            WriteWindow(name, false);
        WriteWindow("ForeverView", true);
        platform::Paths::SetDataFolder(data_.Path());
        ASSERT_TRUE(platform::PlayerPrefs::Open(data_ / "prefs.db"));
        PlayerData::Reset();
        GameLogic::GameToStart = GameLogic::GameToResult = GameLogic::IsSpecialLevel = false;
        ScenesApiManager::ShowStartView = true;
        MessageBox::DefaultLayer = 20;
        gOpenings.clear();
        GameScenes::Install();
    }
    void TearDown() override {
        WorldTest::TearDown();
        platform::PlayerPrefs::Close();
        PlayerData::Reset();
    }

    static std::vector<std::string> OpenedNames() {
        std::vector<std::string> names;
        for (const Opening& opening : gOpenings)
            names.push_back(opening.Name);
        return names;
    }

    // Loads a level scene as a result screen would, behind the fade, and lets it start.
    static void LoadLevel(int index, bool showStartView) {
        PlayerData::SetCurrentLevelIndex(index);
        ScenesApiManager::ShowStartView = showStartView;
        ScenesApiManager::Init();
        ScenesApiManager::Instance()->LoadSceneByIndex(index);
        Frames(2);
    }

private:
    void WriteWindow(const std::string& name, bool forever) {
        std::ofstream(resources_ / ("UI/Prefab/" + name + ".json"))
            << R"({"name": ")" << name << R"(", "layer": "UI", "components": [{"type": "RectTransform"}, )"
            << R"({"type": ")" << name << R"(", "IsForever": )" << (forever ? "true" : "false") << "}]}";
    }

    testsupport::TempResourceFolder resources_;
    testsupport::TempDir data_;
};

}  // namespace flowtest
