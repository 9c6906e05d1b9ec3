#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <memory>
#include <string>
#include <utility>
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

    bool operator==(const Viewport&) const = default;
};

enum class TransformKind { World, View, Projection };

// A picture revealed or hidden level by level. `levels` holds, for the area width × height at the
// picture's top left, the picture's colour with each texel's level as its alpha; `table` (256 × 1)
// holds in its R byte how far each level has come, d. A texel of the area is drawn in its colour with
// alpha min(level + d, its own alpha in the picture) when appearing (255 taken for the picture's own
// alpha when it is `opaque` there), and max(level − d, 0) when vanishing; texels outside the area are
// drawn from the picture as they are. One table upload a step changes the whole picture, where
// rewriting its alpha would send every texel.
struct LevelMask {
    GpuTexture* levels = nullptr;
    GpuTexture* table = nullptr;
    int width = 0;
    int height = 0;
    bool appear = true;
    bool opaque = false;
};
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
// A frame is recorded, not drawn: target changes, clears and quads (in batches that change state only
// where the texture, filter, blend mode or viewport changes) wait until Present. Present compares the
// frame with the one it last drew: when they are the same, down to every texture's content, it leaves
// the GL work and the swap out and the window keeps its picture, so a still screen costs no drawing.
// Each texture carries a serial that no other texture gets and a content stamp renewed whenever its
// pixels change (an upload, or drawing into it), so a frame is known to be the same without anything
// above the device marking itself changed. A texture target keeps its picture from one frame to the
// next, so when a frame differs from the last in a few quads only, Present draws that target again only
// within the rectangles those quads covered before and cover now (every step of the target, in order,
// clipped to each rectangle), and a target whose steps are all the same is not drawn at all. Whatever
// reads pixels back, or deletes a texture that the frame still uses, submits what was recorded first.
// No allocation once the buffers have grown. Main thread only.
class GraphicsDevice {
public:
    struct Stats {
        uint64_t drawCalls = 0;
        uint64_t quads = 0;
        uint64_t textureBinds = 0;
        uint64_t blendChanges = 0;
        uint64_t uploads = 0;
        // Presents that drew and showed their frame, and those that found it unchanged.
        uint64_t framesShown = 0;
        uint64_t framesUnchanged = 0;
        // Shown frames whose game picture was drawn again only in part, and the texture targets drawn
        // only within changed rectangles or kept whole from the frame before.
        uint64_t framesPartial = 0;
        uint64_t targetsPartial = 0;
        uint64_t targetsKept = 0;
        // Pixels of texture targets drawn: whole targets and the rectangles of partly drawn ones.
        uint64_t targetPixels = 0;
        // With the check on: partly drawn targets that differed from the same steps drawn whole.
        uint64_t partialMismatches = 0;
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
    // The level mask the next quads are drawn through (copied), or null to draw them plainly.
    void SetLevelMask(const LevelMask* mask);

    // Clears the viewport of the current target. A texture target keeps alpha 255 (it has no alpha).
    bool Clear(uint32_t argb);
    // Draws a quad given as the strip top-right, bottom-right, top-left, bottom-left under the world,
    // view and projection transforms; a null texture draws the corner colours.
    void DrawQuad(const QuadVertex vertices[4], GpuTexture* texture);
    // Submits what was recorded, so that GL holds it (the frame is then drawn and shown at Present).
    void Flush();
    // Submits and waits until the GPU has drawn everything (measurements).
    void Finish();
    // Ends the frame: draws and shows it, or keeps the window's picture when it is the last one drawn.
    bool Present();
    // The window lost its picture (it was uncovered): the next Present shows its frame even unchanged.
    void ForgetShownFrame() { m_lastFrameValid = false; }
    // Off draws every frame whole (measurements of whole frames). On by default.
    void SetPartialRedraw(bool on) { m_partialRedraw = on; }
    // On, every target drawn in part is drawn whole again at once and the two pictures compared; what
    // differs is counted in Stats::partialMismatches, and the whole picture is the one kept (tests).
    void SetPartialRedrawCheck(bool on) { m_partialRedrawCheck = on; }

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

        bool operator==(const GpuVertex&) const = default;
    };
    // One recorded step of a frame. Two frames are the same when their steps and vertices are equal:
    // the texture is named by its serial and content stamp, which no other texture or content shares.
    struct Command {
        enum class Kind : uint8_t { Target, Clear, Draw };
        Kind kind = Kind::Draw;
        bool cull = false;
        TextureFilter filter = TextureFilter::Point;
        int blendMode = 0;
        Viewport viewport;
        uint32_t color = 0;
        uint32_t firstQuad = 0;
        uint32_t quadCount = 0;
        // The target set (null for the window), or the texture drawn.
        GpuTexture* texture = nullptr;
        uint64_t serial = 0;
        // The drawn texture's content; 0 for a target cleared earlier in the frame, whose content the
        // frame's own steps make.
        uint64_t stamp = 0;
        // The level mask drawn through (mode 0 none, 1 appearing, 2 vanishing, 3 appearing over an
        // opaque area), its textures named as the drawn one is.
        uint8_t maskMode = 0;
        int maskWidth = 0;
        int maskHeight = 0;
        GpuTexture* maskLevels = nullptr;
        GpuTexture* maskTable = nullptr;
        uint64_t levelsSerial = 0;
        uint64_t levelsStamp = 0;
        uint64_t tableSerial = 0;
        uint64_t tableStamp = 0;

