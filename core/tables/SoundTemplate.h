#pragma once
// A sound of the game by its "Common:<name>" key: its clip, exclusions, delay, loop and volume.
#include "core/tables/TemplateTable.h"

#include <string>

class SoundTemplate : public TemplateTable<SoundTemplate> {
public:
    std::string key;
    std::string MutexSoundID;         // keys whose playing refuses this sound, comma-separated
    std::string MutexAndStopSoundID;  // keys stopped when this sound starts, comma-separated
    std::string Name;                 // clip names, ":"-separated
    float Delay = 0;
    bool IsLoop = false;
    float Volume = 0;

private:
    friend class TemplateTable<SoundTemplate>;
    static void AddRows(TemplateRegistry<SoundTemplate>& rows);
};
