#pragma once

#include <cstdint>

#include "engine/platform/GraphicsDevice.h"

namespace Drawing {

// The four corners of one quad, laid out as Direct3D's strip: 0 top-right, 1 bottom-right, 2 top-left,
// 3 bottom-left; 24 bytes each (position, ARGB diffuse, texture coordinates). The positions sit half a
// pixel up and left, so texels land on pixels.
class Vertex {
public:
    Vertex() = default;
    virtual ~Vertex() = default;

    // The quads are streamed by the device, so there is nothing to allocate; false without a device.
    bool CreateBuffer();
    // Rebuilds positions and colours from the size, corner colours and alpha.
    void Update();
    void ApplyColors();

    Platform::QuadVertex m_vertices[4] = {};
    int m_width = 0;
    int m_height = 0;
    uint32_t m_colorTopLeft = 0;
    uint32_t m_colorBottomLeft = 0;
    uint32_t m_colorTopRight = 0;
    uint32_t m_colorBottomRight = 0;
    uint8_t m_alpha = 0;
    // 0: m_alpha replaces each corner's alpha; otherwise each corner's alpha is scaled by m_alpha / 255.
    int m_keepCornerAlpha = 0;
};

}  // namespace Drawing
