#pragma once

namespace Drawing {
class TextureBoard;
}

namespace Effects {

// Sets a board's overall alpha, clamped to 0-255; nothing for a null board.
void SetOpacity(Drawing::TextureBoard* board, int alpha);
// The board's overall alpha; 0 for a null board.
int OpacityOf(const Drawing::TextureBoard* board);
// Gives the board back to the board manager and clears the pointer.
void DestroyBoard(Drawing::TextureBoard*& board);

}  // namespace Effects
