/*
 * Shows a floating notice by cloning the shared template under the UI root and then letting the
 * clone run its own life. Create fills in the text and drawing order and calls Show, which starts
 * the rise; the end of the tween, the removal event and destruction from outside all pass through
 * ReleaseLayer. DefaultLayer is shared by the boxes, so each increment in Create must be matched
 * by exactly one decrement.
 */
#include "core/ui/MessageBox.h"

#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "core/ui/UIManager.h"
#include "platform/log/Log.h"
#include "platform/res/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using platform::Node;
using platform::Vector3;

namespace {

constexpr float kStartRaise = 400;
constexpr float kRise = 200;
constexpr float kRiseSeconds = 1.5f;
}  // namespace

MessageBox* MessageBox::Create(std::string_view message) {
    const Node* prefab = platform::Resources::Load("UI/Prefab/MessageBox");
    if (!prefab) {
        platform::Log::Error("MessageBox: no template; the notice \"{}\" is not shown", message);
        return nullptr;
    }
    Node* node = platform::Resources::Instantiate(*prefab, UIManager::UiRoot());
    // Templates are shared and read-only, so the clone takes the drawing order.
    if (auto* canvas = node->GetComponent<platform::Canvas>()) canvas->SortingOrder = DefaultLayer;
    // With the counter at 20, two boxes shown together take orders 20 and 21 and leave it at 22;
    // it is back at 20 once both are gone.
    ++DefaultLayer;
    node->SetActive(true);
    node->SetLocalScale(Vector3::One());
    Vector3 position = node->LocalPosition();
    node->SetLocalPosition({position.x, position.y, -800});
    node->SetName("MessageBox");

    auto* box = node->GetComponent<MessageBox>();
    if (!box) box = node->AddComponent<MessageBox>();
    // Marks this box as owing one decrement; a component that did not come through Create leaves
    // the counter alone.
    box->holdsLayer_ = true;
    // Show copies this text into the label, so it has to be set first.
    box->message = std::string(message);
    auto* rect = prefab->GetComponent<platform::RectTransform>();
    const platform::Vector2 size = rect ? rect->SizeDelta() : platform::Vector2{};
    box->Show(size.x, size.y);
    return box;
}

void MessageBox::Awake() {
    EventListenerManager::RegisterEventListener<>(this, ConstantDefine::REMOVE_MESSAGE_BOX,
                                                  [this] { Remove(); });
}

void MessageBox::OnDestroy() {
    EventListenerManager::UnregisterEventListener(this, ConstantDefine::REMOVE_MESSAGE_BOX);
    moveTween_.Kill();
    ReleaseLayer();
}

void MessageBox::Show(float width, float height) {
    Node* node = GetNode();
    // A template at height 0 starts its rise at 400 and ends it at 600.
    node->SetLocalPosition(node->LocalPosition() + Vector3{0, kStartRaise, 0});
    if (auto* rect = node->GetComponent<platform::RectTransform>()) rect->SetSizeDelta({width, height});
    Node* label = node->Find("Text");
    if (auto* text = label ? label->GetComponent<platform::Text>() : nullptr)
        text->SetText(message);
    else
        platform::Log::Error("MessageBox: the label \"Text\" is missing");
    startPosition_ = node->LocalPosition();
    moveTween_ =
        platform::NodeTweens::MoveLocalY(*node, startPosition_.y + kRise, kRiseSeconds).OnComplete([this] {
            GetNode()->SetLocalPosition(startPosition_);
            Remove();
        });
}

// Every way out (risen, removed by the event, destroyed with its root) gives its drawing order back once.
void MessageBox::Remove() {
    moveTween_.Kill();
    ReleaseLayer();
    platform::SceneManager::Destroy(GetNode());
}

void MessageBox::ReleaseLayer() {
    // Remove releases at once and OnDestroy calls again later; the flag turns the second call into
    // nothing.
    if (!holdsLayer_) return;
    holdsLayer_ = false;
    --DefaultLayer;
}
