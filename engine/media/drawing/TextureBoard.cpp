/*
 * Implements a quad that pairs its own vertex data with a texture it may share with other boards.
 * The texture operations go through Attach, which asks the manager for a handle and turns a thrown
 * exception into a log line and false. CreateVertex has to succeed before texture coordinates can
 * be set or anything is drawn, and source rectangles need the texture as well. Draw combines the
 * stored position, scale and rotations into one matrix and passes it to the device with the
 * vertices.
 */
#include "engine/media/drawing/TextureBoard.h"

#include "engine/core/debug/Log.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/DrawingMessages.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/media/drawing/TextureException.h"
#include "engine/platform/GpuTexture.h"
#include "engine/platform/GraphicsDevice.h"

namespace Drawing {
namespace {

// Runs a manager lookup and turns its exception into a logged failure.
template <typename Lookup>
bool Attach(TextureHandle* slot, bool withPath, Lookup lookup) {
    if (TextureBoardManager::instance == nullptr) return false;
    // The slot is assigned only if the lookup returns, so a failure leaves the board's previous
    // texture attached. The exception arrives as a heap pointer, so this handler has to delete it
    // after logging.
    try {
        *slot = lookup(*TextureBoardManager::instance);
        return true;
    } catch (TextureException* e) {
        if (withPath)
            Debug::Log("%s(%s)\n", e->m_message.c_str(), e->m_path.c_str());
        else
            Debug::Log("%s\n", e->m_message.c_str());
        delete e;
        return false;
    }
}

}  // namespace

TextureBoard::TextureBoard() = default;

// Only the vertex is a raw owned pointer; the texture handle releases its share by itself.
TextureBoard::~TextureBoard() {
    delete m_pVertex;
}

// A second call logs and reports success but keeps the first size and colours. The vertex is
// stored in the board only once its buffer exists, so a failure leaves m_pVertex null, which the
// other methods test for.
bool TextureBoard::CreateVertex(int width, int height) {
    if (m_pVertex != nullptr) {
        Debug::Log("%s", Messages::kBoardExistsVertex);
        return true;
    }
    auto* vertex = new Vertex();
    if (!vertex->CreateBuffer()) {
        Debug::Log("%s", Messages::kBoardVertexFailed);
        delete vertex;
        return false;
    }
    vertex->m_width = width;
    vertex->m_height = height;
    // Opaque white corners and full alpha are the starting state, until SetCornerColors or a
    // direct write to the fields changes them.
    vertex->m_colorTopLeft = vertex->m_colorBottomLeft = vertex->m_colorTopRight =
        vertex->m_colorBottomRight = 0xFFFFFFFFu;
    vertex->m_alpha = 255;
    vertex->m_keepCornerAlpha = 0;
    m_pVertex = vertex;
    // Needs m_pVertex to be set already, as SetTexCoords writes through it unchecked. These values
    // show the whole texture upright.
    SetTexCoords(1, 0, 1, 1, 0, 0, 0, 1);
    m_pVertex->Update();
    return true;
}

bool TextureBoard::LoadTexture(const std::string& path) {
    // A board that already has a texture keeps it and reports success, whatever path is asked for.
    // SetupWithDiskImage, SetD3DTexture and CreateBlankTexture have no such test and replace the
    // handle.
    if (m_texture != nullptr) {
        Debug::Log("%s", Messages::kBoardExistsTexture);
        return true;
    }
    return Attach(&m_texture, true, [&](TextureBoardManager& m) { return m.GetTexture(path); });
}

bool TextureBoard::SetupWithDiskImage(int width, int height, const std::string& path) {
    if (!CreateVertex(width, height)) return false;
    return Attach(&m_texture, true, [&](TextureBoardManager& m) { return m.GetDiskTexture(path); });
}

bool TextureBoard::SetD3DTexture(Platform::GpuTexture* texture) {
    if (texture == nullptr) {
        Debug::Log("%s", Messages::kBoardNullTexture);
        return false;
    }
    return Attach(&m_texture, false,
                  [&](TextureBoardManager& m) { return m.GetTextureForD3DTexture(texture); });
}

bool TextureBoard::CreateBlankTexture(int width, int height) {
    if (width == 0 || height == 0) return false;
    return Attach(&m_texture, false,
                  [&](TextureBoardManager& m) { return m.CreateBlankTexture(width, height); });
}

bool TextureBoard::LoadScreenTexture(int withAlpha) {
    if (m_texture != nullptr) {
        Debug::Log("%s", Messages::kBoardExistsTexture);
        return true;
    }
    return Attach(&m_texture, true, [&](TextureBoardManager& m) { return m.CreateScreenTexture(withAlpha); });
}

// Factors apply from left to right: the centre moves to the origin, the quad is scaled and turned
// about X, Y and Z, then moved back and on to its position. Without the first translation it would
// turn about its top left corner. Halves are whole pixels, so a board 33 wide turns about x = 16.
Matrix TextureBoard::GetWorldTransform() const {
    const int halfWidth = GetWidth() / 2;
    const int halfHeight = GetHeight() / 2;
    return Matrix::Translation(static_cast<float>(-halfWidth), static_cast<float>(-halfHeight), 0.0f) *
           Matrix::Scaling(m_scale, m_scale, 0.0f) * Matrix::RotationX(m_rotationX) *
           Matrix::RotationY(m_rotationY) * Matrix::RotationZ(m_rotationZ) *
           Matrix::Translation(static_cast<float>(halfWidth), static_cast<float>(halfHeight), 0.0f) *
           Matrix::Translation(static_cast<float>(m_x), static_cast<float>(m_y), 0.0f);
}

void TextureBoard::Draw(const Matrix* parent) {
    Platform::GraphicsDevice* device = DirectXGraphics::CurrentDevice();
    if (device == nullptr || m_pVertex == nullptr) return;
    m_pVertex->Update();
    // The parent stands on the left, so it acts on the quad before the board's own scale,
    // rotations and position.
    const Matrix world = parent != nullptr ? *parent * GetWorldTransform() : GetWorldTransform();
    device->SetTransform(Platform::TransformKind::World, world.Glm());
    device->SetTextureFilter(Platform::TextureFilter::Point);
    device->SetBlendMode(m_blendMode);
    device->DrawQuad(m_pVertex->m_vertices, GetD3DTexture());
}

// Corners run top right, bottom right, top left, bottom left in an unflipped quad. The setters for
// source rectangles rely on this order.
void TextureBoard::SetTexCoords(float u0, float v0, float u1, float v1, float u2, float v2, float u3,
                                float v3) {
    Platform::QuadVertex* v = m_pVertex->m_vertices;
    v[0].u = u0;
    v[0].v = v0;
    v[1].u = u1;
    v[1].v = v1;
    v[2].u = u2;
    v[2].v = v2;
    v[3].u = u3;
    v[3].v = v3;
}

// Turns texels into fractions of the texture size, using the board's size as the cell size. A 32
// by 32 board on a 256 by 128 texture at (64, 32) gets left 0.25, top 0.25, right 0.375 and bottom
// 0.5. On false the outputs are not written, so callers must not use them.
bool TextureBoard::SourceCell(int x, int y, float* left, float* top, float* right, float* bottom) const {
    if (m_pVertex == nullptr || m_texture == nullptr) return false;
    const float tw = static_cast<float>(m_texture->m_width);
    const float th = static_cast<float>(m_texture->m_height);
    *left = x / tw;
    *top = y / th;
    // In float: a cell far down a tall sheet would overflow an int.
    *right = (static_cast<float>(x) + static_cast<float>(GetWidth())) / tw;
    *bottom = (static_cast<float>(y) + static_cast<float>(GetHeight())) / th;
    return true;
}

void TextureBoard::SetSourceRect(int x, int y) {
    float l, t, r, b;
    if (SourceCell(x, y, &l, &t, &r, &b)) SetTexCoords(r, t, r, b, l, t, l, b);
}

// Swaps top and bottom at each corner and leaves left and right as they are.
void TextureBoard::SetSourceRectFlippedVertically(int x, int y) {
    float l, t, r, b;
    if (SourceCell(x, y, &l, &t, &r, &b)) SetTexCoords(r, b, r, t, l, b, l, t);
}

void TextureBoard::SetSourceRectFlippedHorizontally(int x, int y) {
    float l, t, r, b;
    if (SourceCell(x, y, &l, &t, &r, &b)) SetTexCoords(l, t, l, b, r, t, r, b);
}

int TextureBoard::GetWidth() const {
    return m_pVertex != nullptr ? m_pVertex->m_width : 0;
}

int TextureBoard::GetHeight() const {
    return m_pVertex != nullptr ? m_pVertex->m_height : 0;
}

// Only stores the values; Update is left to the next Draw. Without a vertex the call does nothing.
void TextureBoard::SetCornerColors(uint32_t topLeft, uint32_t bottomLeft, uint32_t topRight,
                                   uint32_t bottomRight, int keepCornerAlpha) {
    if (m_pVertex == nullptr) return;
    m_pVertex->m_colorTopLeft = topLeft;
    m_pVertex->m_colorBottomLeft = bottomLeft;
    m_pVertex->m_colorTopRight = topRight;
    m_pVertex->m_colorBottomRight = bottomRight;
    m_pVertex->m_keepCornerAlpha = keepCornerAlpha;
}

Platform::GpuTexture* TextureBoard::GetD3DTexture() const {
    return m_texture != nullptr ? m_texture->m_pTexture.get() : nullptr;
}

}  // namespace Drawing
