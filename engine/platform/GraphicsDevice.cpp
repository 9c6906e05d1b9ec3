#include "engine/platform/GraphicsDevice.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <glm/vec4.hpp>

#include "engine/platform/GpuTexture.h"
#include "engine/platform/ShaderProgram.h"
#include "engine/platform/Window.h"

namespace Platform {
namespace {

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

// Drops errors left by earlier calls so that the next check sees only its own.
void ClearGlErrors() {
    for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

bool SameViewport(const Viewport& a, const Viewport& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool CoversWhole(const Viewport& viewport, int width, int height) {
    return viewport.x <= 0 && viewport.y <= 0 && viewport.x + viewport.width >= width &&
           viewport.y + viewport.height >= height;
}

}  // namespace

GraphicsDevice::GraphicsDevice() = default;

GraphicsDevice::~GraphicsDevice() {
    Destroy();
}

bool GraphicsDevice::Create(Window& window, std::string* error) {
    Destroy();
    if (window.Handle() == nullptr) {
        if (error != nullptr) *error = "no window";
        return false;
    }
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
    m_window = &window;
    m_context = context;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_maxTextureSize);

    m_program = BuildShaderProgram(kVertexShader, kFragmentShader, error);
    if (m_program == 0) {
        Destroy();
        return false;
    }
    glUseProgram(m_program);
    glUniform1i(glGetUniformLocation(m_program, "u_texture"), 0);

    glGenVertexArrays(1, &m_vertexArray);
    glBindVertexArray(m_vertexArray);
    glGenBuffers(1, &m_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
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
    glEnable(GL_DEPTH_CLAMP);
    glEnable(GL_BLEND);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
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

void GraphicsDevice::Destroy() {
    if (m_context == nullptr) return;
    m_commands.clear();
    m_vertices.clear();
    m_lastCommands.clear();
    m_lastVertices.clear();
    m_lastFrameValid = false;
    m_clearedTargets.clear();
    m_white.reset();
    // Textures that outlive the device become empty shells; their GL names go with the context.
    for (GpuTexture* texture : m_textures) {
        texture->m_device = nullptr;
        texture->m_id = 0;
        texture->m_framebuffer = 0;
    }
    m_textures.clear();
    if (m_indexBuffer != 0) glDeleteBuffers(1, &m_indexBuffer);
    if (m_vertexBuffer != 0) glDeleteBuffers(1, &m_vertexBuffer);
    if (m_vertexArray != 0) glDeleteVertexArrays(1, &m_vertexArray);
    if (m_program != 0) glDeleteProgram(m_program);
    m_indexBuffer = m_vertexBuffer = m_vertexArray = m_program = 0;
    m_indexQuads = 0;
    m_vertexBufferBytes = 0;
    m_maxTextureSize = 0;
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

void GraphicsDevice::InvalidateState() {
    if (m_context == nullptr) return;
    m_glBlend = -1;
    m_glTexture = ~0u;
    m_glViewport = Viewport{-1, -1, -1, -1, 0.0f, 0.0f};
    m_glCull = -1;
    m_glFrontFace = -1;
    glUseProgram(m_program);
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    BindTarget(m_glTarget);
}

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
    command.serial = m_target != nullptr ? m_target->m_serial : 0;
    // A target nothing was drawn into needs no step of its own.
    if (!m_commands.empty() && m_commands.back().kind == Command::Kind::Target)
        m_commands.back() = command;
    else
        m_commands.push_back(command);
}

void GraphicsDevice::BindTarget(GpuTexture* target) {
    m_glTarget = target;
    glBindFramebuffer(GL_FRAMEBUFFER, target != nullptr ? target->m_framebuffer : 0);
    // The same viewport lies elsewhere in GL terms on the window (rows counted from the bottom).
    m_glViewport = Viewport{-1, -1, -1, -1, 0.0f, 0.0f};
}

void GraphicsDevice::SetViewport(const Viewport& viewport) {
    m_viewport = viewport;
}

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

void GraphicsDevice::SetBlendMode(int mode) {
    if (mode >= 0 && mode <= 3) m_blendMode = mode;
}

void GraphicsDevice::SetCullCounterClockwise(bool on) {
    m_cull = on;
}

void GraphicsDevice::ApplyBlend(int mode) {
    if (mode == m_glBlend) return;
    ++m_stats.blendChanges;
    switch (mode) {
        case 0:
            glBlendEquation(GL_FUNC_ADD);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case 1:
            glBlendEquation(GL_FUNC_ADD);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        case 2:
            glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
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
    if (m_target != nullptr && !ClearedThisFrame(m_target->m_serial)) {
        if (CoversWhole(m_viewport, m_target->Width(), m_target->Height()))
            m_clearedTargets.push_back(m_target->m_serial);
        else
            m_frameRepeatable = false;
    }
    return true;
}

void GraphicsDevice::ExecuteClear(const Command& command) {
    ApplyViewport(command.viewport);
    int y = command.viewport.y;
    if (m_glTarget == nullptr) {
        int width = 0;
        int height = 0;
        GetBackBufferSize(&width, &height);
        y = height - command.viewport.y - command.viewport.height;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(command.viewport.x, y, command.viewport.width, command.viewport.height);
    const uint32_t argb = command.color;
    glClearColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
                 ((argb >> 24) & 0xFF) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

bool GraphicsDevice::ClearedThisFrame(uint64_t serial) const {
    return std::find(m_clearedTargets.begin(), m_clearedTargets.end(), serial) != m_clearedTargets.end();
}

bool GraphicsDevice::Records(const GpuTexture* texture) const {
    for (const Command& command : m_commands)
        if (command.texture == texture) return true;
    return false;
}

void GraphicsDevice::DrawQuad(const QuadVertex vertices[4], GpuTexture* texture) {
    if (m_context == nullptr || m_viewport.width <= 0 || m_viewport.height <= 0) return;
    GpuTexture* source = texture != nullptr ? texture : m_white.get();
    if (source->m_device != this || source == m_target) return;
    if (source->m_dirty.load(std::memory_order_acquire)) {
        // Quads already recorded show the old pixels, as they would have on Direct3D.
        if (Records(source)) Flush();
        UploadTexture(*source);
    }
    // Drawing over pixels that the frame did not clear first makes a picture that depends on the
    // frames before: such a frame is never taken for the same.
    if (m_target != nullptr && !ClearedThisFrame(m_target->m_serial)) m_frameRepeatable = false;
    const uint64_t stamp = ClearedThisFrame(source->m_serial) ? 0 : source->m_stamp;
    const glm::mat4 transform = m_viewProjection * m_world;
    const bool toTexture = m_target != nullptr;
    const float halfPixelX = 1.0f / static_cast<float>(m_viewport.width);
    const float halfPixelY = 1.0f / static_cast<float>(m_viewport.height);
    for (int i = 0; i < 4; ++i) {
        const QuadVertex& in = vertices[i];
        glm::vec4 clip = transform * glm::vec4(in.x, in.y, in.z, 1.0f);
        clip.x += halfPixelX * clip.w;
        clip.y -= halfPixelY * clip.w;
        if (toTexture) clip.y = -clip.y;
        m_vertices.push_back(GpuVertex{clip.x, clip.y, clip.z, clip.w, in.diffuse, in.u, in.v});
    }
    ++m_stats.quads;
    if (m_commands.empty()) {
        RecordTarget();
    } else {
        Command& last = m_commands.back();
        if (last.kind == Command::Kind::Draw && last.texture == source && last.stamp == stamp &&
            last.filter == m_filter && last.blendMode == m_blendMode && last.cull == m_cull &&
            SameViewport(last.viewport, m_viewport)) {
            ++last.quadCount;
            return;
        }
    }
    Command command;
    command.kind = Command::Kind::Draw;
    command.cull = m_cull;
    command.filter = m_filter;
    command.blendMode = m_blendMode;
    command.viewport = m_viewport;
    command.firstQuad = static_cast<uint32_t>(m_vertices.size() / 4 - 1);
    command.quadCount = 1;
    command.texture = source;
    command.serial = source->m_serial;
    command.stamp = stamp;
    m_commands.push_back(command);
}

void GraphicsDevice::EnsureIndices(uint32_t quads) {
    if (quads <= m_indexQuads) return;
    const uint32_t count = std::max(quads, m_indexQuads * 2);
    std::vector<uint32_t> indices;
    indices.reserve(static_cast<size_t>(count) * 6);
    // The strip top-right, bottom-right, top-left, bottom-left as two triangles of the same winding.
    for (uint32_t q = 0; q < count; ++q) {
        const uint32_t b = q * 4;
        for (uint32_t i : {b, b + 1, b + 2, b + 2, b + 1, b + 3}) indices.push_back(i);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    m_indexQuads = count;
}

void GraphicsDevice::Submit() {
    if (m_context == nullptr || m_commands.empty()) return;
    glUseProgram(m_program);
    glBindVertexArray(m_vertexArray);
    if (!m_vertices.empty()) {
        EnsureIndices(static_cast<uint32_t>(m_vertices.size() / 4));
        const size_t bytes = m_vertices.size() * sizeof(GpuVertex);
        glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
        if (bytes > m_vertexBufferBytes) m_vertexBufferBytes = std::max(bytes, m_vertexBufferBytes * 2);
        // Orphaning the buffer lets the driver keep drawing the previous submission from the old storage.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertexBufferBytes), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m_vertices.data());
    }
    for (const Command& command : m_commands) {
        switch (command.kind) {
            case Command::Kind::Target:
                BindTarget(command.texture);
                continue;
            case Command::Kind::Clear:
                ExecuteClear(command);
                break;
            case Command::Kind::Draw:
                ExecuteDraw(command);
                break;
        }
        if (m_glTarget != nullptr) m_glTarget->m_stamp = ++m_lastNumber;
    }
}

void GraphicsDevice::ExecuteDraw(const Command& command) {
    ApplyViewport(command.viewport);
    ApplyBlend(command.blendMode);
    if (static_cast<int>(command.cull) != m_glCull) {
        if (command.cull) {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        } else {
            glDisable(GL_CULL_FACE);
        }
        m_glCull = command.cull;
    }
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
    if (texture.m_filter != filter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        texture.m_filter = filter;
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(command.firstQuad) * 6 * sizeof(uint32_t)));
    ++m_stats.drawCalls;
}

void GraphicsDevice::Flush() {
    if (m_context == nullptr || m_commands.empty()) return;
    Submit();
    m_commands.clear();
    m_vertices.clear();
    m_frameSubmitted = true;
}

void GraphicsDevice::Finish() {
    if (m_context == nullptr) return;
    Flush();
    glFinish();
}

bool GraphicsDevice::Present() {
    if (m_context == nullptr) return false;
    const bool unchanged = m_lastFrameValid && !m_frameSubmitted && m_frameRepeatable &&
                           m_commands == m_lastCommands && m_vertices == m_lastVertices;
    if (unchanged) {
        ++m_stats.framesUnchanged;
    } else {
        Submit();
        SDL_GL_SwapWindow(m_window->Handle());
        ++m_stats.framesShown;
        // A frame that went out in parts, or that drew over earlier pixels, is no measure of the next.
        m_lastFrameValid = !m_frameSubmitted && m_frameRepeatable;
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

std::unique_ptr<GpuTexture> GraphicsDevice::CreateTexture(int width, int height, const uint8_t* pixels,
                                                          bool keepCpuCopy) {
    if (m_context == nullptr || width <= 0 || height <= 0) return nullptr;
    if (width > m_maxTextureSize || height > m_maxTextureSize) return nullptr;
    std::unique_ptr<GpuTexture> texture(new GpuTexture(this, width, height));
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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    texture->m_filter = GL_NEAREST;
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    if (keepCpuCopy) {
        texture->m_cpuCopy.assign(bytes, 0);
        if (pixels != nullptr) std::memcpy(texture->m_cpuCopy.data(), pixels, bytes);
        pixels = texture->m_cpuCopy.data();
    }
    std::vector<uint8_t> blank;
    if (pixels == nullptr) {
        blank.assign(bytes, 0);
        pixels = blank.data();
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    if (glGetError() != GL_NO_ERROR) return nullptr;
    ++texture->m_uploads;
    ++m_stats.uploads;
    return texture;
}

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
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    BindTarget(m_glTarget);
    if (!complete) return nullptr;
    return texture;
}

bool GraphicsDevice::ReadRenderTarget(GpuTexture& target, std::vector<uint8_t>* pixels) {
    if (m_context == nullptr || target.m_device != this || target.m_framebuffer == 0) return false;
    Flush();
    pixels->resize(static_cast<size_t>(target.Width()) * target.Height() * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.m_framebuffer);
    glReadPixels(0, 0, target.Width(), target.Height(), GL_BGRA, GL_UNSIGNED_BYTE, pixels->data());
    BindTarget(m_glTarget);
    for (size_t i = 3; i < pixels->size(); i += 4) (*pixels)[i] = 0xFF;
    return true;
}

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
    if (!texture.m_dirty.exchange(false, std::memory_order_acq_rel) || texture.m_cpuCopy.empty()) return;
    glBindTexture(GL_TEXTURE_2D, texture.m_id);
    m_glTexture = texture.m_id;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.Width(), texture.Height(), GL_BGRA, GL_UNSIGNED_BYTE,
                    texture.m_cpuCopy.data());
    texture.m_stamp = ++m_lastNumber;
    ++texture.m_uploads;
    ++m_stats.uploads;
}

bool GraphicsDevice::ReadPixels(GpuTexture& texture, std::vector<uint8_t>* pixels) {
    if (m_context == nullptr || texture.m_device != this) return false;
    if (texture.m_framebuffer != 0) return ReadRenderTarget(texture, pixels);
    // The copy may hold changes not uploaded yet.
    if (!texture.m_cpuCopy.empty()) {
        if (pixels != &texture.m_cpuCopy) *pixels = texture.m_cpuCopy;
        return true;
    }
    pixels->resize(static_cast<size_t>(texture.Width()) * texture.Height() * 4);
    glBindTexture(GL_TEXTURE_2D, texture.m_id);
    m_glTexture = texture.m_id;
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels->data());
    return true;
}

void GraphicsDevice::ReadTexture(GpuTexture& texture) {
    ReadPixels(texture, &texture.m_cpuCopy);
}

void GraphicsDevice::ForgetTexture(GpuTexture* texture) {
    // What was recorded with it is drawn while it still exists.
    if (Records(texture)) Flush();
    if (m_target == texture) SetRenderTarget(nullptr);
    if (m_glTarget == texture) BindTarget(nullptr);
    if (texture->m_framebuffer != 0) glDeleteFramebuffers(1, &texture->m_framebuffer);
    if (texture->m_id != 0) glDeleteTextures(1, &texture->m_id);
    if (m_glTexture == texture->m_id) m_glTexture = ~0u;
    m_textures.erase(std::find(m_textures.begin(), m_textures.end(), texture));
}

GpuTexture::~GpuTexture() {
    if (m_device != nullptr) m_device->ForgetTexture(this);
}

uint8_t* GpuTexture::Lock() {
    // A render target changes on the GPU, so its copy is read again each time.
    if (m_cpuCopy.empty() || m_framebuffer != 0) {
        if (m_device == nullptr) return m_cpuCopy.empty() ? nullptr : m_cpuCopy.data();
        m_device->ReadTexture(*this);
    }
    return m_cpuCopy.empty() ? nullptr : m_cpuCopy.data();
}

}  // namespace Platform
