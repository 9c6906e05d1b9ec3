#pragma once

#include <string>

namespace Drawing {
class TextureBoard;
}

namespace Objects {

// The texture folder (absolute, ending with '/'), or empty before the file manager exists.
std::string TextureFolder();

// Gives a board back to the texture-board manager and clears the pointer; nothing for null.
void ReleaseBoard(Drawing::TextureBoard*& board);

}  // namespace Objects
