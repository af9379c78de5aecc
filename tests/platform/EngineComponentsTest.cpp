/*
 * Writes prefabs, scenes, clips and timelines as JSON into a temporary resource folder, loads them
 * by name and compares the resulting components with the text. Beyond plain fields it checks that
 * references stay inside their own clone, that a bad value is logged while the rest still loads,
 * and that loaded parts work in animation, raycasts and clicks. A test writes its files first,
 * opens a log capture, then loads, and runs frames where behaviour matters. The resource cache,
 * the name of layer 8 and the screen size are shared by the process, so the fixture puts them
 * back.
 */
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/device/Device.h"
#include "platform/device/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderComponents.h"
#include "platform/res/ComponentRegistrar.h"
#include "platform/res/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

#include "support/TestSupport.h"
#include "support/WorldTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr float Near = 1e-4f;

// A gear as content would write it: a tappable trigger on a kinematic body, an animator that moves its
// body, and a HUD with a filled button and its label.
const char* kGearPrefab = R"({
  "name": "Gear", "layer": "Gear",
  "components": [
    {"type": "BoxCollider", "IsTrigger": true, "Center": [0, 0.5, 0], "Size": [2, 1, 0.5]},
    {"type": "Rigidbody", "IsKinematic": true, "UseGravity": false, "Mass": 3, "Drag": 0.5, "AngularDrag": 0.25,
     "Constraints": ["FreezePositionY", "FreezeRotation"]},
    {"type": "Animator", "Controller": "Anim/Gear", "Speed": 2}
  ],
  "children": [
    {"name": "Body"},
    {"name": "Hud", "components": [
      {"type": "RectTransform"},
      {"type": "Canvas", "RenderMode": "ScreenSpaceOverlay", "SortingOrder": 3, "ReferenceResolution": [720, 1280],
       "MatchWidthOrHeight": 0.5}
    ], "children": [
      {"name": "Play", "id": "play", "components": [
        {"type": "RectTransform", "AnchorMin": [0.5, 0], "AnchorMax": [0.5, 0], "Pivot": [0.5, 0],
         "AnchoredPosition": [0, 100], "SizeDelta": [200, 80]},
        {"type": "Image", "Sprite": "UI/button", "Color": "#FF8000", "Type": "Filled", "FillMethod": "Horizontal",
         "FillOrigin": 1, "FillAmount": 0.75, "FillClockwise": false},
        {"type": "Button", "TargetGraphic": {"ref": "play"}, "Colors": {"PressedColor": [0.5, 0.5, 0.5]}}
      ], "children": [
        {"name": "Label", "components": [
          {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
          {"type": "Text", "Text": "Play", "FontSize": 32, "ResizeTextForBestFit": true, "ResizeTextMaxSize": 48,
           "Alignment": "MiddleCenter", "Color": [0, 0, 0, 1], "RaycastTarget": false}
        ]}
      ]}
    ]}
  ]
})";

// A key lists its time and then the three components, so [0, 5, 0, 0] holds x at 5 from time 0.
// The path is relative to the animator's node and must match the child named "Body" in the prefab.
const char* kGearController = R"({"Layers": [{"Name": "Base", "Default": "Spin", "States": [
  {"Name": "Spin", "Clip": {"Loop": true, "Curves": [{"Path": "Body", "Property": "Position", "Keys": [[0, 5, 0, 0]]}]}}
]}]})";

