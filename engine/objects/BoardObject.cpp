/*
 * Makes a texture board for one cell of a picture and draws it with the object's transform.
 * Initialize creates the board at the cell's size and then points it at the cell's corner, Draw
 * needs that board, and the destructor gives it back.
 */
#include "engine/objects/BoardObject.h"

#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/ImageResources.h"

namespace Objects {

BoardObject::~BoardObject() {
    ReleaseBoard(m_pBoard);
}

void BoardObject::Initialize() {
    // A layout loaded twice initialises its parts again: the first board must not be left behind.
    ReleaseBoard(m_pBoard);
    if (Drawing::TextureBoardManager::instance == nullptr) return;
    m_pBoard = Drawing::TextureBoardManager::instance->CreateBoardWithImage(m_board.m_width, m_board.m_height,
                                                                            TextureFolder() + m_imageName);
    if (m_pBoard != nullptr) m_pBoard->SetSourceRect(m_board.m_u, m_board.m_v);
}

void BoardObject::Draw(const Drawing::Matrix* parent) {
    // Without a board, for example when its creation returned null, the object draws nothing.
    if (m_pBoard == nullptr) return;
    PaintBoard(m_pBoard);
    const Drawing::Matrix transform = GetObjectTransform(parent);
    m_pBoard->Draw(&transform);
}

}  // namespace Objects
