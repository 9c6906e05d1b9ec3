#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class GpuTexture;
class Window;

// One vertex as the boards lay it out: position, ARGB diffuse colour, texture coordinates (24 bytes).
struct QuadVertex {
    float x, y, z;
    uint32_t diffuse;
    float u, v;
};

// A viewport in target pixels, y growing downward from the target's top edge.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float minZ = 0.0f;
    float maxZ = 1.0f;
};

enum class TransformKind { World, View, Projection };
enum class TextureFilter { Point, Linear };

// The OpenGL 3.3 device, shaped like the Direct3D 9 device the engine was written for. Everything that
// makes GL behave like Direct3D lives here and nowhere else:
//   - matrices arrive in glm's column-vector form (Drawing::Matrix converts the row-vector order);
//   - Direct3D samples pixel centres at integers and GL at +0.5, so every position is moved by half a
//     target pixel, which lets boards keep their -0.5 vertex offsets and land texel on pixel;
//   - the screen is y-down and every texture, render targets included, is stored top row first, so a
//     render target is drawn upside down in GL terms and read back without flipping;
//   - culling drops faces that are counter-clockwise on screen; depth is clamped, not clipped, so a
//     board turned about X or Y is never cut by the near plane of the flat projection.
// Quads are recorded and submitted in batches: state changes only where the texture, filter, blend mode
// or viewport changes, one vertex upload per batch, no allocation once the buffers have grown.
// Main thread only.
class GraphicsDevice {
public:
    struct Stats {
        uint64_t drawCalls = 0;
        uint64_t quads = 0;
        uint64_t textureBinds = 0;
        uint64_t blendChanges = 0;
        uint64_t uploads = 0;
    };

    GraphicsDevice();
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    // Creates the GL context on the window and makes it current. False with the reason in `error`.
    bool Create(Window& window, std::string* error = nullptr);
    void Destroy();
    bool IsCreated() const { return m_context != nullptr; }
    Window* GetWindow() const { return m_window; }

    // 1 synchronises presenting with the display, 0 presents at once.
    void SetSwapInterval(int interval);
    // Size of the window's drawable (the back buffer).
    void GetBackBufferSize(int* width, int* height) const;

    // Null targets the window. Like Direct3D, setting a target resets the viewport to all of it.
    void SetRenderTarget(GpuTexture* target);
    GpuTexture* GetRenderTarget() const { return m_target; }
    void SetViewport(const Viewport& viewport);
    const Viewport& GetViewport() const { return m_viewport; }
    void SetTransform(TransformKind kind, const glm::mat4& matrix);
    const glm::mat4& GetTransform(TransformKind kind) const;
    void SetTextureFilter(TextureFilter filter) { m_filter = filter; }
    // 0 alpha, 1 additive, 2 reverse subtract, 3 source-colour modulate; other values keep the mode.
    void SetBlendMode(int mode);
    void SetCullCounterClockwise(bool on);

    // Clears the viewport of the current target. A texture target keeps alpha 255 (it has no alpha).
    bool Clear(uint32_t argb);
    // Draws a quad given as the strip top-right, bottom-right, top-left, bottom-left under the world,
    // view and projection transforms; a null texture draws the corner colours.
    void DrawQuad(const QuadVertex vertices[4], GpuTexture* texture);
    // Submits the recorded quads.
    void Flush();
    // Submits and waits until the GPU has drawn everything (measurements).
    void Finish();
    bool Present();

    // A texture of the pixels given (top row first, B, G, R, A), or blank (transparent) for null.
    // Null when the size is beyond MaxTextureSize or GL cannot make it (out of memory).
    std::unique_ptr<GpuTexture> CreateTexture(int width, int height, const uint8_t* pixels, bool keepCpuCopy);
    // A texture that can be drawn into, without alpha; null on the same failures.
    std::unique_ptr<GpuTexture> CreateRenderTarget(int width, int height);
    // The largest width or height GL takes for a texture (0 before Create).
    int MaxTextureSize() const { return m_maxTextureSize; }
    // The pixels of a render target, top row first, alpha 255.
    bool ReadRenderTarget(GpuTexture& target, std::vector<uint8_t>* pixels);
    // The texture's current pixels (its CPU copy when it keeps one), top row first, into `pixels`
    // without leaving a copy on the texture.
    bool ReadPixels(GpuTexture& texture, std::vector<uint8_t>* pixels);
    // The pixels of the back buffer before it is presented, top row first.
    bool ReadBackBuffer(std::vector<uint8_t>* pixels, int* width, int* height);

    // Forgets what the device believes GL holds, after other code has used the context directly.
    void InvalidateState();

    const Stats& GetStats() const { return m_stats; }
    void ResetStats() { m_stats = Stats(); }

private:
    friend class GpuTexture;
    struct GpuVertex {
        float x, y, z, w;
        uint32_t diffuse;
        float u, v;
    };
    struct Batch {
        GpuTexture* texture;
        TextureFilter filter;
        int blendMode;
        Viewport viewport;
        bool cull;
        uint32_t firstQuad;
        uint32_t quadCount;
    };

    void ForgetTexture(GpuTexture* texture);
    void UploadTexture(GpuTexture& texture);
    void ReadTexture(GpuTexture& texture);
    void ApplyTarget();
    void ApplyBlend(int mode);
    void ApplyViewport(const Viewport& viewport);
    void EnsureIndices(uint32_t quads);

    Window* m_window = nullptr;
    void* m_context = nullptr;
    unsigned m_program = 0;
    int m_maxTextureSize = 0;
    unsigned m_vertexArray = 0;
    unsigned m_vertexBuffer = 0;
    unsigned m_indexBuffer = 0;
    uint32_t m_indexQuads = 0;
    size_t m_vertexBufferBytes = 0;
    std::unique_ptr<GpuTexture> m_white;

    GpuTexture* m_target = nullptr;
    Viewport m_viewport;
    glm::mat4 m_world{1.0f};
    glm::mat4 m_view{1.0f};
    glm::mat4 m_projection{1.0f};
    glm::mat4 m_viewProjection{1.0f};
    TextureFilter m_filter = TextureFilter::Point;
    int m_blendMode = 0;
    bool m_cull = true;

    std::vector<GpuTexture*> m_textures;
    std::vector<GpuVertex> m_vertices;
    std::vector<Batch> m_batches;

    // What GL currently has, so that a submission changes only what differs.
    int m_glBlend = -1;
    unsigned m_glTexture = ~0u;
    Viewport m_glViewport{-1, -1, -1, -1, 0.0f, 0.0f};
    int m_glCull = -1;
    int m_glFrontFace = -1;
    Stats m_stats;
};

}  // namespace Platform
