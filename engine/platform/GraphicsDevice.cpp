/*
 * Draws quads through OpenGL with Direct3D's conventions. Calls are recorded as target, clear and
 * draw steps, which reach GL when Flush or Present runs Submit. Present skips a frame equal to the
 * last; otherwise PlanSegments decides for each texture target whether to keep it, redraw
 * rectangles of it or draw it whole. This rests on serials, which name a texture, and stamps,
 * which must change whenever its pixels do. The m_gl members mirror GL's state, so a direct GL
 * call must keep them in step.
 */
#include "engine/platform/GraphicsDevice.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/vec4.hpp>

#include "engine/platform/GpuTexture.h"
#include "engine/platform/ShaderProgram.h"
#include "engine/platform/Window.h"

namespace Platform {
namespace {

// Positions arrive in clip space, because DrawQuad transforms them on the CPU. Quads drawn under
// different matrices can therefore share one draw call.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec4 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
out vec4 v_color;
out vec2 v_uv;
void main() {
    gl_Position = a_position;
    v_color = a_color;
    v_uv = a_uv;
}
)";

// Direct3D's texture stage "diffuse modulate texture"; untextured quads use a white texel.
const char* const kFragmentShader = R"(#version 330 core
uniform sampler2D u_texture;
in vec4 v_color;
in vec2 v_uv;
out vec4 o_color;
void main() {
    o_color = v_color * texture(u_texture, v_uv);
}
)";

// The same stage for a picture drawn through a level mask (LevelMask). Texel positions wrap as the
// picture's source cells do.
const char* const kMaskFragmentShader = R"(#version 330 core
uniform sampler2D u_texture;
uniform sampler2D u_levels;
uniform sampler2D u_table;
uniform ivec2 u_area;
uniform int u_mode;
in vec4 v_color;
in vec2 v_uv;
out vec4 o_color;
int Byte(float value) {
    return int(value * 255.0 + 0.5);
}
void main() {
    ivec2 size = textureSize(u_texture, 0);
    ivec2 at = min(ivec2(fract(v_uv) * vec2(size)), size - 1);
    if (at.x >= u_area.x || at.y >= u_area.y) {
        o_color = v_color * texture(u_texture, v_uv);
        return;
    }
    vec4 shown = texelFetch(u_levels, at, 0);
    int level = Byte(shown.a);
    int progress = Byte(texelFetch(u_table, ivec2(level, 0), 0).r);
    int alpha;
    if (u_mode == 2) {
        alpha = max(level - progress, 0);
    } else {
        int own = u_mode == 3 ? 255 : Byte(texelFetch(u_texture, at, 0).a);
        alpha = min(level + progress, own);
    }
    o_color = v_color * vec4(shown.rgb, float(alpha) / 255.0);
}
)";

// Drops errors left by earlier calls so that the next check sees only its own.
void ClearGlErrors() {
    // The limit ends the loop even if GL goes on reporting an error.
    for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

// The depth range is left out, since ApplyViewport hands GL the rectangle alone.
bool SameViewport(const Viewport& a, const Viewport& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// A viewport may reach past the edges: x = -5 with width 110 covers a target 100 wide.
bool CoversWhole(const Viewport& viewport, int width, int height) {
    return viewport.x <= 0 && viewport.y <= 0 && viewport.x + viewport.width >= width &&
           viewport.y + viewport.height >= height;
}

// The blend mode of a quad that replaces the pixels under it.
constexpr int kBlendReplace = 4;
// Rectangles a target is drawn again in, at most; more are merged into the nearest.
constexpr size_t kMaxBoxes = 8;
// Rectangles this close are merged: one pass over a target's steps costs more than a few pixels.
constexpr int kBoxMargin = 8;
// Rectangles that cover more of a target than this (in percent) make it drawn whole.
constexpr long long kMostOfTarget = 55;

}  // namespace

GraphicsDevice::GraphicsDevice() = default;

GraphicsDevice::~GraphicsDevice() {
    Destroy();
}

// Can be called again, as it first destroys what an earlier call made. The window is kept by
// address and must outlive the device or its Destroy, which uses the window's handle. `error` may
// be null for the checks made here.
bool GraphicsDevice::Create(Window& window, std::string* error) {
    Destroy();
    if (window.Handle() == nullptr) {
        if (error != nullptr) *error = "no window";
        return false;
    }
    // SDL reads the version and profile when the context is made, so they are set before that.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GLContext context = SDL_GL_CreateContext(window.Handle());
    if (context == nullptr) {
        if (error != nullptr) *error = SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window.Handle(), context);
    // Stored before the steps that can fail: Destroy does nothing while m_context is null and
    // would leave the context behind.
    m_window = &window;
    m_context = context;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_maxTextureSize);

    m_program = BuildShaderProgram(kVertexShader, kFragmentShader, error);
    if (m_program == 0) {
        Destroy();
        return false;
    }
    m_maskProgram = BuildShaderProgram(kVertexShader, kMaskFragmentShader, error);
    if (m_maskProgram == 0) {
        Destroy();
        return false;
    }
    // glUniform1i acts on the program in use, so each program is made current before its samplers
    // are set. Units 1 and 2 are the ones ApplyProgram binds the mask's textures to.
    glUseProgram(m_maskProgram);
    glUniform1i(glGetUniformLocation(m_maskProgram, "u_texture"), 0);
    glUniform1i(glGetUniformLocation(m_maskProgram, "u_levels"), 1);
    glUniform1i(glGetUniformLocation(m_maskProgram, "u_table"), 2);
    m_maskAreaUniform = glGetUniformLocation(m_maskProgram, "u_area");
    m_maskModeUniform = glGetUniformLocation(m_maskProgram, "u_mode");
    glUseProgram(m_program);
    glUniform1i(glGetUniformLocation(m_program, "u_texture"), 0);

    glGenVertexArrays(1, &m_vertexArray);
    // The index buffer's binding and the attribute layout below are stored in the vertex array, so
    // it must be bound first. Later submissions bring both back by binding the vertex array.
    glBindVertexArray(m_vertexArray);
    glGenBuffers(1, &m_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    // glVertexAttribPointer takes the buffer bound to GL_ARRAY_BUFFER at that moment. The numbers
    // 0, 1 and 2 are the locations in the vertex shader.
    const GLsizei stride = sizeof(GpuVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, x)));
    // ARGB in memory is B, G, R, A: GL reads it as such with the BGRA size.
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, diffuse)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, u)));
    EnsureIndices(256);

    glDisable(GL_DEPTH_TEST);
    // Without clamping, GL would cut off the parts of a quad whose depth lies outside the clip
    // range, although depth is not tested here.
    glEnable(GL_DEPTH_CLAMP);
    glEnable(GL_BLEND);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Multiplying by white leaves a vertex colour as it is, so untextured quads need no program of
    // their own.
    const uint32_t white = 0xFFFFFFFF;
    m_white = CreateTexture(1, 1, reinterpret_cast<const uint8_t*>(&white), false);
    m_vertices.reserve(1024);
    m_commands.reserve(256);
    m_lastFrameValid = false;
    InvalidateState();
    SetRenderTarget(nullptr);
    int width = 0;
    int height = 0;
    GetBackBufferSize(&width, &height);
    m_viewport = Viewport{0, 0, width, height, 0.0f, 1.0f};
    return true;
}

