#pragma once

#include <cstdint>

#include "engine/effects/Effect.h"
#include "engine/media/drawing/RuleTransition.h"

namespace Drawing {
class TextureBoard;
}

namespace Effects {

// "トランジション": a picture of Effect\トランジション\ appears ("Show") or vanishes ("Hide") over the
// screen, pixel by pixel in the order of a grey rule image of the same folder. The argument is
// "picture; rule; speed 1-100; band 1-128; Show or Hide"; the position is not used.
class TransitionEffect : public Effect {
public:
    ~TransitionEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override { return m_finished; }
    int GetLayer() override;

    Drawing::TextureBoard* m_pictureBoard = nullptr;
    Drawing::RuleTransition m_transition;
    int32_t m_finished = 0;
};

}  // namespace Effects
