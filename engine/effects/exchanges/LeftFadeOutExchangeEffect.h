#pragma once

#include <cstdint>

#include "engine/effects/exchanges/ExchangeTransitionEffect.h"

namespace Drawing {
class TextureBoard;
}

namespace Effects {

// "フェード左からエフェクト": the frozen frame is wiped away from the left with a soft edge, showing a black
// picture; on its End variant's word the picture is wiped away the same way.
class LeftFadeOutExchangeEffect : public ExchangeTransitionEffect {
public:
    static constexpr const char* kName = "フェード左からエフェクト";
    static constexpr const char* kBlackImageName = "LeftFadeOutBlackBoard";
    // Relative to the texture folder.
    static constexpr const char* kBlackImagePath = "Effect\\画面転換\\黒演出.png";
    // Width of the soft edge, and how far it moves per frame, in pixels.
    static constexpr int kEdge = 100;

    ~LeftFadeOutExchangeEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;

    // The alpha the wipe gives column `column` at `sweep`, or -1 where the column keeps its alpha.
    static int WipeAlpha(int sweep, int column);
    // One step of the wipe on a private copy of the board's texture, over the game's size or the
    // texture's, whichever is smaller; then `sweep` moves on. True once the last pixel written is
    // transparent, or when there is no texture to wipe.
    static bool Wipe(Drawing::TextureBoard* board, int32_t& sweep);

    WeakRef<EffectBoard> m_blackImage;
    int32_t m_sweep = 0;
    int32_t m_stopped = 0;
};

}  // namespace Effects
