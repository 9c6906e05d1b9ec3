#pragma once

#include <string>
#include <vector>

namespace Setting {

// The record `Voice`: the voice levels above which a speaking character's mouth is half open and fully
// open (greater than the low one: frame 1; greater than the high one: frame 2).
struct VoiceSetting {
    int MouseThresholdLow = 0;
    int MouseThresholdHigh = 0;
    std::vector<std::string> CharacterVoiceName;  // not used
};

}  // namespace Setting
