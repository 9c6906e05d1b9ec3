#pragma once

#include <array>
#include <cstdint>

#include "engine/effects/Effect.h"

namespace Drawing {
class TextureBoard;
}

namespace Effects {

// "集中線": three pictures of speed lines over the whole screen, each shown for four frames of a
// twelve-frame cycle, until the effect is removed.
class CenterLineEffect : public Effect {
public:
    static constexpr int32_t kCycle = 12;
    static constexpr int kShownAlpha = 192;

    ~CenterLineEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override { return 0; }

    std::array<Drawing::TextureBoard*, 3> m_lineBoards{};
    int32_t m_counter = 0;
};

}  // namespace Effects
