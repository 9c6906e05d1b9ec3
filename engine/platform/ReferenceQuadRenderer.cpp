/*
 * Draws textured quads one by one into an off-screen texture with a small shader program. Create
 * builds the program, the vertex layout and the target, and must succeed first, because AddQuad
 * divides by the size it stores. AddQuad turns an image into one texture and six vertices held in
 * memory; DrawFrame uploads those vertices if they changed, then draws the quads in the order they
 * were added. One index names the same quad in the texture, alpha and additive lists.
 */
#include "engine/platform/ReferenceQuadRenderer.h"

#include <epoxy/gl.h>

#include "engine/platform/Image.h"
#include "engine/platform/ShaderProgram.h"

namespace Platform {
namespace {

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
out vec2 v_uv;
void main() { gl_Position = vec4(a_position, 0.0, 1.0); v_uv = a_uv; }
)";
const char* const kFragment = R"(#version 330 core
uniform sampler2D u_texture;
uniform float u_alpha;
in vec2 v_uv;
out vec4 o_color;
void main() { o_color = texture(u_texture, v_uv) * vec4(1.0, 1.0, 1.0, u_alpha); }
)";

}  // namespace

ReferenceQuadRenderer::~ReferenceQuadRenderer() {
    // With no program, Create made no other GL object, so an instance that was never set up is
    // destroyed without a GL call.
    if (m_program == 0) return;
    glDeleteTextures(static_cast<GLsizei>(m_textures.size()), m_textures.data());
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteTextures(1, &m_target);
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteVertexArrays(1, &m_vertexArray);
    glDeleteProgram(m_program);
}

bool ReferenceQuadRenderer::Create(int targetWidth, int targetHeight) {
    m_width = targetWidth;
    m_height = targetHeight;
    m_program = BuildShaderProgram(kVertex, kFragment, nullptr);
    if (m_program == 0) return false;
    m_alphaLocation = glGetUniformLocation(m_program, "u_alpha");
    glGenVertexArrays(1, &m_vertexArray);
    glBindVertexArray(m_vertexArray);
    glGenBuffers(1, &m_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glEnableVertexAttribArray(0);
    // The pointer call records the buffer bound at that moment in the vertex array, so both must
    // already be bound. Each vertex is four floats: position, then uv.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glGenTextures(1, &m_target);
    glBindTexture(GL_TEXTURE_2D, m_target);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, targetWidth, targetHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 nullptr);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_target, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void ReferenceQuadRenderer::AddQuad(const Image& image, int x, int y) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 image.Data());
    m_textures.push_back(texture);
    m_alphas.push_back(1.0f);
    m_additive.push_back(0);
    // Pixels become clip coordinates: in an 800 by 600 target, x 200 gives -0.5 and y 150 gives
    // 0.5. The y axis is flipped because pixel rows count downwards.
    auto nx = [&](int px) { return 2.0f * px / m_width - 1.0f; };
    auto ny = [&](int py) { return 1.0f - 2.0f * py / m_height; };
    const float l = nx(x), r = nx(x + image.Width()), t = ny(y), b = ny(y + image.Height());
    const float quad[6][4] = {{l, t, 0, 0}, {r, t, 1, 0}, {l, b, 0, 1},
                              {l, b, 0, 1}, {r, t, 1, 0}, {r, b, 1, 1}};
    for (const auto& v : quad) m_vertices.insert(m_vertices.end(), v, v + 4);
    // Makes the next DrawFrame upload the whole vertex list again. Alpha and blend changes need no
    // upload, as they are applied per draw.
    m_uploaded = false;
}

void ReferenceQuadRenderer::SetQuadAlpha(size_t quad, float alpha) {
    if (quad < m_alphas.size()) m_alphas[quad] = alpha;
}

void ReferenceQuadRenderer::SetQuadAdditive(size_t quad, bool additive) {
    if (quad < m_additive.size()) m_additive[quad] = additive ? 1 : 0;
}

void ReferenceQuadRenderer::DrawFrame() {
    glUseProgram(m_program);
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    if (!m_uploaded) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(float)),
                     m_vertices.data(), GL_STATIC_DRAW);
        m_uploaded = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, m_width, m_height);
    // The quads' triangles run clockwise, which GL's default winding treats as back faces, so
    // culling would drop them.
    glDisable(GL_CULL_FACE);
    // The mask also limits glClear, so it is opened before the clear.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    // Matches the blend function set above; it is then changed only where neighbouring quads
    // differ.
    char additive = 0;
    for (size_t i = 0; i < m_textures.size(); ++i) {
        if (m_additive[i] != additive) {
            additive = m_additive[i];
            glBlendFunc(GL_SRC_ALPHA, additive != 0 ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        }
        glBindTexture(GL_TEXTURE_2D, m_textures[i]);
        glUniform1f(m_alphaLocation, m_alphas[i]);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(i * 6), 6);
    }
}

void ReferenceQuadRenderer::Finish() {
    // Blocks until the GPU has completed the submitted work, so a time taken afterwards includes
    // it.
    glFinish();
}

}  // namespace Platform
