/*
 * Plays a movie file as a drawable object: Open lets the renderer decode into a texture and wraps
 * that texture in a board, and Draw paints the board. m_pBoard is the sign that a movie is open,
 * so the other methods do nothing or give 0 while it is null. The renderer and Draw share m_lock.
 */
#include "engine/objects/MovieBoard.h"

#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"

namespace Objects {

MovieBoard::~MovieBoard() {
    Finalize();
}

int MovieBoard::GetWidth() {
    return m_pBoard != nullptr ? m_pBoard->GetWidth() : 0;
}

int MovieBoard::GetHeight() {
    return m_pBoard != nullptr ? m_pBoard->GetHeight() : 0;
}

void MovieBoard::Open(const std::string& path, int alphaLayout) {
    if (path.empty()) return;
    m_renderer.m_pLock = &m_lock;
    if (!m_renderer.Open(Drawing::DirectXGraphics::CurrentDevice(), path + ".dat", alphaLayout)) return;
    const int width = m_renderer.m_width;
    const int height = m_renderer.m_height;
    Drawing::TextureBoard* board = nullptr;
    if (Drawing::TextureBoardManager::instance != nullptr)
        board = Drawing::TextureBoardManager::instance->CreateBoardFromD3DTexture(
            width, height, width, height, m_renderer.GetMovieTexture());
    if (board == nullptr) {
        // Nothing shows the texture: the movie and its texture go at once.
        m_renderer.Close();
        return;
    }
    // Reached only once a board has been made for the texture; the failure path above closes the
    // renderer without handing anything over.
    m_renderer.HandOverTexture();
    m_pBoard = board;
    m_pBoard->m_pVertex->m_width = width;
    m_pBoard->m_pVertex->m_height = height;
    m_pBoard->m_pVertex->m_alpha = 255;
    m_pBoard->m_x = static_cast<int>(m_x);
    m_pBoard->m_y = static_cast<int>(m_y);
    m_renderer.SetVolume(-10000);
}

void MovieBoard::Update() {
    if (m_pBoard == nullptr || m_loop != 1) return;
    // The position may run past the stop time between two frames, so this compares with <= and not
    // for equality.
    if (m_renderer.GetStopTime() <= m_renderer.GetCurrentPosition() && m_renderer.HasControl() == 1)
        m_renderer.SetCurrentPosition(0.0);
}

void MovieBoard::Draw() {
    if (m_pBoard == nullptr) return;
    std::lock_guard guard(m_lock);
    m_pBoard->Draw(nullptr);
}

void MovieBoard::Finalize() {
    if (m_pBoard == nullptr) return;
    // The renderer is closed before the board goes, so decoding has ended by the time its texture
    // is released.
    m_renderer.Close();
    if (Drawing::TextureBoardManager::instance != nullptr)
        Drawing::TextureBoardManager::instance->DestroyBoard(m_pBoard);
    m_pBoard = nullptr;
}

}  // namespace Objects
