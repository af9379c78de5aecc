/*
 * Moves a node away from its authored pose and then tweens it back. Awake records the pose and
 * applies the starting offset and scale; Start launches the tweens towards the recorded values, so
 * it relies on Awake having run. Offset and scale work independently, and either can be left at
 * its neutral value.
 */
#include "screens/EntranceAnimation.h"

#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/RectTransform.h"

void EntranceAnimation::Awake() {
    platform::Node* node = GetNode();
    scaleHome_ = node->LocalScale();
    // An authored scale of 2 with FromScale 0.5 starts at 1 and grows back to 2.
    if (FromScale != 1) node->SetLocalScale(scaleHome_ * FromScale);
    if (Offset == platform::Vector3::Zero()) return;
    // A UI element slides by its anchored position, which stays right whatever its parent's size does
    // before the entrance begins.
    if (auto* rect = node->GetComponent<platform::RectTransform>()) {
        anchoredHome_ = rect->AnchoredPosition();
        rect->SetAnchoredPosition(anchoredHome_ + platform::Vector2(Offset.x, Offset.y));
    } else {
        localHome_ = node->LocalPosition();
        node->SetLocalPosition(localHome_ + Offset);
    }
}

void EntranceAnimation::Start() {
    platform::Node* node = GetNode();
    if (Offset != platform::Vector3::Zero()) {
        auto* rect = node->GetComponent<platform::RectTransform>();
        move_ = (rect ? platform::UiTweens::AnchorPos(*rect, anchoredHome_, Duration)
                      : platform::NodeTweens::MoveLocal(*node, localHome_, Duration))
                    .SetEase(platform::Ease::OutBack)
                    .SetDelay(Delay);
    }
    if (FromScale != 1)
        grow_ = platform::NodeTweens::Scale(*node, scaleHome_, Duration)
                    .SetEase(platform::Ease::OutBack)
                    .SetDelay(Delay);
}

void EntranceAnimation::OnDestroy() {
    // Either tween may never have been started, since a zero offset or a FromScale of 1 skips it.
    move_.Kill();
    grow_.Kill();
}
