#pragma once

#include <cstdint>

#include "engine/effects/Effect.h"

namespace Drawing {
class MovableCamera;
}

namespace Effects {

// "前揺れ": a quick zoom of the story's movable camera towards the player and back. It counts only
// while the story scene is current; the camera glides by itself.
class ScaleShakeEffect : public Effect {
public:
    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override {}
    int IsFinished() override { return m_counter > 10 ? 1 : 0; }

    int32_t m_kind = 0;
    int32_t m_counter = 0;

private:
    // The current scene's movable camera when the current scene is the story's, else null.
    static Drawing::MovableCamera* StoryCamera();
};

}  // namespace Effects
