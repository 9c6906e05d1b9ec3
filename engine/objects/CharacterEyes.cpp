#include "engine/objects/CharacterEyes.h"

#include "engine/core/utility/Random.h"

namespace Objects {

void CharacterEyes::Restart(int32_t blinking) {
    m_dirty = 1;
    m_blinking = blinking;
    m_blinkTimer = 0;
    m_cellIndex = 0;
}

void CharacterEyes::Update() {
    if (m_blinking == 0 || m_parts.empty() || m_selected < 0 ||
        m_selected >= static_cast<int32_t>(m_parts.size()))
        return;
    if (m_blinkTimer == 0) {
        m_blinkTimer = Utility::Random::Next() % 600 + 15;
        return;
    }
    const int32_t left = m_blinkTimer--;
    const int32_t cells = CellCountOfSelected();
    // The odd counts 1, 3, ..., 2n - 1 before the timer runs out each step to the next cell.
    if (left % 2 == 1 && left <= 2 * cells - 1) {
        m_cellIndex = (m_cellIndex + 1 >= cells) ? 0 : m_cellIndex + 1;
        m_dirty = 1;
    }
}

}  // namespace Objects
