#pragma once

#include <cstdint>
#include <string>

namespace Scenario {

// One "animationdata" row: an animation of a saved character or accessory.
struct AnimationDataRecord {
    int slot = 0;
    int layer = 0;
    std::string name;
    int animIndex = 0;
    int visible = 0;
    int loop = 0;  // the play state (stopped, looping, once, finished); the same value as play
    int play = 0;
    int64_t objectDataId = 0;
    int upper = 0;  // a character's second animation list
    uint32_t colorLeftTop = 0;
    uint32_t colorLeftBottom = 0;
    uint32_t colorRightTop = 0;
    uint32_t colorRightBottom = 0;
};

}  // namespace Scenario
