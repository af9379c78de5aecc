#pragma once
// A floating notice: it rises from above the centre of the screen and vanishes by itself. Not a
// registered window; several may show at once, newer ones drawn above older ones.
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

#include <string>
#include <string_view>

class MessageBox : public platform::Component {
public:
    static constexpr std::string_view ViewName = "MessageBox";
    /// Drawing order of the next box; each box holds one step until it is gone.
    static inline int DefaultLayer = 20;

    std::string message;

    /// Shows message; null (logged) when the template is missing.
    static MessageBox* Create(std::string_view message);

    void Awake() override;
    void OnDestroy() override;

private:
    void Show(float width, float height);
    void Remove();
    void ReleaseLayer();

    platform::Tween moveTween_;
    platform::Vector3 startPosition_;
    bool holdsLayer_ = false;
};
