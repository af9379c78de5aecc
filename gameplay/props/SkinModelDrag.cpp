/*
 * Converts horizontal pointer movement into yaw, but only between the press that sets IsDown and
 * the release that clears it.
 */
#include "gameplay/props/SkinModelDrag.h"

#include "core/define/ConstantDefine.h"
#include "platform/input/Input.h"
#include "platform/scene/Node.h"

void SkinModelDrag::OnMouseDrag() {
    if (!IsDown) return;
    const float degrees = -platform::Input::GetAxis("Mouse X") * ConstantDefine::SkinModelRotSensitivity;
    GetNode()->Rotate(platform::Vector3(0, degrees, 0));
}
