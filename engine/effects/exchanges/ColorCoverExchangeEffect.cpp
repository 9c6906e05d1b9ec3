/*
 * Adds a game-size colour board to the frozen frame; subclasses change m_coverAlpha and pass it on
 * through ShowCoverAlpha.
 */
#include "engine/effects/exchanges/ColorCoverExchangeEffect.h"

namespace Effects {

ColorCoverExchangeEffect::~ColorCoverExchangeEffect() {
    DiscardBoard(m_colorBoard);
}

void ColorCoverExchangeEffect::Initialize() {
    ExchangeEffect::Initialize();
    m_colorText = m_argument;
    m_colorBoard.Reset(MakeColorBoard(ParseColor(m_colorText), m_coverAlpha, m_boardName));
    // The snapshot is appended first, so the colour board comes after it in the layer and covers
    // it.
    PlaceInFront(m_snapshot.Get());
    PlaceInFront(m_colorBoard.Get());
    m_done = 0;
}

void ColorCoverExchangeEffect::Finalize() {
    ExchangeEffect::Finalize();
    DiscardBoard(m_colorBoard);
}

void ColorCoverExchangeEffect::ShowCoverAlpha() {
    if (EffectBoard* cover = m_colorBoard.Get()) cover->m_alpha = m_coverAlpha;
}

}  // namespace Effects
