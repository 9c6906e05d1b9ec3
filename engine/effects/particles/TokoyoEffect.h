#pragma once

#include <memory>
#include <vector>

#include "engine/effects/Effect.h"

namespace Objects {
class StopMotionAnimation;
}

namespace Effects {

// "常世": twenty animated motes that wait a random while, then float up and to the right and start
// again from low on the screen once they leave its top, until removed.
class TokoyoEffect : public Effect {
public:
    static constexpr int kParticles = 20;
    static constexpr int kCellWidth = 64;
    static constexpr int kCellHeight = 64;
    // The particle's phase, kept in the animation's effect state.
    enum Phase : int { kWaiting = 0, kFlying = 2 };

    TokoyoEffect();
    ~TokoyoEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override { return m_particles.empty() ? 1 : 0; }
    int GetLayer() override;

    // Each particle's place, speed, delay and phase are the animation's effect fields.
    std::vector<std::unique_ptr<Objects::StopMotionAnimation>> m_particles;
};

}  // namespace Effects
