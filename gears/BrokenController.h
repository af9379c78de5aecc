#pragma once
// A breakable door leaf or pole (tags "Door" and "Pole"): the first couple to walk into it breaks it and
// loses love; later touches do nothing.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Animator;
}
class CharacterBaseController;

class BrokenController : public platform::Component {
public:
    platform::Handle<platform::Animator> Ani;
    float LoveAddCount = -10;
    bool IsHit = false;

    void Broken(CharacterBaseController& character);
};
