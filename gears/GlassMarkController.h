#pragma once
// The glass at the end of the extension run: a bag thrown during the run shatters it. Outside the run a
// bag passes it by untouched.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class GlassMarkController : public platform::Component {
public:
    /// Siblings "Ting_daoju_12_01" (the glass pane) and "GlassBreak" (its shattering).
    platform::Handle<platform::Node> GlassWallNode;
    platform::Handle<platform::Node> BreakAniNode;

    void Awake() override;
    void OnCollisionEnter(const platform::Collision& collision) override;
};
