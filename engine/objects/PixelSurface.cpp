/*
 * Gives characters a CPU-side way to compose pictures: OfBoard wraps a board's locked texture
 * pixels, Clear blanks them, and BlendCell lays a cell of one surface over another through
 * BlendPixel. A board without a texture, or a lock that yields no pixels, gives an invalid
 * surface, on which the other calls do nothing.
 */
#include "engine/objects/PixelSurface.h"

#include <algorithm>
#include <cstring>

#include "engine/media/drawing/TextureBoard.h"
#include "engine/platform/GpuTexture.h"

namespace Objects {

PixelSurface PixelSurface::OfBoard(Drawing::TextureBoard* board) {
    Platform::GpuTexture* texture = board != nullptr ? board->GetD3DTexture() : nullptr;
    if (texture == nullptr) return {};
    uint8_t* pixels = texture->Lock();
    if (pixels == nullptr) return {};
    return PixelSurface{pixels, texture->Width(), texture->Height()};
}

void PixelSurface::Clear() {
    if (IsValid()) std::memset(pixels, 0, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
}

void PixelSurface::BlendPixel(const uint8_t* source, uint8_t* destination) {
    // With source alpha 128 over an opaque destination the mix is about 191, so the destination
    // keeps its 255; over an empty one the result is 64.
    const uint8_t alpha = source[3];
    if (alpha == 0) return;
    const float f = static_cast<float>(alpha) / 255.0f;
    const float g = 1.0f - f;
    for (int channel = 0; channel < 3; ++channel)
        destination[channel] = static_cast<uint8_t>(static_cast<float>(source[channel]) * f +
                                                    static_cast<float>(destination[channel]) * g);
    const uint8_t mixed =
        static_cast<uint8_t>(static_cast<float>(destination[3]) * g + static_cast<float>(alpha) * f);
    destination[3] = std::max(mixed, destination[3]);
}

void PixelSurface::BlendCell(const PixelSurface& source, int u, int v, int width, int height, int x, int y) {
    if (!IsValid() || !source.IsValid()) return;
    // Columns and rows of the cell that lie inside both surfaces.
    const int64_t firstCol = std::max<int64_t>({0, -static_cast<int64_t>(u), -static_cast<int64_t>(x)});
    const int64_t firstRow = std::max<int64_t>({0, -static_cast<int64_t>(v), -static_cast<int64_t>(y)});
    const int64_t endCol = std::min<int64_t>(
        {width, static_cast<int64_t>(source.width) - u, static_cast<int64_t>(this->width) - x});
    const int64_t endRow = std::min<int64_t>(
        {height, static_cast<int64_t>(source.height) - v, static_cast<int64_t>(this->height) - y});
    for (int64_t row = firstRow; row < endRow; ++row) {
        const uint8_t* from = source.pixels + ((v + row) * source.width + (u + firstCol)) * 4;
        uint8_t* to = pixels + ((y + row) * this->width + (x + firstCol)) * 4;
        for (int64_t col = firstCol; col < endCol; ++col, from += 4, to += 4) BlendPixel(from, to);
    }
}

}  // namespace Objects