// Does nothing on a device that has no context, so a second call is harmless.
void GraphicsDevice::Destroy() {
    if (m_context == nullptr) return;
    // The steps are dropped first: releasing m_white below runs ForgetTexture, which would
    // otherwise submit any steps that use it.
    m_commands.clear();
    m_vertices.clear();
    m_lastCommands.clear();
    m_lastVertices.clear();
    m_lastFrameValid = false;
    m_clearedTargets.clear();
    m_lastTargetStamps.clear();
    m_white.reset();
    // Textures that outlive the device become empty shells; their GL names go with the context.
    for (GpuTexture* texture : m_textures) {
        // With a null device, the texture's destructor no longer calls ForgetTexture, and Lock
        // gives whatever CPU copy it still has.
        texture->m_device = nullptr;
        texture->m_id = 0;
        texture->m_framebuffer = 0;
    }
    m_textures.clear();
    if (m_indexBuffer != 0) glDeleteBuffers(1, &m_indexBuffer);
    if (m_vertexBuffer != 0) glDeleteBuffers(1, &m_vertexBuffer);
    if (m_vertexArray != 0) glDeleteVertexArrays(1, &m_vertexArray);
    if (m_program != 0) glDeleteProgram(m_program);
    if (m_maskProgram != 0) glDeleteProgram(m_maskProgram);
    m_indexBuffer = m_vertexBuffer = m_vertexArray = m_program = m_maskProgram = 0;
    m_glProgram = 0;
    m_levelMaskOn = false;
    m_indexQuads = 0;
    m_vertexBufferBytes = 0;
    m_maxTextureSize = 0;
    // GL names can be deleted only while their context is current, so the context is let go after
    // the deletions and then destroyed itself.
    SDL_GL_MakeCurrent(m_window->Handle(), nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    m_context = nullptr;
    m_window = nullptr;
    m_target = nullptr;
    m_glTarget = nullptr;
}

void GraphicsDevice::SetSwapInterval(int interval) {
    if (m_context != nullptr) SDL_GL_SetSwapInterval(interval);
}

void GraphicsDevice::GetBackBufferSize(int* width, int* height) const {
    if (m_window != nullptr) {
        m_window->GetDrawableSize(width, height);
    } else {
        if (width != nullptr) *width = 0;
        if (height != nullptr) *height = 0;
    }
}

// Sets the mirrored state to values that no real state has, so that the next steps set GL anew.
// Needed after other code has changed GL state in this context. Recorded steps and the caller's
// settings are kept.
void GraphicsDevice::InvalidateState() {
    if (m_context == nullptr) return;
    m_glBlend = -1;
    m_glTexture = ~0u;
    m_glViewport = Viewport{-1, -1, -1, -1, 0.0f, 0.0f};
    m_glCull = -1;
    m_glFrontFace = -1;
    glUseProgram(m_program);
    m_glProgram = m_program;
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    BindTarget(m_glTarget);
}

// Records the change; GL itself is bound when the step runs. The viewport becomes the whole new
// target, so a caller that wants another one sets it after this call.
void GraphicsDevice::SetRenderTarget(GpuTexture* target) {
    if (m_context == nullptr) return;
    m_target = target;
    RecordTarget();
    Viewport full;
    if (target != nullptr) {
        full.width = target->Width();
        full.height = target->Height();
    } else {
        GetBackBufferSize(&full.width, &full.height);
    }
    m_viewport = full;
}

void GraphicsDevice::RecordTarget() {
    Command command;
    command.kind = Command::Kind::Target;
    command.texture = m_target;
    // The window goes under serial 0. Frames are compared by serial because a new texture may get
    // the address of one that was deleted.
    command.serial = m_target != nullptr ? m_target->m_serial : 0;
    // A target nothing was drawn into needs no step of its own.
    if (!m_commands.empty() && m_commands.back().kind == Command::Kind::Target)
        m_commands.back() = command;
    else
        m_commands.push_back(command);
}

// m_glTarget follows the steps as they run and m_target the calls as they are recorded, so the two
// can differ until the steps are submitted.
void GraphicsDevice::BindTarget(GpuTexture* target) {
    m_glTarget = target;
    glBindFramebuffer(GL_FRAMEBUFFER, target != nullptr ? target->m_framebuffer : 0);
    // The same viewport lies elsewhere in GL terms on the window (rows counted from the bottom).
    m_glViewport = Viewport{-1, -1, -1, -1, 0.0f, 0.0f};
}

void GraphicsDevice::SetViewport(const Viewport& viewport) {
    m_viewport = viewport;
}

// The world matrix is multiplied in for each quad, so it leaves early. View and projection are
// kept as one product, made again when either changes.
void GraphicsDevice::SetTransform(TransformKind kind, const glm::mat4& matrix) {
    switch (kind) {
        case TransformKind::World:
            m_world = matrix;
            return;
        case TransformKind::View:
            m_view = matrix;
            break;
        case TransformKind::Projection:
            m_projection = matrix;
            break;
    }
    m_viewProjection = m_projection * m_view;
}

const glm::mat4& GraphicsDevice::GetTransform(TransformKind kind) const {
    switch (kind) {
        case TransformKind::World:
            return m_world;
        case TransformKind::View:
            return m_view;
        case TransformKind::Projection:
            break;
    }
    return m_projection;
}

// Any other number leaves the mode as it was. This also keeps kBlendReplace out of callers' reach;
// DrawQuad alone chooses it.
void GraphicsDevice::SetBlendMode(int mode) {
    if (mode >= 0 && mode <= 3) m_blendMode = mode;
}

void GraphicsDevice::SetCullCounterClockwise(bool on) {
    m_cull = on;
}

void GraphicsDevice::ApplyBlend(int mode) {
    if (mode == m_glBlend) return;
    ++m_stats.blendChanges;
    // Between two blending modes GL_BLEND is already on. It is switched when replacing starts or
    // ends, and when the state is unknown (-1).
    if (mode == kBlendReplace || m_glBlend == kBlendReplace || m_glBlend < 0) {
        if (mode == kBlendReplace)
            glDisable(GL_BLEND);
        else
            glEnable(GL_BLEND);
    }
    switch (mode) {
        case kBlendReplace:
            break;
        case 0:
            glBlendEquation(GL_FUNC_ADD);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case 1:
            glBlendEquation(GL_FUNC_ADD);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        // The target loses the source: target × (1 - alpha) - source × alpha. A source of 100 at
        // half alpha over 200 gives 100 - 50 = 50.
        case 2:
            glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
        // The source is added to the target multiplied by the source's colour: an opaque 0.5 over
        // 0.4 gives 0.5 + 0.4 × 0.5 = 0.7.
        default:
            glBlendEquation(GL_FUNC_ADD);
            glBlendFunc(GL_SRC_ALPHA, GL_SRC_COLOR);
            break;
    }
    m_glBlend = mode;
}

void GraphicsDevice::ApplyViewport(const Viewport& viewport) {
    if (SameViewport(viewport, m_glViewport)) return;
    // GL counts rows from the bottom of the window; texture targets are stored top row first.
    int y = viewport.y;
    if (m_glTarget == nullptr) {
        int width = 0;
        int height = 0;
        GetBackBufferSize(&width, &height);
        // In a window 600 high, a viewport at row 100 with height 200 starts 600 - 100 - 200 = 300
        // rows from the bottom.
        y = height - viewport.y - viewport.height;
    }
    glViewport(viewport.x, y, viewport.width, viewport.height);
    m_glViewport = viewport;
}

bool GraphicsDevice::Clear(uint32_t argb) {
    if (m_context == nullptr) return false;
    // What is recorded starts by naming its target, whatever GL was left bound to.
    if (m_commands.empty()) RecordTarget();
    Command command;
    command.kind = Command::Kind::Clear;
    command.viewport = m_viewport;
    // A texture target has no alpha to keep.
    command.color = m_target != nullptr ? (argb | 0xFF000000u) : argb;
    command.texture = m_target;
    m_commands.push_back(command);
    // The target's first clear in a frame decides. A whole clear makes its picture independent of
    // earlier frames; a partial one leaves old pixels around it, and the frame can then not be
    // compared with another.
    if (m_target != nullptr && !ClearedThisFrame(m_target->m_serial)) {
        if (CoversWhole(m_viewport, m_target->Width(), m_target->Height()))
            m_clearedTargets.push_back(m_target->m_serial);
        else
            m_frameRepeatable = false;
    }
    return true;
}

// glClear pays no heed to the viewport, but it does obey the scissor, so the viewport's rectangle
// is turned into a scissor.
void GraphicsDevice::ExecuteClear(const Command& command, const Box* scissor) {
    ApplyViewport(command.viewport);
    int y = command.viewport.y;
    if (m_glTarget == nullptr) {
        int width = 0;
        int height = 0;
        GetBackBufferSize(&width, &height);
        y = height - command.viewport.y - command.viewport.height;
    }
    Box box{command.viewport.x, y, command.viewport.x + command.viewport.width, y + command.viewport.height};
    // Rectangles are planned for texture targets only, whose rows need no flipping, so both boxes
    // use the same coordinates.
    if (scissor != nullptr) {
        box.x0 = std::max(box.x0, scissor->x0);
        box.y0 = std::max(box.y0, scissor->y0);
        box.x1 = std::min(box.x1, scissor->x1);
        box.y1 = std::min(box.y1, scissor->y1);
    }
    // Rectangles that do not meet give a negative size here, which glScissor would refuse.
    if (box.x1 > box.x0 && box.y1 > box.y0) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
        const uint32_t argb = command.color;
        glClearColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
                     ((argb >> 24) & 0xFF) / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The steps after the clear stay within the rectangle being drawn again.
    if (scissor != nullptr) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(scissor->x0, scissor->y0, scissor->x1 - scissor->x0, scissor->y1 - scissor->y0);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

bool GraphicsDevice::ClearedThisFrame(uint64_t serial) const {
    return std::find(m_clearedTargets.begin(), m_clearedTargets.end(), serial) != m_clearedTargets.end();
}

// Target and clear steps name their target in the same field as draw steps name their source, so a
// texture also counts when it is merely drawn into.
bool GraphicsDevice::Records(const GpuTexture* texture) const {
    for (const Command& command : m_commands)
        if (command.texture == texture || command.maskLevels == texture || command.maskTable == texture)
            return true;
    return false;
}

// A null mask, a missing texture or a texture of another device turns the mask off. The struct is
// copied, but its textures are held by address and must live as long as the mask is set.
void GraphicsDevice::SetLevelMask(const LevelMask* mask) {
    m_levelMaskOn = mask != nullptr && mask->levels != nullptr && mask->table != nullptr &&
                    mask->levels->m_device == this && mask->table->m_device == this;
    m_levelMask = m_levelMaskOn ? *mask : LevelMask();
}

// Records one quad whose corners come in the order top-right, bottom-right, top-left, bottom-left.
// It is dropped when there is no context, the viewport is empty, or the texture belongs to another
// device or is the current target itself, which GL cannot read while drawing into it.
void GraphicsDevice::DrawQuad(const QuadVertex vertices[4], GpuTexture* texture) {
    if (m_context == nullptr || m_viewport.width <= 0 || m_viewport.height <= 0) return;
    GpuTexture* source = texture != nullptr ? texture : m_white.get();
    if (source->m_device != this || source == m_target) return;
    for (GpuTexture* used : {source, m_levelMaskOn ? m_levelMask.levels : nullptr,
                             m_levelMaskOn ? m_levelMask.table : nullptr}) {
        // Pairs with the release in Unlock: when the mark is seen, so are the bytes written before
        // it.
        if (used == nullptr || !used->m_dirty.load(std::memory_order_acquire)) continue;
        // Quads already recorded show the old pixels, as they would have on Direct3D.
        if (Records(used)) Flush();
        UploadTexture(*used);
    }
    // Without a mask the fields keep their defaults, so the comparison further down works for both
    // kinds of quad.
    Command masked;
    if (m_levelMaskOn) {
        // The shader looks up the level in the table and then: 2 takes that value off the level, 1
        // adds it up to the picture's own alpha, 3 adds it up to 255. With level 200, table value
        // 60 and own alpha 220 the results are 140, 220 and 255.
        masked.maskMode = !m_levelMask.appear ? 2 : (m_levelMask.opaque ? 3 : 1);
        masked.maskWidth = m_levelMask.width;
        masked.maskHeight = m_levelMask.height;
        masked.maskLevels = m_levelMask.levels;
        masked.maskTable = m_levelMask.table;
        masked.levelsSerial = m_levelMask.levels->m_serial;
        masked.levelsStamp = m_levelMask.levels->m_stamp;
        masked.tableSerial = m_levelMask.table->m_serial;
        masked.tableStamp = m_levelMask.table->m_stamp;
    }
    // Drawing over pixels that the frame did not clear first makes a picture that depends on the
    // frames before: such a frame is never taken for the same.
    if (m_target != nullptr && !ClearedThisFrame(m_target->m_serial)) m_frameRepeatable = false;
    // A source that this frame draws anew gets a new stamp each time, which would make equal
    // frames look different. It is recorded as 0 instead, and the steps that draw the source,
    // compared as well, tell whether its picture changed.
    const uint64_t stamp = ClearedThisFrame(source->m_serial) ? 0 : source->m_stamp;
    // A render target has no alpha (it reads as opaque): drawn with opaque corners under alpha
    // blending it replaces what is under it, which GL does without blending (the game picture's copy
    // to the window, every frame).
    int blendMode = m_blendMode;
    if (blendMode == 0 && source->m_framebuffer != 0 &&
        std::all_of(vertices, vertices + 4, [](const QuadVertex& v) { return (v.diffuse >> 24) == 0xFF; }))
        blendMode = kBlendReplace;
    // The world matrix acts on the corner first, then view, then projection.
    const glm::mat4 transform = m_viewProjection * m_world;
    const bool toTexture = m_target != nullptr;
    // Direct3D 9 has pixel centres at whole coordinates and GL at halves, so the quad moves half a
    // pixel right and down. Clip space is 2 wide, so half a pixel of 640 is 1/640. The factor w
    // below makes up for the later division by w.
    const float halfPixelX = 1.0f / static_cast<float>(m_viewport.width);
    const float halfPixelY = 1.0f / static_cast<float>(m_viewport.height);
    for (int i = 0; i < 4; ++i) {
        const QuadVertex& in = vertices[i];
        glm::vec4 clip = transform * glm::vec4(in.x, in.y, in.z, 1.0f);
        clip.x += halfPixelX * clip.w;
        clip.y -= halfPixelY * clip.w;
        // Texture targets store their top row first, while GL's clip space points up. The flip
        // also reverses the winding, which ExecuteDraw answers with the other front face.
        if (toTexture) clip.y = -clip.y;
        m_vertices.push_back(GpuVertex{clip.x, clip.y, clip.z, clip.w, in.diffuse, in.u, in.v});
    }
    ++m_stats.quads;
    // Either this is the frame's first step or the Flush above emptied the list; in both cases the
    // steps must begin by naming their target.
    if (m_commands.empty()) {
        RecordTarget();
    } else {
        Command& last = m_commands.back();
        // A quad joins the last step when all its state is the same; joining an earlier one would
        // change the order of blending. Comparing addresses is enough here, since ForgetTexture
        // flushes the steps of a texture before it goes.
        if (last.kind == Command::Kind::Draw && last.texture == source && last.stamp == stamp &&
            last.filter == m_filter && last.blendMode == blendMode && last.cull == m_cull &&
            SameViewport(last.viewport, m_viewport) && last.maskMode == masked.maskMode &&
            last.maskWidth == masked.maskWidth && last.maskHeight == masked.maskHeight &&
            last.maskLevels == masked.maskLevels && last.maskTable == masked.maskTable &&
            last.levelsStamp == masked.levelsStamp && last.tableStamp == masked.tableStamp) {
            ++last.quadCount;
            return;
        }
    }
    Command command = masked;
    command.kind = Command::Kind::Draw;
    command.cull = m_cull;
    command.filter = m_filter;
    command.blendMode = blendMode;
    command.viewport = m_viewport;
    // The four corners were added above, so the quad's number is one less than the count.
    command.firstQuad = static_cast<uint32_t>(m_vertices.size() / 4 - 1);
    command.quadCount = 1;
    command.texture = source;
    command.serial = source->m_serial;
    command.stamp = stamp;
    m_commands.push_back(command);
}

// The indices follow the same pattern for any frame, so the buffer is filled once and made again
// only to grow, at least to double. The vertex array must be bound, as it stores the index
// buffer's binding.
void GraphicsDevice::EnsureIndices(uint32_t quads) {
    if (quads <= m_indexQuads) return;
    const uint32_t count = std::max(quads, m_indexQuads * 2);
    std::vector<uint32_t> indices;
    indices.reserve(static_cast<size_t>(count) * 6);
    // The strip top-right, bottom-right, top-left, bottom-left as two triangles of the same winding.
    for (uint32_t q = 0; q < count; ++q) {
        const uint32_t b = q * 4;
        // The second quad (b = 4) gives 4, 5, 6 and 6, 5, 7.
        for (uint32_t i : {b, b + 1, b + 2, b + 2, b + 1, b + 3}) indices.push_back(i);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    m_indexQuads = count;
}

// Runs the recorded steps but leaves them in the lists: Present keeps them to compare with the
// next frame, and Flush empties them itself.
void GraphicsDevice::Submit() {
    if (m_context == nullptr || m_commands.empty()) return;
    glUseProgram(m_program);
    m_glProgram = m_program;
    glBindVertexArray(m_vertexArray);
    if (!m_vertices.empty()) {
        EnsureIndices(static_cast<uint32_t>(m_vertices.size() / 4));
        const size_t bytes = m_vertices.size() * sizeof(GpuVertex);
        glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
        // Doubling keeps the storage from growing a little at each larger frame.
        if (bytes > m_vertexBufferBytes) m_vertexBufferBytes = std::max(bytes, m_vertexBufferBytes * 2);
        // Orphaning the buffer lets the driver keep drawing the previous submission from the old storage.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertexBufferBytes), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m_vertices.data());
    }
    // Plans exist only while Present submits, so a Flush draws all its steps.
    if (m_plans.empty()) {
        ExecuteSteps(0, m_commands.size(), nullptr);
        return;
    }
    // A segment runs from one target step up to the next.
    for (size_t segment = 0; segment < m_segmentStarts.size(); ++segment) {
        const size_t end =
            segment + 1 < m_segmentStarts.size() ? m_segmentStarts[segment + 1] : m_commands.size();
        ExecuteSegment(m_segmentStarts[segment], end, m_plans[segment]);
    }
}

// Runs the steps from `begin` up to but not including `end`. With a scissor, what they change
// stays within that rectangle of the texture target.
void GraphicsDevice::ExecuteSteps(size_t begin, size_t end, const Box* scissor) {
    for (size_t i = begin; i < end; ++i) {
        const Command& command = m_commands[i];
        switch (command.kind) {
            case Command::Kind::Target:
                BindTarget(command.texture);
                // Switched on here for the draws that follow; a clear narrows the scissor for
                // itself and then puts this one back.
                if (scissor != nullptr) {
                    glEnable(GL_SCISSOR_TEST);
                    glScissor(scissor->x0, scissor->y0, scissor->x1 - scissor->x0, scissor->y1 - scissor->y0);
                }
                continue;
            case Command::Kind::Clear:
                ExecuteClear(command, scissor);
                break;
            case Command::Kind::Draw:
                ExecuteDraw(command);
                break;
        }
        // Clears and draws change the target's pixels, so it gets a new stamp; the target step
        // leaves the loop body earlier. The numbers come from one rising counter, so an old stamp
        // does not come back.
        if (m_glTarget != nullptr) m_glTarget->m_stamp = ++m_lastNumber;
    }
    if (scissor != nullptr) glDisable(GL_SCISSOR_TEST);
}

void GraphicsDevice::ExecuteSegment(size_t begin, size_t end, const SegmentPlan& plan) {
    switch (plan.mode) {
        case SegmentPlan::Mode::Whole:
            ExecuteSteps(begin, end, nullptr);
            if (m_glTarget != nullptr)
                m_stats.targetPixels += static_cast<uint64_t>(m_glTarget->Width()) * m_glTarget->Height();
            return;
        // The target keeps its pixels and its stamp. Nothing has to be bound, because the next
        // segment begins with its own target step.
        case SegmentPlan::Mode::Keep:
            ++m_stats.targetsKept;
            return;
        case SegmentPlan::Mode::Boxes:
            break;
    }
    ++m_stats.targetsPartial;
    // Each rectangle goes through all the segment's steps, clear included, so its pixels are built
    // up from nothing as in a whole drawing.
    for (uint32_t i = 0; i < plan.boxCount; ++i) {
        ExecuteSteps(begin, end, &m_boxes[plan.firstBox + i]);
        m_stats.targetPixels += static_cast<uint64_t>(m_boxes[plan.firstBox + i].Area());
    }
    // The check draws the target once more as a whole and counts a mismatch when any byte differs
    // from the drawing in parts.
    if (!m_partialRedrawCheck) return;
    ReadBoundTarget(&m_checkPixels);
    ExecuteSteps(begin, end, nullptr);
    ReadBoundTarget(&m_checkWhole);
    if (m_checkPixels != m_checkWhole) ++m_stats.partialMismatches;
}

bool GraphicsDevice::ReadBoundTarget(std::vector<uint8_t>* pixels) {
    if (m_glTarget == nullptr) return false;
    pixels->resize(static_cast<size_t>(m_glTarget->Width()) * m_glTarget->Height() * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_glTarget->m_framebuffer);
    glReadPixels(0, 0, m_glTarget->Width(), m_glTarget->Height(), GL_BGRA, GL_UNSIGNED_BYTE, pixels->data());
    return true;
}

// Compares the recorded frame with the last one, target by target. When m_plans is left empty,
// Submit draws everything; otherwise it has one plan for each segment.
void GraphicsDevice::PlanSegments() {
    m_plans.clear();
    m_boxes.clear();
    m_changedTargets.clear();
    // After a Flush a part of the frame is gone from the lists, and a frame that drew over old
    // pixels does not depend on its steps alone, so neither can be planned.
    if (!m_partialRedraw || !m_lastFrameValid || m_frameSubmitted || !m_frameRepeatable) return;
    const auto segmentStarts = [](const std::vector<Command>& commands, std::vector<size_t>* starts) {
        starts->clear();
        for (size_t i = 0; i < commands.size(); ++i)
            if (commands[i].kind == Command::Kind::Target) starts->push_back(i);
    };
    segmentStarts(m_commands, &m_segmentStarts);
    segmentStarts(m_lastCommands, &m_lastSegmentStarts);
    // Only a frame of the same targets in the same order as the last is compared.
    const size_t count = m_segmentStarts.size();
    if (count == 0 || count != m_lastSegmentStarts.size() || m_segmentStarts[0] != 0 ||
        m_lastSegmentStarts[0] != 0)
        return;
    for (size_t i = 0; i < count; ++i)
        if (m_commands[m_segmentStarts[i]].serial != m_lastCommands[m_lastSegmentStarts[i]].serial) return;
    // For each quad, the step it belongs to, so that SameQuad and QuadBox find its state. A
    // target, a clear and a draw of quads 0 to 2 give 2, 2, 2.
    m_quadCommands.assign(m_vertices.size() / 4, 0);
    for (uint32_t i = 0; i < m_commands.size(); ++i)
        for (uint32_t q = 0; q < m_commands[i].quadCount; ++q)
            m_quadCommands[m_commands[i].firstQuad + q] = i;
    m_lastQuadCommands.assign(m_lastVertices.size() / 4, 0);
    for (uint32_t i = 0; i < m_lastCommands.size(); ++i)
        for (uint32_t q = 0; q < m_lastCommands[i].quadCount; ++q)
            m_lastQuadCommands[m_lastCommands[i].firstQuad + q] = i;

    m_plans.resize(count);
    bool partial = false;
    for (size_t i = 0; i < count; ++i) {
        const size_t end = i + 1 < count ? m_segmentStarts[i + 1] : m_commands.size();
        const size_t lastEnd = i + 1 < count ? m_lastSegmentStarts[i + 1] : m_lastCommands.size();
        const Command& target = m_commands[m_segmentStarts[i]];
        SegmentPlan& plan = m_plans[i];
        // The window's picture is gone once it is shown: it is always drawn whole.
        if (target.texture == nullptr) continue;
        // A plan that fails may have added rectangles already; the list is cut back to this size
        // and the target is drawn whole.
        const size_t boxes = m_boxes.size();
        if (!PlanTarget(&plan, m_segmentStarts[i], end, m_lastSegmentStarts[i], lastEnd)) {
            plan = SegmentPlan();
            m_boxes.resize(boxes);
        }
        // Segments are planned in the order they are drawn. A later quad that shows this target
        // must count as changed, even if its own state and corners are the same.
        if (plan.mode != SegmentPlan::Mode::Keep) m_changedTargets.push_back(target.serial);
        if (plan.mode != SegmentPlan::Mode::Whole) partial = true;
    }
    if (partial) {
        ++m_stats.framesPartial;
    } else {
        m_plans.clear();
    }
}

// Returns false when the target has to be drawn whole. Otherwise the plan is to keep it or to
// redraw the rectangles added to m_boxes from firstBox on.
bool GraphicsDevice::PlanTarget(SegmentPlan* plan, size_t begin, size_t end, size_t lastBegin,
                                size_t lastEnd) {
    const Command& target = m_commands[begin];
    plan->firstBox = static_cast<uint32_t>(m_boxes.size());
    // A target drawn in two parts of the frame would need the rectangles of both in each.
    for (size_t start : m_segmentStarts)
        if (start != begin && m_commands[start].serial == target.serial) return false;
    // The target is cleared whole and then only drawn into, in both frames, with the same clear.
    if (end - begin < 2 || lastEnd - lastBegin < 2) return false;
    // A segment is expected as its target step, one clear, and then nothing but draws.
    const Command& clear = m_commands[begin + 1];
    const Command& lastClear = m_lastCommands[lastBegin + 1];
    if (clear.kind != Command::Kind::Clear || lastClear.kind != Command::Kind::Clear ||
        clear.color != lastClear.color || !(clear.viewport == lastClear.viewport) ||
        !CoversWhole(clear.viewport, target.texture->Width(), target.texture->Height()))
        return false;
    for (size_t i = begin + 2; i < end; ++i)
        if (m_commands[i].kind != Command::Kind::Draw) return false;
    for (size_t i = lastBegin + 2; i < lastEnd; ++i)
        if (m_lastCommands[i].kind != Command::Kind::Draw) return false;
    // It still holds the picture the last frame left in it.
    const auto kept = std::find_if(m_lastTargetStamps.begin(), m_lastTargetStamps.end(),
                                   [&](const auto& entry) { return entry.first == target.serial; });
    // Any clear, draw or upload since then would have given the texture another stamp, and what
    // lies outside the rectangles could not be relied on.
    if (kept == m_lastTargetStamps.end() || kept->second != target.texture->m_stamp) return false;

    // The quads of both frames: the same ones at the start and at the end, those between them changed.
    const auto quadRange = [](const std::vector<Command>& commands, size_t first, size_t last) {
        uint32_t from = 0;
        uint32_t to = 0;
        bool any = false;
        for (size_t i = first; i < last; ++i) {
            if (commands[i].quadCount == 0) continue;
            if (!any) from = commands[i].firstQuad;
            to = commands[i].firstQuad + commands[i].quadCount;
            any = true;
        }
        // Draw steps take their quads one after another, so one range from the first to past the
        // last covers them. Without quads it is empty, 0 to 0.
        return std::pair{from, to};
    };
    const auto [first, last] = quadRange(m_commands, begin + 2, end);
    const auto [lastFirst, lastLast] = quadRange(m_lastCommands, lastBegin + 2, lastEnd);
    // Quads A B C after A X C give a head of 1 and a tail of 1, which leaves B and X as the
    // changed ones.
    uint32_t head = 0;
    while (first + head < last && lastFirst + head < lastLast && SameQuad(first + head, lastFirst + head))
        ++head;
    uint32_t tail = 0;
    // The head is counted in, so that no quad belongs to both ends: A A after A gives a head of 1,
    // a tail of 0, and one new quad.
    while (first + head + tail < last && lastFirst + head + tail < lastLast &&
           SameQuad(last - 1 - tail, lastLast - 1 - tail))
        ++tail;
    if (first + head + tail == last && lastFirst + head + tail == lastLast) {
        plan->mode = SegmentPlan::Mode::Keep;
        return true;
    }
    // Both frames' changed quads count: the new ones have to appear, and the old ones have to
    // vanish from the places they covered.
    for (uint32_t q = first + head; q < last - tail; ++q)
        AddBox(*plan, QuadBox(m_commands[m_quadCommands[q]], &m_vertices[static_cast<size_t>(q) * 4]));
    for (uint32_t q = lastFirst + head; q < lastLast - tail; ++q)
        AddBox(*plan,
               QuadBox(m_lastCommands[m_lastQuadCommands[q]], &m_lastVertices[static_cast<size_t>(q) * 4]));
    long long area = 0;
    for (size_t i = plan->firstBox; i < m_boxes.size(); ++i) area += m_boxes[i].Area();
    const long long whole = static_cast<long long>(target.texture->Width()) * target.texture->Height();
    // A target of 800 × 600 has 480000 pixels, so rectangles of more than 264000 in total make it
    // drawn whole.
    if (area * 100 > whole * kMostOfTarget) return false;
    plan->mode = SegmentPlan::Mode::Boxes;
    plan->boxCount = static_cast<uint32_t>(m_boxes.size() - plan->firstBox);
    return true;
}

// Needs the step lists made by PlanSegments. Textures are compared by serial and stamp, so the
// same texture with new pixels is a different quad.
bool GraphicsDevice::SameQuad(uint32_t quad, uint32_t lastQuad) const {
    const Command& a = m_commands[m_quadCommands[quad]];
    const Command& b = m_lastCommands[m_lastQuadCommands[lastQuad]];
    if (a.serial != b.serial || a.stamp != b.stamp || a.filter != b.filter || a.blendMode != b.blendMode ||
        a.cull != b.cull || !(a.viewport == b.viewport) || a.maskMode != b.maskMode ||
        a.maskWidth != b.maskWidth || a.maskHeight != b.maskHeight || a.levelsSerial != b.levelsSerial ||
        a.levelsStamp != b.levelsStamp || a.tableSerial != b.tableSerial || a.tableStamp != b.tableStamp)
        return false;
    // A texture drawn from a target that this frame draws anew shows new pixels.
    if (std::find(m_changedTargets.begin(), m_changedTargets.end(), a.serial) != m_changedTargets.end())
        return false;
    // The corners are stored after the transform, so a changed matrix shows up here.
    return std::equal(m_vertices.begin() + static_cast<ptrdiff_t>(quad) * 4,
                      m_vertices.begin() + static_cast<ptrdiff_t>(quad) * 4 + 4,
                      m_lastVertices.begin() + static_cast<ptrdiff_t>(lastQuad) * 4);
}

GraphicsDevice::Box GraphicsDevice::QuadBox(const Command& command, const GpuVertex* vertices) const {
    // The target's pixels the quad can touch: its corners through the viewport, widened by a pixel
    // for filtering and rounding, within the viewport (which clips what is drawn).
    const Viewport& viewport = command.viewport;
    // Steps without a scissor would draw within the viewport only, and pixels left of or above the
    // target do not exist.
    const Box limit{std::max(viewport.x, 0), std::max(viewport.y, 0), viewport.x + viewport.width,
                    viewport.y + viewport.height};
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const GpuVertex& v = vertices[i];
        // A corner behind the eye or not a number: the quad may reach anywhere in the viewport.
        if (!(v.w > 1e-6f) || !std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.w)) return limit;
        // Clip space runs from -1 to 1: in a viewport at 0 with width 200, x = -0.5 lands on pixel
        // 50. y needs no flip, as DrawQuad has flipped it for texture targets.
        const float x =
            static_cast<float>(viewport.x) + (v.x / v.w + 1.0f) * 0.5f * static_cast<float>(viewport.width);
        const float y =
            static_cast<float>(viewport.y) + (v.y / v.w + 1.0f) * 0.5f * static_cast<float>(viewport.height);
        if (i == 0 || x < minX) minX = x;
        if (i == 0 || x > maxX) maxX = x;
        if (i == 0 || y < minY) minY = y;
        if (i == 0 || y > maxY) maxY = y;
    }
    const auto clampTo = [](float value, int low, int high) {
        // Clamped while still a float, because turning a float beyond the int range into an int is
        // undefined.
        return static_cast<int>(std::clamp(value, static_cast<float>(low), static_cast<float>(high)));
    };
    Box box;
    // Columns from 50 to 80.5 become 49 up to 82, the end not included.
    box.x0 = clampTo(std::floor(minX) - 1.0f, limit.x0, limit.x1);
    box.y0 = clampTo(std::floor(minY) - 1.0f, limit.y0, limit.y1);
    box.x1 = clampTo(std::ceil(maxX) + 1.0f, limit.x0, limit.x1);
    box.y1 = clampTo(std::ceil(maxY) + 1.0f, limit.y0, limit.y1);
    return box;
}

// Adds a rectangle to the plan being made, which owns the list from firstBox to its end; those
// before belong to other targets. An empty one is ignored.
void GraphicsDevice::AddBox(const SegmentPlan& plan, Box box) {
    if (box.x1 <= box.x0 || box.y1 <= box.y0) return;
    const auto unite = [](const Box& a, const Box& b) {
        return Box{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    };
    // On the same rows, a rectangle that ends at 100 takes in one that starts at 108, but not one
    // at 109.
    const auto near = [](const Box& a, const Box& b) {
        return a.x0 <= b.x1 + kBoxMargin && b.x0 <= a.x1 + kBoxMargin && a.y0 <= b.y1 + kBoxMargin &&
               b.y0 <= a.y1 + kBoxMargin;
    };
    // A united rectangle can come close to others, so it is tested again. Each round removes one
    // from the list, so the loop ends.
    for (;;) {
        const auto first = m_boxes.begin() + plan.firstBox;
        auto other =
            std::find_if(first, m_boxes.end(), [&](const Box& existing) { return near(existing, box); });
        if (other == m_boxes.end() && m_boxes.size() - plan.firstBox >= kMaxBoxes) {
            // Too many: the one that grows least takes it in.
            other = std::min_element(first, m_boxes.end(), [&](const Box& a, const Box& b) {
                return unite(a, box).Area() - a.Area() < unite(b, box).Area() - b.Area();
            });
        }
        if (other == m_boxes.end()) break;
        box = unite(*other, box);
        m_boxes.erase(other);
    }
    m_boxes.push_back(box);
}

// The active unit goes back to 0, because m_glTexture mirrors that unit and the other binds rely
// on it. No filter is set: the mask shader fetches these textures texel by texel, which ignores
// it.
void GraphicsDevice::BindMaskTexture(unsigned unit, GpuTexture* texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture->m_id);
    glActiveTexture(GL_TEXTURE0);
    ++m_stats.textureBinds;
}

void GraphicsDevice::ApplyProgram(const Command& command) {
    const unsigned program = command.maskMode != 0 ? m_maskProgram : m_program;
    if (program != m_glProgram) {
        glUseProgram(program);
        m_glProgram = program;
    }
    // The uniforms below belong to the mask program, which is in use by now.
    if (command.maskMode == 0) return;
    BindMaskTexture(1, command.maskLevels);
    BindMaskTexture(2, command.maskTable);
    glUniform2i(m_maskAreaUniform, command.maskWidth, command.maskHeight);
    glUniform1i(m_maskModeUniform, command.maskMode);
}

void GraphicsDevice::ExecuteDraw(const Command& command) {
    ApplyProgram(command);
    ApplyViewport(command.viewport);
    ApplyBlend(command.blendMode);
    // The mirrored value is 0, 1 or, when unknown, -1, which differs from both.
    if (static_cast<int>(command.cull) != m_glCull) {
        if (command.cull) {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        } else {
            glDisable(GL_CULL_FACE);
        }
        m_glCull = command.cull;
    }
    // Direct3D's front faces run clockwise. The y flip for texture targets turns them round, so
    // there the other direction counts as front, and culling hides the same quads on both.
    const int frontFace = m_glTarget != nullptr ? GL_CCW : GL_CW;
    if (frontFace != m_glFrontFace) {
        glFrontFace(frontFace);
        m_glFrontFace = frontFace;
    }
    GpuTexture& texture = *command.texture;
    if (texture.m_id != m_glTexture) {
        glBindTexture(GL_TEXTURE_2D, texture.m_id);
        m_glTexture = texture.m_id;
        ++m_stats.textureBinds;
    }
    const int filter = command.filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    // GL keeps the filter with each texture, so the texture and not the device remembers it.
    if (texture.m_filter != filter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        texture.m_filter = filter;
    }
    // The last argument is an offset in bytes: quad 3 starts at index 18, byte 72.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(command.firstQuad) * 6 * sizeof(uint32_t)));
    ++m_stats.drawCalls;
}

// Draws the recorded steps now and empties the lists. The frame is no longer whole in them, so
// Present will neither compare it nor use it to measure the next one.
void GraphicsDevice::Flush() {
    if (m_context == nullptr || m_commands.empty()) return;
    Submit();
    m_commands.clear();
    m_vertices.clear();
    m_frameSubmitted = true;
}

// Waits until GL has carried out everything sent to it.
void GraphicsDevice::Finish() {
    if (m_context == nullptr) return;
    Flush();
    glFinish();
}

// Ends the frame. When it is the same as the last one, nothing is drawn or swapped and the window
// goes on showing the earlier picture; the saved lists and stamps still fit and stay.
bool GraphicsDevice::Present() {
    if (m_context == nullptr) return false;
    const bool unchanged = m_lastFrameValid && !m_frameSubmitted && m_frameRepeatable &&
                           m_commands == m_lastCommands && m_vertices == m_lastVertices;
    if (unchanged) {
        ++m_stats.framesUnchanged;
    } else {
        // The plans must be made before Submit, which reads them, and dropped after it, so that a
        // later Flush does not apply them to other steps.
        PlanSegments();
        Submit();
        m_plans.clear();
        SDL_GL_SwapWindow(m_window->Handle());
        ++m_stats.framesShown;
        // A frame that went out in parts, or that drew over earlier pixels, is no measure of the next.
        m_lastFrameValid = !m_frameSubmitted && m_frameRepeatable;
        // Taken after the steps have run, so these are the stamps of the finished pictures.
        // PlanTarget uses them to see whether something else changed a target in between.
        m_lastTargetStamps.clear();
        for (const Command& command : m_commands)
            if (command.kind == Command::Kind::Target && command.texture != nullptr)
                m_lastTargetStamps.emplace_back(command.serial, command.texture->m_stamp);
        // Swapping keeps the storage of both lists in use, so that frames of a steady size need no
        // new memory.
        m_commands.swap(m_lastCommands);
        m_vertices.swap(m_lastVertices);
    }
    m_commands.clear();
    m_vertices.clear();
    m_clearedTargets.clear();
    m_frameSubmitted = false;
    m_frameRepeatable = true;
    return true;
}

// Returns null when there is no context or a size is out of range, or when GL reports an error.
// Null `pixels` give transparent black, with or without a CPU copy.
std::unique_ptr<GpuTexture> GraphicsDevice::CreateTexture(int width, int height, const uint8_t* pixels,
                                                          bool keepCpuCopy) {
    if (m_context == nullptr || width <= 0 || height <= 0) return nullptr;
    if (width > m_maxTextureSize || height > m_maxTextureSize) return nullptr;
    std::unique_ptr<GpuTexture> texture(new GpuTexture(this, width, height));
    // The serial stays with the texture for life; the stamp is replaced whenever its pixels
    // change.
    texture->m_serial = ++m_lastNumber;
    texture->m_stamp = ++m_lastNumber;
    // Known to the device from the start, so that dropping it on a failure deletes its GL name.
    m_textures.push_back(texture.get());
    ClearGlErrors();
    glGenTextures(1, &texture->m_id);
    glBindTexture(GL_TEXTURE_2D, texture->m_id);
    m_glTexture = texture->m_id;
    // Source cells past an edge continue from the opposite edge, as Direct3D's default addressing
    // gives them (the effects scroll pictures by such offsets).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The texture has one level only. Without this limit GL would expect smaller ones if a mipmap
    // filter were set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    texture->m_filter = GL_NEAREST;
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    if (keepCpuCopy) {
        texture->m_cpuCopy.assign(bytes, 0);
        if (pixels != nullptr) std::memcpy(texture->m_cpuCopy.data(), pixels, bytes);
        // With a copy the upload reads from it, so the zeros also serve when no pixels were given.
        pixels = texture->m_cpuCopy.data();
    }
    std::vector<uint8_t> blank;
    // glTexImage2D with a null pointer would leave the contents undefined.
    if (pixels == nullptr) {
        blank.assign(bytes, 0);
        pixels = blank.data();
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    // Returning drops the texture, whose destructor has ForgetTexture delete the GL name and take
    // it off the list.
    if (glGetError() != GL_NO_ERROR) return nullptr;
    ++texture->m_uploads;
    ++m_stats.uploads;
    return texture;
}

// Builds on CreateTexture, which leaves the new texture bound, so the calls below act on it. Its
// storage is then replaced by one without alpha.
std::unique_ptr<GpuTexture> GraphicsDevice::CreateRenderTarget(int width, int height) {
    std::unique_ptr<GpuTexture> texture = CreateTexture(width, height, nullptr, false);
    if (texture == nullptr) return nullptr;
    // The game picture is drawn scaled to the window: its edges must not take in the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Direct3D's X8R8G8B8: no alpha is stored, and it reads as opaque.
    ClearGlErrors();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    if (glGetError() != GL_NO_ERROR) return nullptr;
    glGenFramebuffers(1, &texture->m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, texture->m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->m_id, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // The new storage has undefined contents, so it starts out black.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The framebuffer was bound past the mirrored state; this puts back the one the steps use.
    BindTarget(m_glTarget);
    if (!complete) return nullptr;
    return texture;
}

// Submits what is recorded first, so that the pixels include it. Rows come out from the top, as
// texture targets store them.
bool GraphicsDevice::ReadRenderTarget(GpuTexture& target, std::vector<uint8_t>* pixels) {
    if (m_context == nullptr || target.m_device != this || target.m_framebuffer == 0) return false;
    Flush();
    pixels->resize(static_cast<size_t>(target.Width()) * target.Height() * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.m_framebuffer);
    glReadPixels(0, 0, target.Width(), target.Height(), GL_BGRA, GL_UNSIGNED_BYTE, pixels->data());
    BindTarget(m_glTarget);
    // The target stores no alpha, so the fourth byte is set to opaque here.
    for (size_t i = 3; i < pixels->size(); i += 4) (*pixels)[i] = 0xFF;
    return true;
}

// Meant for use before Present: after a swap the contents of the back buffer are undefined.
bool GraphicsDevice::ReadBackBuffer(std::vector<uint8_t>* pixels, int* width, int* height) {
    if (m_context == nullptr) return false;
    Flush();
    int w = 0;
    int h = 0;
    GetBackBufferSize(&w, &h);
    std::vector<uint8_t> bottomFirst(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, bottomFirst.data());
    BindTarget(m_glTarget);
    // The window is the one surface GL stores bottom row first.
    const size_t row = static_cast<size_t>(w) * 4;
    pixels->resize(bottomFirst.size());
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels->data() + static_cast<size_t>(y) * row,
                    bottomFirst.data() + static_cast<size_t>(h - 1 - y) * row, row);
    *width = w;
    *height = h;
    return true;
}

void GraphicsDevice::UploadTexture(GpuTexture& texture) {
    // The mark is taken off before the copy is read, so an Unlock during the upload sets it again
    // and leads to another upload. Without a CPU copy there is nothing to send.
    if (!texture.m_dirty.exchange(false, std::memory_order_acq_rel) || texture.m_cpuCopy.empty()) return;
    glBindTexture(GL_TEXTURE_2D, texture.m_id);
    m_glTexture = texture.m_id;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.Width(), texture.Height(), GL_BGRA, GL_UNSIGNED_BYTE,
                    texture.m_cpuCopy.data());
    // Quads that show this texture now differ from those of the last frame.
    texture.m_stamp = ++m_lastNumber;
    ++texture.m_uploads;
    ++m_stats.uploads;
}

// Gives B, G, R, A rows from the CPU copy when there is one, else from the GPU. Render targets are
// read from the GPU in any case, as drawing does not change their copy.
bool GraphicsDevice::ReadPixels(GpuTexture& texture, std::vector<uint8_t>* pixels) {
    if (m_context == nullptr || texture.m_device != this) return false;
    if (texture.m_framebuffer != 0) return ReadRenderTarget(texture, pixels);
    // The copy may hold changes not uploaded yet.
    if (!texture.m_cpuCopy.empty()) {
        // ReadTexture passes the copy itself as the destination, and then there is nothing to do.
        if (pixels != &texture.m_cpuCopy) *pixels = texture.m_cpuCopy;
        return true;
    }
    pixels->resize(static_cast<size_t>(texture.Width()) * texture.Height() * 4);
    glBindTexture(GL_TEXTURE_2D, texture.m_id);
    m_glTexture = texture.m_id;
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels->data());
    return true;
}

