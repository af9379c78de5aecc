#pragma once
// Turns a shop preview model about its vertical axis while the pointer drags over it.
#include "platform/scene/Component.h"

class SkinModelDrag : public platform::Component {
public:
    bool IsDown = false;

    void OnMouseDown() override { IsDown = true; }
    void OnMouseDrag() override;
    void OnMouseUp() override { IsDown = false; }
};
