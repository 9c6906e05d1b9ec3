#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/media/drawing/Camera.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/platform/Image.h"
#include "engine/platform/Window.h"
#include "tests/support/TempDir.h"

namespace TestSupport {

// Opaque colours as the device packs them (0xAARRGGBB), for reading frames back.
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;

// A hidden window with the graphics object and the texture-board manager of a small game size, and
// frames drawn into the game picture and read back, for tests that look at real pixels.
class DrawingFixture : public ::testing::Test {
protected:
    explicit DrawingFixture(int gameWidth = 160, int gameHeight = 120)
        : m_gameWidth(gameWidth), m_gameHeight(gameHeight) {}

    void SetUp() override;
    void TearDown() override;

    // Starts drawing into the game picture, cleared to `background`, through the fixed camera.
    void BeginFrame(uint32_t background = 0xFF000000u);
    // Ends the frame and returns the picture, top row first.
    Platform::Image EndFrame();
    // Draws the boards (in order) in one frame and returns the picture.
    Platform::Image Render(std::initializer_list<Drawing::TextureBoard*> boards,
                           uint32_t background = 0xFF000000u);

    // The last drawn picture, read back.
    Platform::Image Picture();

    // Writes a PNG of the picture below the temporary folder and returns its engine path.
    std::string WriteImage(const std::string& name, const Platform::Image& image);

    Platform::GraphicsDevice* Device() const { return m_graphics->m_pDevice; }

    int m_gameWidth;
    int m_gameHeight;
    Platform::Window m_window;
    std::unique_ptr<Drawing::DirectXGraphics> m_graphics;
    std::unique_ptr<Drawing::TextureBoardManager> m_manager;
    Drawing::Camera m_camera;
    TempDir m_temp;
};

// An image filled by a function of the pixel position.
template <typename F>
Platform::Image MakeImage(int width, int height, F argbAt) {
    Platform::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.SetPixel(x, y, argbAt(x, y));
    return image;
}

// The colour channels of two ARGB values differ by at most `tolerance` each (alpha ignored).
::testing::AssertionResult RgbNear(uint32_t actual, uint32_t expected, int tolerance = 2);

// Fills the board's texture with one colour (through its CPU copy).
void FillBoard(Drawing::TextureBoard* board, uint32_t argb);

// True when both pictures have the same size and the same bytes.
bool SamePicture(const Platform::Image& a, const Platform::Image& b);

}  // namespace TestSupport
