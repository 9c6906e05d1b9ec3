#pragma once

#include <memory>
#include <vector>

#include "engine/effects/Effect.h"

namespace Objects {
class StopMotionAnimation;
}

namespace Effects {

// "攻撃ヒット殴る": the hit animation "attack_w" played once, doubled, centred on the anchor x of the
// layer the position names and on y 256. Without a position, or without the animation (one log line),
// it shows nothing and ends at once.
class AttackEffect : public Effect {
public:
    static constexpr const char* kAnimation = "attack_w";
    // The effect states of the animations.
    static constexpr int32_t kPlaying = 0;
    static constexpr int32_t kDone = 3;

    AttackEffect();
    ~AttackEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override;
    int GetLayer() override;

    std::vector<std::unique_ptr<Objects::StopMotionAnimation>> m_animations;
};

}  // namespace Effects
