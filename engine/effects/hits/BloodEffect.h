#pragma once

#include <cstdint>

#include "engine/effects/Effect.h"

namespace Drawing {
class TextureBoard;
}

namespace Effects {

// "血痕": a splash for four frames, then a blood stain that darkens in, stays and fades out; drawn on
// 132 frames. Without its pictures (one log line) it ends at once.
class BloodEffect : public Effect {
public:
    static constexpr int32_t kLastCounter = 131;

    ~BloodEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override { return m_finished; }
    int GetLayer() override;

    // The stain's alpha at a counter of 4-131 (the splash is drawn at 255 before).
    static int StainAlpha(int32_t counter);

    Drawing::TextureBoard* m_stainBoard = nullptr;
    Drawing::TextureBoard* m_splashBoard = nullptr;
    int32_t m_counter = 0;
    int32_t m_finished = 0;
};

}  // namespace Effects
