#pragma once
// The description of one sound as the sound engine plays it: which clips, how one is chosen, exclusions,
// delay, loop, volume and fades. A fresh record is empty: no clip, volume 0, no fades.
#include <string>

namespace MOSSA {

struct SoundBaseInfo {
    std::string Key;       // identity: key of the engine's id and order maps
    std::string Category;  // carried only
    std::string Name;      // one clip name or several separated by ":"
    std::string PlayMode;  // "NoRepetitionRandom", "NormalRandom", anything else: sequential
    float Duration = 0;    // carried only
    float Delay = 0;       // seconds before the play and its fade-in
    bool IsLoop = false;
    std::string MutexSoundID;         // keys separated by ","; while one plays this sound is refused
    std::string MutexAndStopSoundID;  // keys separated by ","; stopped before this sound starts
    float Volume = 0;                 // fade-in target (one-shots: volume scale)
    int FadeInCurveId = 0;
    int FadeOutCurveId = 0;
    float FadeInTime = 0;
    float FadeOutTime = 0;
    float PitchMin = 0;  // carried only
    float PitchMax = 0;  // carried only
};

}  // namespace MOSSA
