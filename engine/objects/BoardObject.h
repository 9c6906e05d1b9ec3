#pragma once

#include <string>

#include "engine/objects/Board.h"
#include "engine/objects/Object.h"

namespace Objects {

// One cell of a picture below the texture folder: the plain image part of layouts, and the base of
// backgrounds.
class BoardObject : public Object {
public:
    BoardObject() = default;
    // Gives the board back.
    ~BoardObject() override;

    int GetWidth() override { return m_board.m_width; }
    int GetHeight() override { return m_board.m_height; }
    // Makes the board of the cell; a board of an earlier Initialize is given back first.
    void Initialize() override;
    using Object::Draw;
    void Draw(const Drawing::Matrix* parent) override;
    void Draw() override { Draw(nullptr); }

    // Relative to the texture folder.
    std::string m_imageName;
    Board m_board;
    // Users that already have a board set it here and never call Initialize.
    Drawing::TextureBoard* m_pBoard = nullptr;
};

}  // namespace Objects
