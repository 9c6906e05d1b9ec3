/*
 * Keeps the four corners of a quad in step with its size, corner colours and alpha. Update sets
 * the positions and ends in ApplyColors, which can also run alone when only a colour or the alpha
 * has changed. Neither touches the texture coordinates.
 */
#include "engine/media/drawing/Vertex.h"

#include "engine/media/drawing/DirectXGraphics.h"

namespace Drawing {
namespace {

uint32_t WithAlpha(uint32_t color, uint8_t alpha, int keepCornerAlpha) {
    uint32_t a = alpha;
    // The product is truncated: a corner alpha of 128 scaled by an alpha of 128 is 64.25 and
    // becomes 64.
    if (keepCornerAlpha != 0) a = static_cast<uint32_t>(static_cast<double>(color >> 24) * (alpha / 255.0));
    return (color & 0x00FFFFFFu) | (a << 24);
}

}  // namespace

bool Vertex::CreateBuffer() {
    // No device is no failure of ours: the caller says what could not be made.
    return DirectXGraphics::CurrentDevice() != nullptr;
}

void Vertex::Update() {
    // A width of 100 gives edges at -0.5 and 99.5, still 100 apart.
    const float right = static_cast<float>(m_width) - 0.5f;
    const float bottom = static_cast<float>(m_height) - 0.5f;
    m_vertices[0].x = right;
    m_vertices[0].y = -0.5f;
    m_vertices[1].x = right;
    m_vertices[1].y = bottom;
    m_vertices[2].x = -0.5f;
    m_vertices[2].y = -0.5f;
    m_vertices[3].x = -0.5f;
    m_vertices[3].y = bottom;
    for (Platform::QuadVertex& v : m_vertices) v.z = 0.0f;
    ApplyColors();
}

void Vertex::ApplyColors() {
    m_vertices[0].diffuse = WithAlpha(m_colorTopRight, m_alpha, m_keepCornerAlpha);
    m_vertices[1].diffuse = WithAlpha(m_colorBottomRight, m_alpha, m_keepCornerAlpha);
    m_vertices[2].diffuse = WithAlpha(m_colorTopLeft, m_alpha, m_keepCornerAlpha);
    m_vertices[3].diffuse = WithAlpha(m_colorBottomLeft, m_alpha, m_keepCornerAlpha);
}

}  // namespace Drawing
