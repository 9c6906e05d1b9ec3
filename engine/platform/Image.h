#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// A picture in memory: B, G, R, A bytes per pixel, rows from the top, no padding. This is the layout
// of every CPU copy of a texture, of captures and of decoded files.
class Image {
public:
    Image() = default;
    Image(int width, int height, uint32_t argbFill = 0);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_width <= 0 || m_height <= 0; }
    uint8_t* Data() { return m_pixels.data(); }
    const uint8_t* Data() const { return m_pixels.data(); }
    size_t ByteSize() const { return m_pixels.size(); }

    uint32_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, uint32_t argb);

    // PNG (any colour type and depth) or JPEG, chosen by the signature. Palette, grey and 16-bit
    // images are expanded; no gamma correction is applied; JPEG pixels are opaque. False for anything
    // else, including a truncated or corrupt file.
    static bool Decode(const uint8_t* bytes, size_t size, Image* out);
    // Reads and decodes a file given by its native (UTF-8) path.
    static bool LoadFile(const std::string& pathUtf8, Image* out);

    // An 8-bit RGBA PNG of the picture.
    std::string EncodePng() const;
    bool SavePng(const std::string& pathUtf8) const;

    // Pixels that equal `argb` exactly become transparent black (the colour key of thumbnails).
    void ApplyColorKey(uint32_t argb);
    // A copy scaled to the given size: area averaging when shrinking, bilinear when growing.
    Image Resized(int width, int height) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
};

}  // namespace Platform
