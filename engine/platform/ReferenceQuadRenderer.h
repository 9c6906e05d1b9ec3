#pragma once

#include <cstddef>
#include <vector>

namespace Platform {

class Image;

// The least GL that draws alpha-blended textured quads into an off-screen target: one static vertex
// buffer, one texture bind and one draw per quad. The yardstick the device's frame cost is measured
// against; it uses the current context and leaves GL state changed (call
// GraphicsDevice::InvalidateState afterwards).
class ReferenceQuadRenderer {
public:
    ReferenceQuadRenderer() = default;
    ~ReferenceQuadRenderer();
    ReferenceQuadRenderer(const ReferenceQuadRenderer&) = delete;
    ReferenceQuadRenderer& operator=(const ReferenceQuadRenderer&) = delete;

    bool Create(int targetWidth, int targetHeight);
    // A quad showing the image one to one with its top-left corner at (x, y).
    void AddQuad(const Image& image, int x, int y);
    // The quad's opacity, multiplied into its texels' alpha (1 unless set).
    void SetQuadAlpha(size_t quad, float alpha);
    // Adds the quad to what lies under it (source alpha, one) instead of laying it over.
    void SetQuadAdditive(size_t quad, bool additive);
    void DrawFrame();
    void Finish();

private:
    int m_width = 0;
    int m_height = 0;
    unsigned m_program = 0;
    unsigned m_vertexArray = 0;
    unsigned m_vertexBuffer = 0;
    unsigned m_framebuffer = 0;
    unsigned m_target = 0;
    std::vector<unsigned> m_textures;
    std::vector<float> m_alphas;
    std::vector<char> m_additive;
    int m_alphaLocation = -1;
    std::vector<float> m_vertices;
    bool m_uploaded = false;
};

}  // namespace Platform
