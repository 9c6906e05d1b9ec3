#pragma once

#include <cstdint>
#include <string>

#include "engine/media/drawing/Matrix.h"
#include "engine/media/drawing/Texture.h"
#include "engine/media/drawing/Vertex.h"

namespace Drawing {

// The values of TextureBoard::m_blendMode.
enum BlendMode : int {
    kBlendAlpha = 0,            // source × source alpha + destination × (1 − source alpha)
    kBlendAdd = 1,              // source × source alpha + destination
    kBlendReverseSubtract = 2,  // destination × (1 − source alpha) − source × source alpha
    kBlendModulate = 3,         // source × source alpha + destination × source colour
};

// A textured quad with an integer position, a uniform scale and rotations about its centre, a blend
// mode and four corner colours with an overall alpha. Made and destroyed only by the
// TextureBoardManager; the fields are public properties that the drawing code reads and writes.
class TextureBoard {
public:
    TextureBoard();
    virtual ~TextureBoard();
    TextureBoard(const TextureBoard&) = delete;
    TextureBoard& operator=(const TextureBoard&) = delete;

    bool CreateVertex(int width, int height);
    // Shared by path through the manager (archives or disk by the Pack setting).
    bool LoadTexture(const std::string& path);
    bool SetupWithDiskImage(int width, int height, const std::string& path);
    // Shares the manager's texture that wraps this GPU texture, or takes it over.
    bool SetD3DTexture(Platform::GpuTexture* texture);
    bool CreateBlankTexture(int width, int height);
    bool LoadScreenTexture(int withAlpha);

    // Draws with the parent transform applied to the quad first (null for none).
    void Draw(const Matrix* parent = nullptr);
    // The transform Draw uses (without the parent).
    Matrix GetWorldTransform() const;

    void SetSourceRect(int x, int y);
    void SetSourceRectFlippedVertically(int x, int y);
    void SetSourceRectFlippedHorizontally(int x, int y);
    int GetWidth() const;
    int GetHeight() const;
    void SetCornerColors(uint32_t topLeft, uint32_t bottomLeft, uint32_t topRight, uint32_t bottomRight,
                         int keepCornerAlpha);

    // The GPU texture shown, or null.
    Platform::GpuTexture* GetD3DTexture() const;

    int m_x = 0;
    int m_y = 0;
    float m_scale = 1.0f;
    float m_rotationX = 0.0f;
    float m_rotationY = 0.0f;
    float m_rotationZ = 0.0f;
    int m_blendMode = kBlendAlpha;
    Vertex* m_pVertex = nullptr;
    TextureHandle m_texture;

private:
    // The texture coordinates of the cell of the board's size at texel (x, y); false without one.
    bool SourceCell(int x, int y, float* left, float* top, float* right, float* bottom) const;
    void SetTexCoords(float u0, float v0, float u1, float v1, float u2, float v2, float u3, float v3);
};

}  // namespace Drawing
