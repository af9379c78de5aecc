#include "screens/EntranceAnimation.h"

#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"

void EntranceAnimation::Start() {
    platform::Node* node = GetNode();
    const platform::Vector3 position = node->LocalPosition();
    const platform::Vector3 scale = node->LocalScale();
    if (Offset != platform::Vector3::Zero()) {
        node->SetLocalPosition(position + Offset);
        move_ = platform::NodeTweens::MoveLocal(*node, position, Duration)
                    .SetEase(platform::Ease::OutBack)
                    .SetDelay(Delay);
    }
    if (FromScale != 1) {
        node->SetLocalScale(scale * FromScale);
        grow_ = platform::NodeTweens::Scale(*node, scale, Duration)
                    .SetEase(platform::Ease::OutBack)
                    .SetDelay(Delay);
    }
}

void EntranceAnimation::OnDestroy() {
    move_.Kill();
    grow_.Kill();
}
