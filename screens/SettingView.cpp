/*
 * Connects the settings window's buttons to the stored settings and draws the switches from them.
 * Each toggle follows one path: a click flips the value in Voice or PlayerData, then Redraw reads
 * all three back, so the view holds no copy that could drift. Awake has to find the switch nodes
 * before its first Redraw. The remaining buttons open the consent flow, open a link or close the
 * window.
 */
#include "screens/SettingView.h"

#include "core/data/PlayerData.h"
#include "core/define/Common.h"
#include "core/event/EventHandle.h"
#include "core/helper/PreloadResourceData.h"
#include "core/sound/Voice.h"
#include "core/ui/UIManager.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/sdk/AdNetwork.h"
#include "screens/ViewNodes.h"

using platform::Node;

void SettingView::Awake() {
    Node* node = GetNode();
    // A button the layout lacks is skipped, and the others are still bound.
    auto bind = [](Node* button, auto&& action) {
        if (button)
            EventHandle::RegistEvent<EventHandle::Click>(button,
                                                         [action](Node* clicked) { action(clicked); });
    };
    bind(ViewNodes::Find(node, "Frame/Close", ViewName), [this](Node*) { OnClose(); });
    music_ = ViewNodes::Find(node, "Buttons/Music", ViewName);
    voice_ = ViewNodes::Find(node, "Buttons/Voice", ViewName);
    shake_ = ViewNodes::Find(node, "Buttons/Shake", ViewName);
    bind(ViewNodes::Find(music_, "Click", ViewName), [this](Node*) { OnMusic(); });
    bind(ViewNodes::Find(voice_, "Click", ViewName), [this](Node*) { OnVoice(); });
    bind(ViewNodes::Find(shake_, "Click", ViewName), [this](Node*) { OnShake(); });
    Node* gdpr = ViewNodes::Find(node, "GDPR_Btn", ViewName);
    bind(gdpr, [this](Node*) { OnGDPR(); });
    // Each child of the grid is a link button; one handler serves them all and tells them apart by
    // the clicked node.
    if (Node* grid = ViewNodes::Find(node, "WrenInfo/IconGrid", ViewName))
        for (int i = 0; i < grid->ChildCount(); ++i)
            bind(grid->GetChild(i), [this](Node* icon) { OnUrl(icon); });
    Redraw();
    // The consent button is bound in any case but shown only where the ad network reports the
    // detailed flow.
    ViewNodes::SetActive(
        gdpr, platform::AdNetwork::GetConsentFlowType() == platform::AdNetwork::ConsentFlowType::Detailed);
}

void SettingView::SetBtnState(Node* button, bool isOn) {
    // On and Off are separate children, so both are set each time to keep exactly one of them
    // active.
    ViewNodes::SetActive(button ? button->Find("On") : nullptr, isOn);
    ViewNodes::SetActive(button ? button->Find("Off") : nullptr, !isOn);
}

void SettingView::Redraw() {
    SetBtnState(music_, Voice::GetMusic());
    SetBtnState(voice_, Voice::GetVoice());
    SetBtnState(shake_, PlayerData::IsShake());
}

void SettingView::OnMusic() {
    Voice::SetMusic(!Voice::GetMusic(), true);
    Redraw();
}

void SettingView::OnVoice() {
    if (Voice::GetVoice()) {
        Voice::SetVoice(false);
    } else {
        Voice::SetVoice(true);
        // Heard only now the effects are on: the switch confirms itself.
        Common::PlaySoundEffect("Common:button");
    }
    Redraw();
}

void SettingView::OnShake() {
    PlayerData::SetIsShake(!PlayerData::IsShake());
    Redraw();
}

void SettingView::OnGDPR() {
    // The callback captures nothing of the view, so it does not depend on the window still being
    // open.
    platform::AdNetwork::ShowConsentFlow([](const std::optional<platform::AdNetwork::ErrorInfo>& error) {
        // An empty optional means that no error was reported.
        if (!error)
            platform::Log::Info("Max Consent Showing");
        else
            platform::Log::Info("{} ERROR CODE: {}", error->Message, error->Code);
    });
}

void SettingView::OnUrl(Node* icon) {
    // The node's name in the layout is the key for its link, so renaming an icon changes what is
    // looked up; a null icon looks up the empty name.
    platform::Device::OpenURL(PreloadResourceData::GetUrlByPlatformName(icon ? icon->Name() : ""));
}

void SettingView::OnClose() {
    UIManager::CloseWindow<SettingView>(true);
}
