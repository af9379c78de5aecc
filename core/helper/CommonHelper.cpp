#include "core/helper/CommonHelper.h"

#include "core/define/Common.h"

#include <string>

void CommonHelper::PlayAudio(std::string_view audioKey) {
    Common::PlaySoundEffect("Common:" + std::string(audioKey));
}

void CommonHelper::StopAudio(std::string_view audioKey) {
    Common::StopSoundEffect("Common:" + std::string(audioKey));
}
