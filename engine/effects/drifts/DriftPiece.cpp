/*
 * Keeps the list of pictures that the band effects share. AddPiece fills it, DriftRight moves it,
 * Draw paints it in the order of adding, and Finalize or the destructor gives the boards back. A
 * piece's own x and y lead; DriftRight copies them to its board if it has one.
 */
#include "engine/effects/drifts/DriftPiece.h"

#include "engine/core/debug/Log.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/ImageResources.h"

namespace Effects {
namespace {

constexpr int32_t kWrapAt = 1536;
constexpr int32_t kWrapTo = -1024;

}  // namespace

std::string DriftEffect::PicturePath(const char* folder, const char* file) {
    return Objects::TextureFolder() + "Effect\\" + folder + "\\" + file;
}

DriftEffect::~DriftEffect() {
    for (DriftPiece& piece : m_pieces) DestroyBoard(piece.board);
}

DriftPiece& DriftEffect::AddPiece(const std::string& path, int width, int height, int32_t x, int32_t y,
                                  float scale) {
    // The returned reference points into m_pieces, so it holds until the next AddPiece, which may
    // move the vector's storage.
    DriftPiece& piece = m_pieces.emplace_back();
    piece.x = x;
    piece.y = y;
    // A picture that could not be read once is not asked for again by the other pieces.
    if (Drawing::TextureBoardManager::instance != nullptr && !m_missingLogged)
        piece.board = Drawing::TextureBoardManager::instance->CreateBoardWithImage(width, height, path);
    if (piece.board == nullptr) {
        if (!m_missingLogged) Debug::Log("<effect>%s: picture not found: %s", m_name.c_str(), path.c_str());
        m_missingLogged = true;
        return piece;
    }
    piece.board->m_x = x;
    piece.board->m_y = y;
    piece.board->m_scale = scale;
    return piece;
}

void DriftEffect::DriftRight() {
    for (DriftPiece& piece : m_pieces) {
        // Truncation comes before the extra pixel: speed 0.5 moves 1, speed 1.5 moves 2.
        piece.x += static_cast<int32_t>(piece.speed);
        piece.x += 1;
        // The overshoot is dropped: 1535 plus 2 gives 1537, which restarts at exactly -1024.
        if (piece.x >= kWrapAt) piece.x = kWrapTo;
        if (piece.board != nullptr) {
            piece.board->m_x = piece.x;
            piece.board->m_y = piece.y;
        }
    }
}

void DriftEffect::Draw() {
    for (DriftPiece& piece : m_pieces)
        if (piece.board != nullptr) piece.board->Draw(nullptr);
}

void DriftEffect::Finalize() {
    for (DriftPiece& piece : m_pieces) DestroyBoard(piece.board);
    m_pieces.clear();
}

}  // namespace Effects
