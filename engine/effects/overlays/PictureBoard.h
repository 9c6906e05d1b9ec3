#pragma once

#include <string>

namespace Drawing {
class TextureBoard;
}

namespace Effects {

// A board sized to the picture `file` of `folder` below the texture folder, at (0, 0) with alpha 255;
// null, with one log line naming the effect and the picture, when there is no such picture.
Drawing::TextureBoard* LoadPictureBoard(const std::string& effect, const std::string& folder,
                                        const std::string& file);
// Draws the board without a parent; nothing for a null board.
void DrawBoard(Drawing::TextureBoard* board);

}  // namespace Effects
