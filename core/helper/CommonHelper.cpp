/*
 * Gathers stateless helpers; what persists between calls lives in PlayerPrefs, the scene or the
 * render settings. The two reward pickers share WalkCycle, which moves a stored cursor through a
 * table, and differ in the functions they pass to read a row and to accept its value. The suit
 * picker also splits the suit's comma-separated outfit list with ConvertToStringArray. The
 * remaining helpers stand apart: they look up a node, camera or table row first and leave early
 * with a null or zero result when it is missing.
 */
#include "core/helper/CommonHelper.h"

#include "core/data/PlayerData.h"
#include "core/define/Common.h"
#include "core/define/ConstantDefine.h"
#include "core/tables/PetTemplate.h"
#include "core/tables/RewardPetTemplate.h"
#include "core/tables/RewardSkinTemplate.h"
#include "core/tables/SuitClothTemplate.h"
#include "core/ui/UIManager.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderSettings.h"
#include "platform/res/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ScreenCamera.h"

#include <algorithm>
#include <charconv>

using platform::Log;
using platform::Node;
using platform::PlayerPrefs;
using platform::Vector3;

namespace {

constexpr int kUiLayer = 5;

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Reads the leading digits: "12" and "12a" give 12. Text that does not start with a number, or a
// number too large for int, leaves the initial 0, because from_chars does not touch value on
// failure.
int ToInt(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A suit qualifies while one of its outfits is neither owned nor excluded.
bool SuitHasUnownedCloth(int suitId, const std::vector<int>& exceptIdList) {
    const SuitClothTemplate* suit = SuitClothTemplate::Tem(suitId);
    // An unknown suit counts as not qualifying, so the walk steps over it instead of ending there.
    if (!suit) {
        Log::Error("CommonHelper: the reward suit {} is not in the suit table", suitId);
        return false;
    }
    for (const std::string& cloth : CommonHelper::ConvertToStringArray(suit->ClothIds)) {
        const int clothId = ToInt(cloth);
        if (!PlayerData::CheckSkinOwn(clothId) && !Contains(exceptIdList, clothId)) return true;
    }
    return false;
}

// Walks a cycle of positions 1..count after position, wrapping; the first position that qualifies is
// stored as the cursor (and saved) and its value returned.
template <class ValueAt, class Qualifies>
int WalkCycle(std::string_view cursorKey, int position, int count, ValueAt valueAt, Qualifies qualifies) {
    if (position < 0 || position > count) position = 0;  // a stored cursor off the cycle starts it over
    // At most count steps, so each position is tried once and the starting one last. With count 5
    // and position 4 the order is 5, 1, 2, 3, 4; position 0 starts at 1. An empty table skips the
    // loop and returns -1.
    for (int step = 0; step < count; ++step) {
        position = position >= count ? 1 : position + 1;
        const int value = valueAt(position);
        if (qualifies(value)) {
            // The position is stored, not the value found there, and only on a hit, so a fruitless
            // walk writes nothing to the store.
            PlayerPrefs::SetInt(cursorKey, position);
            PlayerPrefs::Save();
            return value;
        }
    }
    return -1;
}

}  // namespace

int CommonHelper::GetNoOwnSkin(bool isResultReward, bool autoNext, const std::vector<int>& exceptIdList) {
    const std::string_view key =
        isResultReward ? ConstantDefine::RESULT_REWARD_SKIN_INDEX : ConstantDefine::LEVEL_REWARD_SKIN_INDEX;
    // WalkCycle begins one past the position it is given, so stepping back by one makes it begin
    // at the stored one. With 3 stored, autoNext true tries 4 first and autoNext false tries 3
    // first. With nothing stored, the default 1 makes them begin at 2 and 1.
    int position = PlayerPrefs::GetInt(key, 1);
    if (!autoNext) --position;
    return WalkCycle(
        key, position, RewardSkinTemplate::Dic().Count(),
        [&](int at) {
            // A position without a row yields -1, which the second function rejects, so a gap in
            // the table is passed over. The same holds for a row whose suit id is negative.
            const RewardSkinTemplate* row = RewardSkinTemplate::Tem(at);
            return row ? (isResultReward ? row->ResultSkinId : row->LevelSkinId) : -1;
        },
        [&](int suitId) { return suitId >= 0 && SuitHasUnownedCloth(suitId, exceptIdList); });
}

int CommonHelper::GetNoOwnPet(const std::vector<int>& exceptIdList) {
    const std::string_view key = ConstantDefine::LEVEL_PET_INDEX;
    // The default is 0 here, so the very first call tries position 1. Later calls begin after the
    // pet last handed out, which is offered again only when the walk comes all the way round to
    // it.
    return WalkCycle(
        key, PlayerPrefs::GetInt(key, 0), RewardPetTemplate::Dic().Count(),
        [](int at) {
            const RewardPetTemplate* row = RewardPetTemplate::Tem(at);
            return row ? row->LevelPetId : -1;
        },
        [&](int petId) {
            return petId >= 0 && !PlayerData::CheckPetOwn(petId) && !Contains(exceptIdList, petId);
        });
}

namespace {
// Sets the layer on node and, by recursion, on all its descendants.
void SetLayerInTree(Node& node, int layer) {
    node.SetLayer(layer);
    for (int child = 0; child < node.ChildCount(); ++child) SetLayerInTree(*node.GetChild(child), layer);
}
}  // namespace

// The parent and the table row are checked before anything is destroyed, so an unknown index
// leaves the current pet standing. The old pet is given up before the new model is instantiated,
// so a missing model leaves the parent without that pet.
Node* CommonHelper::CreatePet(int index, Node* parent, bool isInUi) {
    if (!parent) {
        Log::Error("CommonHelper: pet {} has no parent to be shown under", index);
        return nullptr;
    }
    const PetTemplate* pet = PetTemplate::Tem(index);
    if (!pet) {
        Log::Error("CommonHelper: there is no pet {}", index);
        return nullptr;
    }
    // The pet shown is the first child not already on its way out (two calls in one frame leave one pet).
    for (int child = 0; child < parent->ChildCount(); ++child)
        if (Node* shown = parent->GetChild(child); !shown->IsPendingDestroy()) {
            platform::SceneManager::Destroy(shown);
            break;
        }
    Node* model = platform::Resources::Instantiate("Pet/" + pet->Prefab, parent);
    if (!model) return nullptr;
    model->SetLocalPositionAndRotation(Vector3::Zero(), platform::Quaternion::Identity());
    model->SetLocalScale({pet->Scale, pet->Scale, pet->Scale});
    if (isInUi) {
        // This call sets the layer of the model's root; the loop below covers its first two
        // children with their subtrees. Further children keep the layer they came with.
        model->SetLayer(kUiLayer);
        // The model and its shadow draw through the UI camera, with every part inside them.
        for (int child = 0; child < 2; ++child)
            if (Node* node = model->GetChild(child)) SetLayerInTree(*node, kUiLayer);
        if (auto* collider = model->GetComponent<platform::Collider>()) collider->SetEnabled(false);
    }
    return model;
}

bool CommonHelper::IsNotchScreen() {
    const float width = static_cast<float>(platform::Device::ScreenWidth());
    const float height = static_cast<float>(platform::Device::ScreenHeight());
    const float shortSide = std::min(width, height);
    // Taking the longer over the shorter side gives the same answer in portrait and landscape:
    // 2340 by 1080 is about 2.17 and passes, 1920 by 1080 is about 1.78 and does not. The test for
    // a positive short side guards the division when no screen size is known.
    return shortSide > 0 && std::max(width, height) / shortSide > 1.9f;
}

bool CommonHelper::IsPointerOverUi() {
    const Vector3 pointer = platform::Input::MousePosition();
    return platform::EventSystem::Raycast({pointer.x, pointer.y}) != nullptr;
}

Vector3 CommonHelper::WorldPosToUiPos(const Vector3& worldPos) {
    const platform::ScreenCamera* mainCamera = nullptr;
    if (Node* cameraNode = platform::SceneManager::FindWithTag("MainCamera"))
        for (const auto& component : cameraNode->Components())
            if ((mainCamera = dynamic_cast<const platform::ScreenCamera*>(component.get()))) break;
    if (!mainCamera) {
        Log::Warning("CommonHelper: no main camera to place a world position on the UI");
        return Vector3::Zero();
    }
    const Vector3 screen = mainCamera->WorldToScreenPoint(worldPos);
    auto* rootRect = UIManager::UiRoot()->GetComponent<platform::RectTransform>();
    // Starts as the plain screen position, which is the result when the UI root has no
    // RectTransform to convert into.
    Vector3 ui{screen.x, screen.y, 0};
    if (rootRect)
        platform::RectTransformUtility::ScreenPointToWorldPointInRectangle(*rootRect, {screen.x, screen.y},
                                                                           UIManager::UiCamera(), ui);
    // The point is wanted flat, so any depth the conversion wrote is dropped.
    ui.z = 0;
    return ui;
}

void CommonHelper::SetFog(const platform::Color& c, float start, float end) {
    // A level whose scene has no fog still gets the heaven or hell fog.
    platform::RenderSettings::Fog = true;
    platform::RenderSettings::FogColor = c;
    platform::RenderSettings::FogStartDistance = start;
    platform::RenderSettings::FogEndDistance = end;
}

std::vector<std::string> CommonHelper::ConvertToStringArray(std::string_view s) {
    std::vector<std::string> pieces;
    if (s.empty()) return pieces;
    for (std::size_t start = 0;;) {
        const std::size_t comma = s.find(',', start);
        // For the last piece comma is npos; the count is then larger than what remains and substr
        // cuts it at the end of s. "3,,7" gives "3", "" and "7", and "3," gives "3" and "".
        pieces.emplace_back(s.substr(start, comma - start));
        if (comma == std::string_view::npos) return pieces;
        start = comma + 1;
    }
}

void CommonHelper::Vibrate(int /*intensity*/) {}

void CommonHelper::PlayAudio(std::string_view audioKey) {
    Common::PlaySoundEffect("Common:" + std::string(audioKey));
}

// Builds the key exactly as PlayAudio does, so the name that started a sound also stops it.
void CommonHelper::StopAudio(std::string_view audioKey) {
    Common::StopSoundEffect("Common:" + std::string(audioKey));
}
