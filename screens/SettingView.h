#pragma once
// The settings panel over the home screen: music, sound and vibration switches, the privacy consent
// button (only for the detailed consent flow) and the publisher's social pages.
#include "core/ui/BaseView.h"

#include <string_view>

class SettingView : public BaseView {
public:
    static constexpr std::string_view ViewName = "SettingView";

    void Awake() override;

    void OnMusic();
    void OnVoice();
    void OnShake();
    void OnGDPR();
    void OnUrl(platform::Node* icon);
    void OnClose();

private:
    /// "On" shows exactly when on, "Off" exactly when off.
    static void SetBtnState(platform::Node* button, bool isOn);
    void Redraw();

    platform::Node* music_ = nullptr;
    platform::Node* voice_ = nullptr;
    platform::Node* shake_ = nullptr;
};