// Controls whose fields point at other parts of the same file.
const char* kSettingsPrefab = R"({
  "name": "Settings", "id": "settings", "components": [
    {"type": "RectTransform"}, {"type": "CanvasGroup", "Alpha": 0.5, "Interactable": false, "IgnoreParentGroups": true},
    {"type": "ToggleGroup", "AllowSwitchOff": true}
  ],
  "children": [
    {"name": "Music", "id": "music", "components": [
      {"type": "RectTransform"}, {"type": "Image"},
      {"type": "Toggle", "IsOn": true, "Group": {"ref": "settings"}, "Interactable": false}]},
    {"name": "Sound", "id": "sound", "components": [
      {"type": "RectTransform"}, {"type": "Image"},
      {"type": "Toggle", "IsOn": true, "Group": {"ref": "settings"}, "CheckGraphic": {"ref": "sound"}}]},
    {"name": "Language", "id": "language", "components": [
      {"type": "RectTransform"}, {"type": "Image"},
      {"type": "Dropdown", "Options": ["English", {"Text": "Deutsch", "Image": "UI/flag_de"}], "Value": 1, "ItemHeight": 40,
       "CaptionText": {"ref": "language/Label"}}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
    {"name": "List", "id": "list", "components": [
      {"type": "RectTransform"},
      {"type": "ScrollRect", "Content": {"ref": "list/Grid"}, "Horizontal": false, "MovementType": "Unrestricted",
       "DecelerationRate": 0.25}
    ], "children": [
      {"name": "Grid", "components": [
        {"type": "RectTransform"},
        {"type": "GridLayoutGroup", "Padding": {"Left": 4, "Top": 8}, "CellSize": [120, 90], "Spacing": [6, 6],
         "StartCorner": "LowerRight", "StartAxis": "Vertical", "ChildAlignment": "MiddleCenter",
         "Constraint": "FixedColumnCount", "ConstraintCount": 3}]}
    ]},
    {"name": "Display", "components": [
      {"type": "Animation", "Clip": "Anim/Turn", "PlayAutomatically": false, "WrapMode": "PingPong"},
      {"type": "PlayableDirector", "PlayableAsset": "Timeline/Show", "PlayOnAwake": false, "WrapMode": "Loop"},
      {"type": "SphereCollider", "Radius": 0.25},
      {"type": "CapsuleCollider", "Radius": 0.3, "Height": 1.5, "Direction": 2},
      {"type": "MeshCollider", "Convex": true, "Mesh": {"Vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "Indices": [0, 1, 2]}}
    ]}
  ]
})";

// Gives each test an empty resource folder, a layer named "Gear" and a screen as large as the
// HUD's reference resolution.
class EngineComponentsTest : public testsupport::WorldTest {
protected:
    EngineComponentsTest() : WorldTest({1.0 / 60.0, true}) {}
    void SetUp() override {
        WorldTest::SetUp();
        // Same size as the canvas's ReferenceResolution, so the canvas scale is 1 and the sizes in
        // the prefab are screen pixels.
        Device::SetScreenSize(720, 1280);
        // The old name is read before it is overwritten, since TearDown has to give it back.
        layer8_ = LayerMask::LayerToName(8);
        LayerMask::SetLayerName(8, "Gear");
    }
    void TearDown() override {
        WorldTest::TearDown();
        // Tests reuse resource names in new folders, so a cached file must not survive into the
        // next test.
        Resources::ClearCache();
        LayerMask::SetLayerName(8, layer8_);  // the project's own name for later tests
        // Back to the size that Device has after a reset.
        Device::SetScreenSize(540, 960);
    }
    // Takes the name that Resources loads by, without the extension, and creates the folders on
    // the way. An existing file is replaced.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::path file = folder_.Path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // anything loads it.
        std::ofstream(file) << text;
    }
    static void Frame() { Frames(1); }
    // Screen points are bottom-left pixels; the window feed counts from the top.
    static void Feed(PointerEvent::Kind kind, Vector2 screen) {
        // The height is subtracted to flip the axis: on the 1280 high screen, a point at y 140 is
        // fed as 1140. A frame follows each event, so move, press and release are handled one
        // after another.
        Input::Feed(PointerEvent{kind, screen.x, static_cast<float>(Device::ScreenHeight()) - screen.y});
        Frame();
    }

    // Destroyed with the fixture, after TearDown has emptied the cache.
    testsupport::TempResourceFolder folder_;
    std::string layer8_;
};

// The type of the first argument picks the overload, which lets callers write the expected value
// as a bare brace list.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, Near);
    EXPECT_NEAR(actual.y, expected.y, Near);
}
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, Near);
    EXPECT_NEAR(actual.y, expected.y, Near);
    EXPECT_NEAR(actual.z, expected.z, Near);
}
// The tolerance is wider than for vectors but still below one step of an 8-bit channel, 1/255 or
// about 0.0039.
void ExpectNear(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f);
    EXPECT_NEAR(actual.g, expected.g, 1e-3f);
    EXPECT_NEAR(actual.b, expected.b, 1e-3f);
    EXPECT_NEAR(actual.a, expected.a, 1e-3f);
}

