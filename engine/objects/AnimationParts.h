#pragma once

#include <cstdint>

#include "engine/objects/Board.h"

namespace Objects {

// One frame of an animation: the cell shown and for how many further updates it stays.
class AnimationParts {
public:
    virtual ~AnimationParts() = default;

    int32_t m_duration = 0;
    Board m_cell;
};

}  // namespace Objects
