#pragma once

#include <string>

namespace Drawing {
class TextureBoard;
}

namespace Objects {

// The texture folder (absolute, ending with '/'), or empty before the file manager exists.
std::string TextureFolder();
// The movie folder, the same way (movies are always read from the disk).
std::string MovieFolder();

// Gives a board back to the texture-board manager and clears the pointer; nothing for null.
void ReleaseBoard(Drawing::TextureBoard*& board);

}  // namespace Objects