TEST_F(EngineComponentsTest, GearPrefabLoadsAsWrittenAndItsPartsWork) {
    Write("Props/Gear", kGearPrefab);
    Write("Anim/Gear", kGearController);
    // The capture has to exist before the load, or errors from reading the file would be missed.
    LogCapture log;
    Node* gear = Resources::Instantiate("Props/Gear");
    ASSERT_TRUE(gear);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << "the whole file is understood";
    // The file gives the layer by name; 8 is the slot that SetUp named "Gear".
    EXPECT_EQ(gear->Layer(), 8);

    auto* box = gear->GetComponent<BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->IsTrigger());
    ExpectNear(box->Center(), {0, 0.5f, 0});
    ExpectNear(box->Size(), {2, 1, 0.5f});
    auto* body = gear->GetComponent<Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->UseGravity());
    EXPECT_FLOAT_EQ(body->Mass(), 3);
    EXPECT_FLOAT_EQ(body->Drag(), 0.5f);
    EXPECT_FLOAT_EQ(body->AngularDrag(), 0.25f);
    // The list of names in the file is combined into one set of flags.
    EXPECT_EQ(body->Constraints(),
              RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    auto* animator = gear->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    EXPECT_TRUE(animator->Controller());
    EXPECT_FLOAT_EQ(animator->Speed(), 2);

    auto* canvas = gear->Find("Hud")->GetComponent<Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->Mode, Canvas::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->SortingOrder, 3);
    ExpectNear(canvas->ReferenceResolution, {720, 1280});
    EXPECT_FLOAT_EQ(canvas->MatchWidthOrHeight, 0.5f);
    Node* play = gear->Find("Hud/Play");
    auto* rect = play->GetComponent<RectTransform>();
    // Equal anchors pin the button to the bottom centre of its parent, so SizeDelta is its full
    // size. The click point further down follows from these values.
    ExpectNear(rect->AnchorMin(), {0.5f, 0});
    ExpectNear(rect->AnchorMax(), {0.5f, 0});
    ExpectNear(rect->Pivot(), {0.5f, 0});
    ExpectNear(rect->AnchoredPosition(), {0, 100});
    ExpectNear(rect->SizeDelta(), {200, 80});
    auto* image = play->GetComponent<Image>();
    EXPECT_EQ(image->Sprite, "UI/button");
    // Hex 80 is 128, so green is 128/255, about 0.502. Six digits carry no alpha, which becomes 1.
    ExpectNear(image->GetColor(), {1, 128 / 255.0f, 0, 1});
    EXPECT_EQ(image->Type, Image::ImageType::Filled);
    EXPECT_EQ(image->FillMethod, Image::FillMethodKind::Horizontal);
    EXPECT_EQ(image->FillOrigin, 1);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.75f);
    EXPECT_FALSE(image->FillClockwise);
    // The file leaves this field out, so the default is what shows here; the label turns it off.
    EXPECT_TRUE(image->RaycastTarget);
    auto* button = play->GetComponent<Button>();
    // The file's reference names only the node "play"; the loader picks the component on it that
    // fits the field, here the Image.
    EXPECT_EQ(button->TargetGraphic(), image) << "the clone's reference points into the clone";
    // A colour given as three numbers also gets an alpha of 1.
    ExpectNear(button->Colors.PressedColor, {0.5f, 0.5f, 0.5f, 1});
    auto* text = gear->Find("Hud/Play/Label")->GetComponent<Text>();
    EXPECT_EQ(text->GetText(), "Play");
    EXPECT_EQ(text->FontSize, 32);
    EXPECT_TRUE(text->ResizeTextForBestFit);
    EXPECT_EQ(text->ResizeTextMaxSize, 48);
    EXPECT_EQ(text->Alignment, TextAnchor::MiddleCenter);
    ExpectNear(text->GetColor(), {0, 0, 0, 1});
    EXPECT_FALSE(text->RaycastTarget);

    // The clip's value reaches the Body node only when the animator is updated, so one frame must
    // pass before the position is read.
    Frame();
    EXPECT_EQ(animator->GetCurrentStateName(), "Spin");
    EXPECT_NEAR(gear->Find("Body")->LocalPosition().x, 5, Near) << "the default state's clip is written";

    RaycastHit hit;
    // The box is 0.5 deep around z 0, so its front face lies at -0.25, and a ray from -10 travels
    // 9.75. At y 0.5 it passes through the middle of the box, which spans 0 to 1.
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, -10}, {0, 0, 1}, hit, Physics::Infinity,
                                 LayerMask::GetMask("Gear"), QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.HitNode, gear);
    EXPECT_NEAR(hit.Distance, 9.75f, 1e-3f);
    // Same ray and mask; only the trigger setting differs, so the miss can come from nothing else.
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, -10}, {0, 0, 1}, hit, Physics::Infinity,
                                  LayerMask::GetMask("Gear"), QueryTriggerInteraction::Ignore))
        << "the collider is a trigger";

    int clicks = 0;
    button->OnClick.AddListener([&] { ++clicks; });
    // The pivot puts the button's lower edge at y 100, and half of its height of 80 brings the
    // centre to 140; x is half of 720. The label covers the button, but its RaycastTarget is off,
    // so it does not block the point.
    std::optional<Vector2> point = EventSystem::ClickablePoint(play);
    ASSERT_TRUE(point);
    ExpectNear(*point, {360, 140});
    // A click needs the press and the release on the same control, and it is counted once, after
    // the release.
    Feed(PointerEvent::Kind::Move, *point);
    Feed(PointerEvent::Kind::Press, *point);
    Feed(PointerEvent::Kind::Release, *point);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EngineComponentsTest, ControlsReferToTheirPartsInEveryClone) {
    Write("Props/Settings", kSettingsPrefab);
    Write(
        "Anim/Turn",
        R"({"Loop": true, "Curves": [{"Path": "", "Property": "Euler", "Keys": [[0, 0, 0, 0], [1, 0, 90, 0]]}]})");
    // The single clip runs from 0 to 2, which is where the director's duration of 2 comes from.
    Write(
        "Timeline/Show",
        R"({"Tracks": [{"Type": "Activation", "Target": "Display", "Clips": [{"Start": 0, "Duration": 2}]}]})");
    LogCapture log;
    // Two clones of one file live side by side, both carrying the same ids, so a reference
    // resolved in the wrong copy shows up below.
    Node* first = Resources::Instantiate("Props/Settings");
    Node* second = Resources::Instantiate("Props/Settings");
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    // The checks see the controls after an update, so a toggle or player that acts on its first
    // frame has already done so.
    Frame();

    for (Node* settings : {first, second}) {
        // Names the clone in a failure message, since both run through the same lines.
        SCOPED_TRACE(settings == first ? "first" : "second");
        auto* group = settings->GetComponent<ToggleGroup>();
        EXPECT_TRUE(group->AllowSwitchOff);
        auto* music = settings->Find("Music")->GetComponent<Toggle>();
        auto* sound = settings->Find("Sound")->GetComponent<Toggle>();
        EXPECT_EQ(music->Group(), group);
        EXPECT_EQ(sound->Group(), group);
        EXPECT_FALSE(music->Interactable());
        // The file turns both toggles on. AllowSwitchOff permits none to be on, but never two, so
        // one must have given way; which of them is left open.
        EXPECT_NE(music->IsOn(), sound->IsOn()) << "a group keeps one toggle on";
        EXPECT_EQ(group->ActiveToggles().size(), 1u);

        auto* canvasGroup = settings->GetComponent<CanvasGroup>();
        EXPECT_FLOAT_EQ(canvasGroup->Alpha, 0.5f);
        EXPECT_FALSE(canvasGroup->Interactable);
        EXPECT_TRUE(canvasGroup->IgnoreParentGroups);

        auto* dropdown = settings->Find("Language")->GetComponent<Dropdown>();
        // Stops the test on a wrong count, because the lines below index into the list.
        ASSERT_EQ(dropdown->Options.size(), 2u);
        // An option may be a bare string, which is its text, or an object that adds an image.
        // Value counts from 0, so 1 selects "Deutsch".
        EXPECT_EQ(dropdown->Options[0].Text, "English");
        EXPECT_EQ(dropdown->Options[1].Text, "Deutsch");
        EXPECT_EQ(dropdown->Options[1].Image, "UI/flag_de");
        EXPECT_EQ(dropdown->Value(), 1);
        EXPECT_FLOAT_EQ(dropdown->ItemHeight, 40);
        // References reach into each copy, not into the template.
        EXPECT_EQ(sound->CheckGraphic(), settings->Find("Sound")->GetComponent<Image>());
        // The reference "language/Label" starts at the node with that id and follows child names
        // from there; "list/Grid" below works the same way.
        EXPECT_EQ(dropdown->CaptionText(), settings->Find("Language/Label")->GetComponent<Text>());

        auto* scroll = settings->Find("List")->GetComponent<ScrollRect>();
        EXPECT_EQ(scroll->Content(), settings->Find("List/Grid")->GetComponent<RectTransform>());
        EXPECT_FALSE(scroll->Horizontal);
        // Only Horizontal is written in the file, so Vertical keeps its default.
        EXPECT_TRUE(scroll->Vertical);
        EXPECT_EQ(scroll->MovementType, ScrollRect::MovementKind::Unrestricted);
        EXPECT_FLOAT_EQ(scroll->DecelerationRate, 0.25f);
        auto* grid = settings->Find("List/Grid")->GetComponent<GridLayoutGroup>();
        EXPECT_FLOAT_EQ(grid->Padding.Left, 4);
        EXPECT_FLOAT_EQ(grid->Padding.Top, 8);
        // An object may give some of its members: Left and Top are read, and Right stays at 0.
        EXPECT_FLOAT_EQ(grid->Padding.Right, 0);
        ExpectNear(grid->CellSize, {120, 90});
        ExpectNear(grid->Spacing, {6, 6});
        EXPECT_EQ(grid->StartCorner, GridLayoutGroup::Corner::LowerRight);
        EXPECT_EQ(grid->StartAxis, GridLayoutGroup::StartAxisKind::Vertical);
        EXPECT_EQ(grid->ChildAlignment, TextAnchor::MiddleCenter);
        EXPECT_EQ(grid->Constraint, GridLayoutGroup::ConstraintKind::FixedColumnCount);
        EXPECT_EQ(grid->ConstraintCount, 3);

        Node* display = settings->Find("Display");
        auto* animation = display->GetComponent<Animation>();
        // Clip and PlayableAsset are given as resource names, so a non-null value shows that the
        // file behind the name was loaded too.
        ASSERT_TRUE(animation->Clip());
        EXPECT_FALSE(animation->PlayAutomatically());
        // A frame has already run, so this shows that PlayAutomatically really holds the clip
        // back; the director's Stopped state does the same for PlayOnAwake.
        EXPECT_FALSE(animation->IsPlaying());
        EXPECT_EQ(animation->GetWrapMode(), WrapMode::PingPong);
        auto* director = display->GetComponent<PlayableDirector>();
        ASSERT_TRUE(director->PlayableAsset());
        EXPECT_DOUBLE_EQ(director->Duration(), 2);
        EXPECT_FALSE(director->PlayOnAwake());
        EXPECT_EQ(director->State(), PlayState::Stopped);
        EXPECT_EQ(director->WrapMode(), DirectorWrapMode::Loop);
        EXPECT_FLOAT_EQ(display->GetComponent<SphereCollider>()->Radius(), 0.25f);
        auto* capsule = display->GetComponent<CapsuleCollider>();
        EXPECT_FLOAT_EQ(capsule->Radius(), 0.3f);
        EXPECT_FLOAT_EQ(capsule->Height(), 1.5f);
        EXPECT_EQ(capsule->Direction(), 2);
        auto* mesh = display->GetComponent<MeshCollider>();
        EXPECT_TRUE(mesh->Convex());
        EXPECT_EQ(mesh->Vertices().size(), 3u);
        // The mesh is written inline in the prefab rather than named as a resource.
        EXPECT_EQ(mesh->Indices(), (std::vector<int>{0, 1, 2}));
    }
    EXPECT_EQ(first->GetComponent<ToggleGroup>()->ActiveToggles().size(), 1u)
        << "cloning the second left the first's group alone";
}

