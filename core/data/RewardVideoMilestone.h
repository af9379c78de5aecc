#pragma once
// A watched-rewarded-video milestone: the count of watched videos that reaches it and the attribution
// event token that names it. The token is also the preference key that marks the milestone as sent.
#include <string_view>

struct RewardVideoMilestone {
    int Count;
    std::string_view Token;
};
