/*
 * Wraps a texture board as a layer object that takes its size from the board, and gives it an
 * orderly end. A null board is accepted and leaves the size untouched.
 */
#include "engine/effects/EffectBoard.h"

#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/ObjectManager.h"

namespace Effects {

EffectBoard::EffectBoard(Drawing::TextureBoard* board, const char* name) {
    m_pBoard = board;
    m_name = name;
    m_alpha = 255;
    if (board != nullptr) {
        m_board.m_width = board->GetWidth();
        m_board.m_height = board->GetHeight();
    }
}

void EffectBoard::SetColor(uint32_t color) {
    m_colorLeftTop = m_colorLeftBottom = m_colorRightTop = m_colorRightBottom = color;
    if (m_pBoard != nullptr) m_pBoard->SetCornerColors(color, color, color, color, 0);
}

void DiscardBoard(WeakRef<EffectBoard>& board) {
    // The reference yields null once the layer's manager has deleted the object, which prevents a
    // second delete.
    if (EffectBoard* object = board.Get()) {
        // Leaves the layer before the delete, so the layer keeps no dangling pointer.
        if (Objects::ObjectManager* objects = object->GetManager()) objects->Remove(object, object->m_layer);
        object->Finalize();
        delete object;
    }
    board.Reset();
}

}  // namespace Effects