TEST_F(EngineComponentsTest, BadValuesAreNamedAndSkipped) {
    // Pairs the text of one component with a fragment that the logged error must contain.
    struct Case {
        const char* component;
        const char* expected;
    };
    // The cases cover a bad list entry, a bad enum name, an unknown member, a reference to no node
    // and a resource that does not exist. Each element spells out Case because a bare nested brace
    // list gives the loop no type to deduce.
    for (const Case& c : {
             Case{R"({"type": "Rigidbody", "Constraints": ["FreezeUp"]})",
                  "field 'Constraints': expected a constraint name"},
             Case{R"({"type": "Image", "Type": "Round"})",
                  "field 'Type': expected an integer or one of 'Simple'"},
             Case{R"({"type": "Button", "Colors": {"Glow": [1, 1, 1]}})",
                  "field 'Colors': unknown member 'Glow'"},
             Case{R"({"type": "ScrollRect", "Content": {"ref": "nowhere"}})", "no node with id 'nowhere'"},
             Case{R"({"type": "Animator", "Controller": "Anim/Missing"})", "Anim/Missing"},
         }) {
        SCOPED_TRACE(c.component);
        // Each case rewrites the same file, so without this the first one would be served from the
        // cache again.
        Resources::ClearCache();
        Write("Props/Bad", std::string(R"({"name": "Bad", "components": [)") + c.component + "]}");
        // Opened anew for each case, so a message from the case before cannot satisfy this one.
        LogCapture log;
        EXPECT_TRUE(Resources::Instantiate("Props/Bad")) << "the rest of the file still loads";
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.expected));
    }
}

