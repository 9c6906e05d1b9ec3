/*
 * Opens a hidden window with a graphics object for each test and turns drawn boards into images
 * that tests can compare. A frame runs from BeginFrame through the Draw calls to EndFrame, which
 * reads the picture back; Render does all three steps. The free functions fill board textures and
 * compare pixels or whole pictures.
 */
#include "tests/support/DrawingFixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/media/drawing/Screen.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/platform/GpuTexture.h"
#include "engine/platform/GraphicsDevice.h"

namespace TestSupport {

// Each step needs the one before: the graphics object is initialized on the window. A failed
// ASSERT returns at once, leaving the later members unset. TearDown goes through the same objects
// in reverse.
void DrawingFixture::SetUp() {
    std::string error;
    ASSERT_TRUE(m_window.Create(
        {.titleUtf8 = "drawing", .clientWidth = m_gameWidth, .clientHeight = m_gameHeight, .visible = false},
        &error))
        << error;
    m_graphics = std::make_unique<Drawing::DirectXGraphics>();
    ASSERT_TRUE(m_graphics->Initialize(&m_window, m_gameWidth, m_gameHeight));
    m_manager = std::make_unique<Drawing::TextureBoardManager>();
    m_camera.SetupFixed(m_gameWidth, m_gameHeight);
}

void DrawingFixture::TearDown() {
    m_manager.reset();
    m_graphics.reset();
    m_window.Destroy();
}

void DrawingFixture::BeginFrame(uint32_t background) {
    // Set ahead of BeginRender, since the picture starts out cleared to this colour.
    m_graphics->m_backgroundColor = background;
    ASSERT_TRUE(m_graphics->m_pScreen->BeginRender(Device()));
    m_camera.Apply(Device());
}

Platform::Image DrawingFixture::EndFrame() {
    m_graphics->m_pScreen->EndRender(Device());
    return Picture();
}

Platform::Image DrawingFixture::Picture() {
    Platform::Image image;
    // EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns an image.
    EXPECT_TRUE(m_graphics->CaptureScreenImage(&image));
    return image;
}

Platform::Image DrawingFixture::Render(std::initializer_list<Drawing::TextureBoard*> boards,
                                       uint32_t background) {
    BeginFrame(background);
    for (Drawing::TextureBoard* board : boards) board->Draw();
    return EndFrame();
}

std::string DrawingFixture::WriteImage(const std::string& name, const Platform::Image& image) {
    const std::filesystem::path path = m_temp.Write(name, image.EncodePng());
    return path.string();
}

::testing::AssertionResult RgbNear(uint32_t actual, uint32_t expected, int tolerance) {
    // Shifts 0, 8 and 16 pick blue, green and red; the alpha at 24 is never compared. With
    // tolerance 2, 0xFF806040 matches 0xFF826040, but 0xFF836040 fails on red.
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            char text[96];
            std::snprintf(text, sizeof text, "pixel %08X, expected %08X (±%d)", actual, expected, tolerance);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

void FillBoard(Drawing::TextureBoard* board, uint32_t argb) {
    Platform::GpuTexture* texture = board->GetD3DTexture();
    auto* pixels = reinterpret_cast<uint32_t*>(texture->Lock());
    ASSERT_NE(pixels, nullptr);
    // Treats the texture as Width * Height packed 32-bit pixels with no gap between rows.
    std::fill(pixels, pixels + texture->Width() * texture->Height(), argb);
    texture->Unlock();
}

bool SamePicture(const Platform::Image& a, const Platform::Image& b) {
    // The size comparisons come first so that memcmp never reads past the shorter picture.
    return a.Width() == b.Width() && a.Height() == b.Height() && a.ByteSize() == b.ByteSize() &&
           std::memcmp(a.Data(), b.Data(), a.ByteSize()) == 0;
}

}  // namespace TestSupport