        bool operator==(const Command&) const = default;
    };

    // A rectangle of a target in GL's framebuffer pixels, right and bottom edges excluded.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        long long Area() const { return static_cast<long long>(x1 - x0) * (y1 - y0); }
    };
    // How Present draws one target's steps (a target step and what follows it up to the next).
    struct SegmentPlan {
        enum class Mode : uint8_t { Whole, Keep, Boxes };
        Mode mode = Mode::Whole;
        uint32_t firstBox = 0;
        uint32_t boxCount = 0;
    };

    bool Records(const GpuTexture* texture) const;
    void Submit();
    void PlanSegments();
    bool PlanTarget(SegmentPlan* plan, size_t begin, size_t end, size_t lastBegin, size_t lastEnd);
    bool SameQuad(uint32_t quad, uint32_t lastQuad) const;
    Box QuadBox(const Command& command, const GpuVertex* vertices) const;
    void AddBox(const SegmentPlan& plan, Box box);
    Box TargetBox(const Command& command) const;
    void ExecuteSegment(size_t begin, size_t end, const SegmentPlan& plan);
    void ExecuteSteps(size_t begin, size_t end, const Box* scissor);
    bool ReadBoundTarget(std::vector<uint8_t>* pixels);
    void ExecuteClear(const Command& command, const Box* scissor);
    void ExecuteDraw(const Command& command);
    void ApplyProgram(const Command& command);
    void BindMaskTexture(unsigned unit, GpuTexture* texture);
    void RecordTarget();
    void BindTarget(GpuTexture* target);
    bool ClearedThisFrame(uint64_t serial) const;
    void ForgetTexture(GpuTexture* texture);
    void UploadTexture(GpuTexture& texture);
    void ReadTexture(GpuTexture& texture);
    void ApplyBlend(int mode);
    void ApplyViewport(const Viewport& viewport);
    void EnsureIndices(uint32_t quads);

    Window* m_window = nullptr;
    void* m_context = nullptr;
    unsigned m_program = 0;
    unsigned m_maskProgram = 0;
    int m_maskAreaUniform = -1;
    int m_maskModeUniform = -1;
    LevelMask m_levelMask;
    bool m_levelMaskOn = false;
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
    uint64_t m_lastNumber = 0;  // the last serial or content stamp handed out

    // The frame being recorded (its steps not submitted yet), and the last frame drawn and shown.
    std::vector<Command> m_commands;
    std::vector<GpuVertex> m_vertices;
    std::vector<Command> m_lastCommands;
    std::vector<GpuVertex> m_lastVertices;
    bool m_lastFrameValid = false;
    // Part of this frame went to GL before Present: it cannot be compared whole and is drawn.
    bool m_frameSubmitted = false;
    // Every texture target this frame draws into was cleared whole first, so drawing the same steps
    // again would give the same pixels.
    bool m_frameRepeatable = true;
    std::vector<uint64_t> m_clearedTargets;

    // Drawing in part: what Present plans for each segment of the frame (empty: all whole), the
    // rectangles of the plans, the segments' starts in both frames, the targets whose picture this
    // frame changes, and each texture target's content stamp as the last frame left it.
    bool m_partialRedraw = true;
    bool m_partialRedrawCheck = false;
    std::vector<SegmentPlan> m_plans;
    std::vector<Box> m_boxes;
    std::vector<size_t> m_segmentStarts;
    std::vector<size_t> m_lastSegmentStarts;
    std::vector<uint64_t> m_changedTargets;
    std::vector<std::pair<uint64_t, uint64_t>> m_lastTargetStamps;
    std::vector<uint32_t> m_quadCommands;
    std::vector<uint32_t> m_lastQuadCommands;
    std::vector<uint8_t> m_checkPixels;
    std::vector<uint8_t> m_checkWhole;

    // What GL currently has, so that a submission changes only what differs.
    GpuTexture* m_glTarget = nullptr;
    int m_glBlend = -1;
    unsigned m_glTexture = ~0u;
    Viewport m_glViewport{-1, -1, -1, -1, 0.0f, 0.0f};
    int m_glCull = -1;
    int m_glFrontFace = -1;
    unsigned m_glProgram = 0;
    Stats m_stats;
};

}  // namespace Platform