TEST_F(EngineComponentsTest, ScenesNameLayersByName) {
    // Stored under "Scenes/" but loaded by the bare name "Track". The third root misspells its
    // layer on purpose.
    Write("Scenes/Track", R"({"roots": [
      {"name": "Gear", "layer": "Gear", "components": [{"type": "SphereCollider", "Radius": 0.5}]},
      {"name": "Hud", "layer": "UI"},
      {"name": "Typo", "layer": "Gaer"}
    ]})");
    LogCapture log;
    SceneManager::LoadScene("Track");
    // The new scene's nodes are looked up only after a frame has run.
    Frame();
    ASSERT_TRUE(SceneManager::Find("Gear"));
    EXPECT_EQ(SceneManager::Find("Gear")->Layer(), 8);
    // "UI" is known as layer 5 without any set-up here, unlike "Gear".
    EXPECT_EQ(SceneManager::Find("Hud")->Layer(), 5);
    // An unknown name leaves the node on layer 0; the node is still created, and the error names
    // the file, the node and the member.
    EXPECT_EQ(SceneManager::Find("Typo")->Layer(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scenes/Track.json: node 'Typo': member 'layer'"));

    RaycastHit hit;
    // The sphere has no Rigidbody, and the ray still finds it through the layer read from the
    // scene. It is no trigger, so the default trigger setting is enough.
    EXPECT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, Physics::Infinity, LayerMask::GetMask("Gear")));
    EXPECT_EQ(hit.HitNode, SceneManager::Find("Gear"));
}

}  // namespace

