/*
 * Holds what drawable objects share: their transform, the painting of their boards, their serial
 * numbers and the way they ask their manager to delete them.
 */
#include "engine/objects/Object.h"

#include <algorithm>
#include <atomic>

#include "engine/media/drawing/Matrix.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/ObjectManager.h"

namespace Objects {

Drawing::Matrix Object::GetObjectTransform(const Drawing::Matrix* parent) const {
    const Drawing::Matrix own = Drawing::Matrix::Translation(m_x + m_offsetX, m_y + m_offsetY, 0.0f);
    return parent != nullptr ? *parent * own : own;
}

void Object::PaintBoard(Drawing::TextureBoard* board) const {
    if (board == nullptr || board->m_pVertex == nullptr) return;
    board->SetCornerColors(m_colorLeftTop, m_colorLeftBottom, m_colorRightTop, m_colorRightBottom, 0);
    // Fades may step past either end: 300 is stored as 255 and -16 as 0, where a bare cast would
    // wrap.
    board->m_pVertex->m_alpha = static_cast<uint8_t>(std::clamp(m_alpha, 0, 255));
}

uint64_t Object::NextSerial() {
    // Loaders may build objects off the main thread.
    static std::atomic<uint64_t> next{0};
    // Counts up before returning, so the first serial is 1 and 0 is not handed out.
    return ++next;
}

void Object::QueueSelfDelete() {
    if (m_manager != nullptr) m_manager->QueueDelete(this);
}

}  // namespace Objects
