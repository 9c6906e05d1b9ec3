#pragma once

#include <cstdint>

#include "engine/effects/Effect.h"

namespace Drawing {
class TextureBoard;
}

namespace Effects {

// "変身": a transformation at a character position. A flash picture bursts up and grows, a glow
// picture follows half a second later, and both fade out; the effect ends after 108 updates. Without
// either picture it shows nothing and ends at once, with one log line.
class TransformEffect : public Effect {
public:
    ~TransformEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    using Effect::Draw;
    void Draw() override;
    int IsFinished() override;
    int GetLayer() override;

    Drawing::TextureBoard* m_flashBoard = nullptr;
    Drawing::TextureBoard* m_glowBoard = nullptr;
    int32_t m_over = 0;
    int32_t m_counter = 0;
    float m_flashScale = 1.0f;
    float m_glowScale = 1.0f;
    float m_flashAlpha = 0.0f;
    float m_glowAlpha = 0.0f;
    int32_t m_flashRising = 1;
    int32_t m_glowRising = 1;

private:
    bool m_cannotShow = false;
};

}  // namespace Effects