namespace {

// The order matters: the prefab below also gives a value by number, and 1 has to be Happy.
enum class Mood { Calm, Happy, Angry };

// A component with a single list field, enough to test how a list of enum values is read.
class Refuser : public Component {
public:
    // Starts empty, which is how a refused value is recognised later.
    std::vector<Mood> Reject;
};

// A buff pickup lists the buffs it refuses; a legacy animation lists its clips; pop-ups shown at time scale
// 0 animate on unscaled time; a UI camera draws only the UI layer.
TEST_F(EngineComponentsTest, EnumListsClipListsUpdateModesAndCullingMasksRead) {
    // Has to come before the load, because it ties the type name in the file to this class and
    // gives the names that "Reject" accepts.
    ComponentRegistrar<Refuser>("Refuser", [](auto& type) {
        type.Enum("Reject", &Refuser::Reject,
                  {{"Calm", Mood::Calm}, {"Happy", Mood::Happy}, {"Angry", Mood::Angry}});
    });
    // The prefab holds cameras, so the render components are registered before it is read.
    RenderComponents::Register();
    // Clips without curves are enough, as the test only looks at which clips are listed.
    Write("Anim/Open", R"({"Loop": false, "Curves": []})");
    Write("Anim/Close", R"({"Loop": false, "Curves": []})");
    Write("Anim/Couple", kGearController);
    // The faulty components sit on a child, so the parent's good values and the refusals come from
    // one load.
    Write("Props/Popup", R"({"name": "Popup", "components": [
        {"type": "Refuser", "Reject": ["Angry", 1]},
        {"type": "Animation", "Clip": "Anim/Open", "Clips": ["Anim/Open", "Anim/Close"], "UpdateMode": "UnscaledTime"},
        {"type": "Animator", "Controller": "Anim/Couple", "UpdateMode": "UnscaledTime"},
        {"type": "PlayableDirector", "UpdateMode": "UnscaledGameTime"},
        {"type": "Camera", "CullingMask": ["UI", "Water"]}],
      "children": [{"name": "Bad", "components": [
        {"type": "Refuser", "Reject": ["Angry", "Sad"]},
        {"type": "Camera", "CullingMask": ["Nowhere"]}]}]})");
    LogCapture log;
    Node* popup = Resources::Instantiate("Props/Popup");
    ASSERT_TRUE(popup);
    // A name and a number may be mixed in one list, and the order of the file is kept.
    EXPECT_EQ(popup->GetComponent<Refuser>()->Reject, (std::vector<Mood>{Mood::Angry, Mood::Happy}));
    auto* animation = popup->GetComponent<Animation>();
    // "Anim/Open" is given both as Clip and in Clips but counts once, so there are two clips, not
    // three.
    EXPECT_EQ(animation->Clips().size(), 2u);
    EXPECT_EQ(animation->UpdateMode(), AnimatorUpdateMode::UnscaledTime);
    EXPECT_EQ(popup->GetComponent<Animator>()->UpdateMode(), AnimatorUpdateMode::UnscaledTime);
    // The director's own word "UnscaledGameTime" ends up as the same mode as "UnscaledTime" on the
    // other two.
    EXPECT_EQ(popup->GetComponent<PlayableDirector>()->UpdateMode(), AnimatorUpdateMode::UnscaledTime);
    // Each name sets the bit of its layer: UI is 5 and Water is 4, so the mask is 32 + 16 = 48.
    EXPECT_EQ(popup->GetComponent<Camera>()->CullingMask, (1u << 5) | (1u << 4));

    // A bad entry refuses the whole value, names it, and the field keeps its default.
    Node* bad = popup->Find("Bad");
    // "Angry" came first and was valid, yet it is not kept either.
    EXPECT_TRUE(bad->GetComponent<Refuser>()->Reject.empty());
    // The default mask has each of its 32 bits set, so the camera leaves no layer out.
    EXPECT_EQ(bad->GetComponent<Camera>()->CullingMask, 0xFFFFFFFFu);
    // Entries count from 0, so this is "Sad", the second one.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "entry 1"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown layer \"Nowhere\""));
}

}  // namespace
