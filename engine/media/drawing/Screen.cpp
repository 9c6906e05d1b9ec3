/*
 * Keeps a game-size render target and a textured quad that shows it on the back buffer. Create
 * makes both; in a frame BeginRender redirects drawing into the target, EndRender restores the
 * former one, and DrawToBackBuffer draws the quad where Place puts it. The target can be released
 * and made again alone, while the quad stays.
 */
#include "engine/media/drawing/Screen.h"

#include "engine/core/debug/Log.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/DrawingMessages.h"
#include "engine/media/drawing/Matrix.h"
#include "engine/platform/GpuTexture.h"
#include "engine/platform/GraphicsDevice.h"

namespace Drawing {

Screen::~Screen() {
    ReleaseRenderTarget();
    delete m_pQuad;
}

// A null device leaves the present picture and quad as they are; otherwise both are dropped before
// the new ones are made.
void Screen::Create(Platform::GraphicsDevice* device, int gameWidth, int gameHeight) {
    if (device == nullptr) return;
    ReleaseRenderTarget();
    delete m_pQuad;
    m_pQuad = nullptr;
    m_gameWidth = gameWidth;
    m_gameHeight = gameHeight;
    auto* quad = new Vertex();
    if (!quad->CreateBuffer()) {
        Debug::Log("%s", Messages::kScreenVertexFailed);
        delete quad;
        return;
    }
    quad->m_width = gameWidth;
    quad->m_height = gameHeight;
    quad->m_colorTopLeft = quad->m_colorBottomLeft = quad->m_colorTopRight = quad->m_colorBottomRight =
        0xFFFFFFFFu;
    quad->m_alpha = 255;
    // The texture corners give the order of the vertices: top right, bottom right, top left,
    // bottom left.
    quad->m_vertices[0].u = 1.0f;
    quad->m_vertices[0].v = 0.0f;
    quad->m_vertices[1].u = 1.0f;
    quad->m_vertices[1].v = 1.0f;
    quad->m_vertices[2].u = 0.0f;
    quad->m_vertices[2].v = 0.0f;
    quad->m_vertices[3].u = 0.0f;
    quad->m_vertices[3].v = 1.0f;
    quad->Update();
    m_pQuad = quad;
    CreateRenderTarget(device);
}

// Uses the game size stored by Create, so Create has to come first.
bool Screen::CreateRenderTarget(Platform::GraphicsDevice* device) {
    ReleaseRenderTarget();
    if (device == nullptr) return false;
    m_pRenderTarget = device->CreateRenderTarget(m_gameWidth, m_gameHeight);
    if (m_pRenderTarget == nullptr) {
        Debug::Log("%s", Messages::kRenderTargetFailed);
        return false;
    }
    return true;
}

// Also forgets a render in progress, so a later EndRender does nothing. The device's current
// target is not changed here.
void Screen::ReleaseRenderTarget() {
    m_pRenderTarget.reset();
    m_pSavedTarget = nullptr;
    m_rendering = false;
}

bool Screen::BeginRender(Platform::GraphicsDevice* device) {
    if (device == nullptr || m_pRenderTarget == nullptr) return false;
    // Calls must not nest: a second one would save the picture itself as the target to go back to.
    m_pSavedTarget = device->GetRenderTarget();
    m_rendering = true;
    device->SetRenderTarget(m_pRenderTarget.get());
    const uint32_t background =
        DirectXGraphics::instance != nullptr ? DirectXGraphics::instance->GetBackgroundColor() : 0xFF000000u;
    // The target is already switched here, so EndRender is needed even when the clear fails.
    return device->Clear(background | 0xFF000000u);
}

void Screen::EndRender(Platform::GraphicsDevice* device) {
    // The flag decides, not the saved pointer, so a null saved target is put back like any other.
    if (device == nullptr || !m_rendering) return;
    device->SetRenderTarget(m_pSavedTarget);
    m_pSavedTarget = nullptr;
    m_rendering = false;
}

// A 640×480 game on 1280×1024 gets scale 2: 1280×960 at (0, 32). On 1280×600 that height would not
// fit, so the scale becomes 600 / 480 = 1.25, which gives 800×600 at (240, 0) and an inverse of
// 0.8.
BackBufferPlacement Screen::Place(int backBufferWidth, int backBufferHeight, int gameWidth, int gameHeight) {
    const BackBufferPlacement oneToOne{0, 0, gameWidth, gameHeight, 1.0f, 1.0f};
    // A size of zero or below would divide by zero or give an empty picture, so it counts as
    // unknown.
    if (gameWidth <= 0 || gameHeight <= 0 || backBufferWidth <= 0 || backBufferHeight <= 0) return oneToOne;
    if (backBufferWidth == gameWidth && backBufferHeight == gameHeight) return oneToOne;
    // 32-bit factors and truncated sizes, so that the picture and the pointer agree to the pixel.
    float scale = static_cast<float>(backBufferWidth) / static_cast<float>(gameWidth);
    float inverse = static_cast<float>(gameWidth) / static_cast<float>(backBufferWidth);
    if (static_cast<int>(static_cast<float>(gameHeight) * scale) > backBufferHeight) {
        scale = static_cast<float>(backBufferHeight) / static_cast<float>(gameHeight);
        inverse = static_cast<float>(gameHeight) / static_cast<float>(backBufferHeight);
    }
    const int width = static_cast<int>(static_cast<float>(gameWidth) * scale);
    const int height = static_cast<int>(static_cast<float>(gameHeight) * scale);
    return BackBufferPlacement{
        (backBufferWidth - width) / 2, (backBufferHeight - height) / 2, width, height, scale, inverse};
}

// Samples the target as a texture, so EndRender has to come first. The world transform, filter and
// blend mode set here stay on the device afterwards.
void Screen::DrawToBackBuffer(Platform::GraphicsDevice* device) {
    if (device == nullptr || m_pQuad == nullptr || m_pRenderTarget == nullptr) return;
    // The window's real size: the window system may have given it another than the parameters ask.
    int backWidth = 0;
    int backHeight = 0;
    device->GetBackBufferSize(&backWidth, &backHeight);
    const BackBufferPlacement place = Place(backWidth, backHeight, m_gameWidth, m_gameHeight);
    // Set again at each draw, because the back buffer may have changed size since the last one.
    m_pQuad->m_width = place.width;
    m_pQuad->m_height = place.height;
    m_pQuad->Update();
    device->SetTransform(
        Platform::TransformKind::World,
        Matrix::Translation(static_cast<float>(place.x), static_cast<float>(place.y), 0.0f).Glm());
    // One to one every pixel samples its texel's centre, where the linear filter gives the texel
    // itself: the point filter gives the same picture for less work.
    const bool oneToOne = place.width == m_gameWidth && place.height == m_gameHeight;
    device->SetTextureFilter(oneToOne ? Platform::TextureFilter::Point : Platform::TextureFilter::Linear);
    device->SetBlendMode(0);
    device->DrawQuad(m_pQuad->m_vertices, m_pRenderTarget.get());
}

}  // namespace Drawing
