/*
 * Fades a plain board by changing its vertex alpha once per update, and draws it with the object's
 * transform. The fade runs on m_state and needs a board with vertices.
 */
#include "engine/objects/ColorBoard.h"

#include <algorithm>

#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/ImageResources.h"

namespace Objects {
namespace {

constexpr int kStep = 32;

}  // namespace

ColorBoard::~ColorBoard() {
    ReleaseBoard(m_pBoard);
}

void ColorBoard::Finalize() {
    ReleaseBoard(m_pBoard);
}

void ColorBoard::Update() {
    if (m_pBoard == nullptr || m_pBoard->m_pVertex == nullptr) return;
    uint8_t& alpha = m_pBoard->m_pVertex->m_alpha;
    if (m_state == FadingIn) {
        // Added as int and clamped before the cast, so 240 + 32 gives 255 instead of wrapping to
        // 16.
        alpha = static_cast<uint8_t>(std::min(255, alpha + kStep));
        if (alpha == 255) m_state = Still;
    } else if (m_state == FadingOut) {
        const int before = alpha;
        alpha = static_cast<uint8_t>(std::max(0, before - kStep));
        // Tests the alpha before the step, so deletion is queued in the update that reaches 0.
        // From 255 that is the eighth, going from 31 to 0.
        if (before <= kStep) QueueSelfDelete();
    }
}

void ColorBoard::Draw(const Drawing::Matrix* parent) {
    if (m_pBoard == nullptr) return;
    const Drawing::Matrix transform = GetObjectTransform(parent);
    m_pBoard->Draw(&transform);
}

}  // namespace Objects