// Reads straight into the CPU copy, so a texture made without one has one from now on.
void GraphicsDevice::ReadTexture(GpuTexture& texture) {
    ReadPixels(texture, &texture.m_cpuCopy);
}

// Called by the texture's destructor, while its GL names still exist.
void GraphicsDevice::ForgetTexture(GpuTexture* texture) {
    // What was recorded with it is drawn while it still exists.
    if (Records(texture)) Flush();
    // Recording and GL may each still refer to the texture as their target; both go back to the
    // window.
    if (m_target == texture) SetRenderTarget(nullptr);
    if (m_glTarget == texture) BindTarget(nullptr);
    if (texture->m_framebuffer != 0) glDeleteFramebuffers(1, &texture->m_framebuffer);
    if (texture->m_id != 0) glDeleteTextures(1, &texture->m_id);
    // GL may give a deleted name to the next texture. With the old value left here, ExecuteDraw
    // would take that texture for bound already.
    if (m_glTexture == texture->m_id) m_glTexture = ~0u;
    m_textures.erase(std::find(m_textures.begin(), m_textures.end(), texture));
}

// A texture that outlived its device has a null m_device, and its GL name went with the context.
GpuTexture::~GpuTexture() {
    if (m_device != nullptr) m_device->ForgetTexture(this);
}

uint8_t* GpuTexture::Lock() {
    // A render target changes on the GPU, so its copy is read again each time.
    if (m_cpuCopy.empty() || m_framebuffer != 0) {
        // Without a device nothing can be read back, so an existing copy is the best there is, and
        // null the answer otherwise.
        if (m_device == nullptr) return m_cpuCopy.empty() ? nullptr : m_cpuCopy.data();
        m_device->ReadTexture(*this);
    }
    return m_cpuCopy.empty() ? nullptr : m_cpuCopy.data();
}

}  // namespace Platform
