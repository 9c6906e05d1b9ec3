#pragma once

#include <cstdint>

#include "engine/effects/drifts/DriftPiece.h"
#include "engine/objects/Layer.h"

namespace Effects {

// "砂煙": ten sand clouds drifting right along the ground behind the characters until a second
// "砂煙" with the argument "off" fades them out; that request ends at once.
class SandFogEffect : public DriftEffect {
public:
    static constexpr int kFadeStep = 5;

    void Initialize() override;
    void Update() override;
    int IsFinished() override { return m_finished; }
    int GetLayer() override { return Objects::Layers::EffectLower; }

    int32_t m_finished = 0;
    int32_t m_fading = 0;
};

// "疾走": fifty speed lines rushing right across the screen, 45 pixels a frame from the second frame,
// until a script removes them.
class RunEffect : public DriftEffect {
public:
    static constexpr float kSpeed = 45.0f;

    void Initialize() override;
    void Update() override;
    int IsFinished() override { return 0; }
    int GetLayer() override { return Objects::Layers::EffectLower; }

    // Per line, in the order of the pieces: 0 armed (it keeps still one frame), 1 moving.
    std::vector<int32_t> m_states;
};

}  // namespace Effects
