#pragma once
// The clip kinds of the result timelines: open the result screen ("PlayWinAsset"), fire an animator
// trigger on a couple ("SetAniTriggerAsset"), stop the spectators ("OverLookAtAsset").
#include "platform/anim/TimelineClipBehaviour.h"

#include <string>

class PlayWin : public platform::TimelineClipBehaviour {
public:
    /// "Victory" or "Failed"; any other text does nothing.
    std::string Result;
    void OnClipStart(const platform::TimelineClipContext& context) override;
};

class SetAniTrigger : public platform::TimelineClipBehaviour {
public:
    bool IsPlayer = true;
    std::string TriggerName;
    void OnClipStart(const platform::TimelineClipContext& context) override;
};

class OverLookAt : public platform::TimelineClipBehaviour {
public:
    void OnClipStart(const platform::TimelineClipContext& context) override;
};

class ResultClips {
public:
    ResultClips() = delete;
    /// Registers the three kinds with the timeline director's registry.
    static void Register();
};
