/*
 * Small helpers that reach a board's alpha through its vertex data and hand boards back to their
 * manager, tolerating null boards throughout.
 */
#include "engine/effects/sprites/BoardOpacity.h"

#include <algorithm>
#include <cstdint>

#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"

namespace Effects {

void SetOpacity(Drawing::TextureBoard* board, int alpha) {
    if (board == nullptr || board->m_pVertex == nullptr) return;
    // Clamped before the narrowing cast, which would otherwise turn 300 into 44 and -4 into 252.
    board->m_pVertex->m_alpha = static_cast<uint8_t>(std::clamp(alpha, 0, 255));
}

int OpacityOf(const Drawing::TextureBoard* board) {
    return board != nullptr && board->m_pVertex != nullptr ? board->m_pVertex->m_alpha : 0;
}

void DestroyBoard(Drawing::TextureBoard*& board) {
    if (board != nullptr && Drawing::TextureBoardManager::instance != nullptr)
        Drawing::TextureBoardManager::instance->DestroyBoard(board);
    // Cleared even when there is no manager, so a repeated call does nothing.
    board = nullptr;
}

}  // namespace Effects
