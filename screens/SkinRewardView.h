#pragma once
// The offer of a suit (the boy's and the girl's cloth) or a pet for a video: after the skin progress
// filled, or for what the player tried on in the level. Declining moves the progress's next suit on.
#include "core/ui/BaseView.h"
#include "platform/routine/RoutineHandle.h"

#include <string_view>

class SkinRewardView : public BaseView {
public:
    static constexpr std::string_view ViewName = "SkinRewardView";
    static constexpr float CloseDelay = 3.0f;

    /// The suit id or pet id; -1 before Init.
    int CurrentId = -1;
    bool IsTryOn = false;
    bool IsPet = false;
    /// A video request is in flight.
    bool IsClick = false;

    void Awake() override;
    /// args: [id, isTryOn, isPet].
    void Init(const WindowArgs& args) override;

    void OnSure();
    void OnNoThanks();

private:
    void ShowSuit();
    void Won();

    platform::Node* showNode_ = nullptr;
    platform::Node* gettenNode_ = nullptr;
    platform::Node* skinTitle_ = nullptr;
    platform::Node* petTitle_ = nullptr;
    platform::Node* skinModel_ = nullptr;
    platform::Node* petModel_ = nullptr;
    bool won_ = false;
};
