#pragma once

#include <cstdint>
#include <string>

#include "engine/effects/exchanges/ExchangeTransitionEffect.h"

namespace Effects {

// The two coloured transitions: the frozen frame with a game-size board of the argument's colour over
// it, whose alpha the transition moves by `m_alphaStep` a frame.
class ColorCoverExchangeEffect : public ExchangeTransitionEffect {
public:
    ~ColorCoverExchangeEffect() override;

    // The snapshot and then the colour board go onto the frontmost layer.
    void Initialize() override;
    void Finalize() override;

    std::string GetColorText() const { return m_colorText; }

    int32_t m_alphaStep = 10;
    // The colour board's alpha, kept also when the board could not be made.
    int32_t m_coverAlpha = 0;
    std::string m_colorText;
    WeakRef<EffectBoard> m_colorBoard;

protected:
    ColorCoverExchangeEffect(int32_t startAlpha, const char* boardName)
        : m_coverAlpha(startAlpha), m_boardName(boardName) {}

    // Shows `m_coverAlpha` on the colour board.
    void ShowCoverAlpha();

private:
    const char* m_boardName;
};

}  // namespace Effects
