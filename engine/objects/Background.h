#pragma once

#include <cstdint>

#include "engine/core/utility/IncrementCalculator.h"
#include "engine/objects/BoardObject.h"

namespace Objects {

// A background picture that fades and glides to a point. Script commands set the fade state and step
// directly.
class Background : public BoardObject {
public:
    enum FadeState : int32_t { Still = 0, FadingIn = 1, FadingOut = 2, FadingOutKept = 3 };

    Background() = default;

    // Glides to `target` over `frames` frames: curve mode 1 starts slowly, 2 starts fast, any other is
    // linear. With 0 frames it jumps at the next update; below 0 it does not move.
    void MoveTo(int targetX, int targetY, int curveMode, int frames);
    void Update() override;

    // 2: fading out, then deleted; 3: fading out and kept.
    int32_t m_fadeState = Still;
    // Frames left of a move; -1 while not moving.
    int32_t m_moveFrames = -1;
    float m_targetX = 0.0f;
    float m_targetY = 0.0f;
    int32_t m_fadeStep = 0;
    Utility::IncrementCalculator m_calcX;
    Utility::IncrementCalculator m_calcY;
};

}  // namespace Objects
