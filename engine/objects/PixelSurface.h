#pragma once

#include <cstdint>

namespace Drawing {
class TextureBoard;
}

namespace Objects {

// The CPU pixels of a texture as characters compose them: blue, green, red, alpha bytes, rows from the
// top. It only points at pixels that its owner keeps alive.
struct PixelSurface {
    uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;

    bool IsValid() const { return pixels != nullptr && width > 0 && height > 0; }

    // The CPU copy of the board's texture, or an invalid surface when it has none.
    static PixelSurface OfBoard(Drawing::TextureBoard* board);

    void Clear();
    // Blends the source cell (u, v, width, height) onto this surface with its top-left corner at (x, y).
    // Pixels outside either surface are neither read nor written; the walk keeps source and destination
    // in step.
    void BlendCell(const PixelSurface& source, int u, int v, int width, int height, int x, int y);

    // One pixel: a transparent source changes nothing; otherwise with f = alpha / 255 the colours
    // become source × f + destination × (1 − f), truncated, and the alpha the same mix but never lower
    // than the destination's.
    static void BlendPixel(const uint8_t* source, uint8_t* destination);
};

}  // namespace Objects
