// The game picture: clearing, presenting onto the back buffer, display modes and captures.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/media/drawing/DrawingMessages.h"
#include "engine/media/drawing/Screen.h"
#include "engine/platform/DisplayModes.h"
#include "engine/platform/GraphicsDevice.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Checks how the game picture is placed on a back buffer of another size, which display mode is
// picked, and what the picture holds after drawing, viewports, captures and resets. The two table
// tests call static functions and need no device. The GamePicture tests draw between BeginFrame
// and EndFrame, which hands the picture back as an image. To reach the window a test ends the
// picture first, applies a camera again and then draws to and reads the back buffer. The last test
// runs the same classes after a failed initialization.
TEST(ScreenPlacement, OneToOneAtTheGameSizeElseScaledAndCentred) {
    struct Case {
        const char* name;
        int backWidth, backHeight;
        Drawing::BackBufferPlacement expected;
    };
    // The scale is the smaller of the two size ratios, and the spare room is halved. For 1280 ×
    // 1024: 1280 / 1024 = 1.25, height 576 × 1.25 = 720, y = (1024 - 720) / 2 = 152. Fractions are
    // cut off: for 900 × 300 the width 533.33 becomes 533 and x = 183.5 becomes 183.
    const Case cases[] = {
        {"window of the game size", 1024, 576, {0, 0, 1024, 576, 1.0f, 1.0f}},
        {"size unknown", 0, 0, {0, 0, 1024, 576, 1.0f, 1.0f}},
        {"full screen 1920 × 1080", 1920, 1080, {0, 0, 1920, 1080, 1.875f, 1024.0f / 1920.0f}},
        {"full screen 1280 × 1024, narrower than the picture", 1280, 1024, {0, 152, 1280, 720, 1.25f, 0.8f}},
        {"full screen 1366 × 768", 1366, 768, {0, 0, 1366, 768, 1366.0f / 1024.0f, 1024.0f / 1366.0f}},
        // Scaled to the width the picture would be 1440 lines high: it is scaled to the height instead.
        {"full screen 2560 × 1080, wider than the picture",
         2560,
         1080,
         {320, 0, 1920, 1080, 1.875f, 0.5333333f}},
        {"window forced to 1100 × 700", 1100, 700, {0, 41, 1100, 618, 1100.0f / 1024.0f, 1024.0f / 1100.0f}},
        {"window forced to 801 × 600", 801, 600, {0, 75, 801, 450, 801.0f / 1024.0f, 1024.0f / 801.0f}},
        {"window forced smaller and wider, 900 × 300", 900, 300, {183, 0, 533, 300, 300.0f / 576.0f, 1.92f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Drawing::BackBufferPlacement p = Drawing::Screen::Place(c.backWidth, c.backHeight, 1024, 576);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
        EXPECT_EQ(p.width, c.expected.width);
        EXPECT_EQ(p.height, c.expected.height);
        // The ratios are rounded floats, so they are compared within a few units in the last
        // place; the placement above must match exactly.
        EXPECT_FLOAT_EQ(p.scale, c.expected.scale);
        EXPECT_FLOAT_EQ(p.inverse, c.expected.inverse);
    }
}

TEST(FullScreenMode, LastModeOfTheDesktopsSizeAndFormat) {
    using Mode = Platform::DisplayMode;
    const Mode desktop{1920, 1080, 1};
    struct Case {
        const char* name;
        Mode desktop;
        std::vector<Mode> modes;
        int expected;
    };
    // The expected value is an index into the list, or -1 for none. In the second case entries 0
    // and 2 have the right size but another format, which leaves 1. The two small desktops do list
    // their own mode and are high enough for 576 lines, so the width below 1024 alone rules them
    // out.
    const Case cases[] = {
        {"desktop mode listed twice: the last",
         desktop,
         {{1920, 1080, 1}, {1280, 720, 1}, {1920, 1080, 1}},
         2},
        {"other format does not count", desktop, {{1920, 1080, 2}, {1920, 1080, 1}, {1920, 1080, 2}}, 1},
        {"no mode listed", desktop, {}, -1},
        {"desktop smaller than the game", Mode{800, 600, 1}, {{800, 600, 1}}, -1},
        {"desktop narrower than the game", Mode{1000, 800, 1}, {{1000, 800, 1}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Drawing::DirectXGraphics::ChooseFullScreenMode(c.desktop, c.modes, 1024, 576), c.expected);
    }
}

class GamePicture : public TestSupport::DrawingFixture {
protected:
    GamePicture() : DrawingFixture(96, 64) {}
};

TEST_F(GamePicture, ClearUsesTheBackgroundColourWithoutItsAlpha) {
    // The colour goes in with alpha 0x00 and must come out with 0xFF and the other bytes
    // unchanged, in two opposite corners.
    BeginFrame(0x00336699u);
    const Platform::Image frame = EndFrame();
    EXPECT_EQ(frame.Pixel(0, 0), 0xFF336699u);
    EXPECT_EQ(frame.Pixel(95, 63), 0xFF336699u);
}

TEST_F(GamePicture, TranslucentDrawingLeavesThePictureOpaque) {
    Drawing::TextureBoard* board = m_manager->CreateBoard(10, 10, 0);
    // The last argument 1 keeps the corners' alpha of 0x40, so the board really is blended. With 0
    // the board's own alpha byte would take its place.
    board->SetCornerColors(0x40FFFFFFu, 0x40FFFFFFu, 0x40FFFFFFu, 0x40FFFFFFu, 1);
    const Platform::Image frame = Render({board});
    EXPECT_EQ(frame.Pixel(5, 5) >> 24, 0xFFu);
    auto capture = m_graphics->CaptureScreen(1);
    ASSERT_NE(capture, nullptr);
    // With four bytes a pixel and 96 pixels a row, the alpha of pixel (5, 5) is byte (5 × 96 + 5)
    // × 4 + 3 = 1943.
    EXPECT_EQ(capture->Lock()[(5 * 96 + 5) * 4 + 3], 0xFF);
}

TEST_F(GamePicture, WindowShowsThePictureOneToOne) {
    // Distinct colours per pixel catch any shift, flip or filtering on the way to the back buffer.
    const Platform::Image pattern = TestSupport::MakeImage(96, 64, [](int x, int y) {
        // Red reaches 95 × 2 = 190 and green 63 × 3 = 189, so neither spills into the next byte.
        // Blue jumps between 0 and 255 from one pixel to the next, so a blend of neighbours would
        // be far from both.
        return 0xFF000000u | static_cast<uint32_t>(x * 2) << 16 | static_cast<uint32_t>(y * 3) << 8 |
               static_cast<uint32_t>((x + y) % 2) * 255;
    });
    Drawing::TextureBoard* board = m_manager->CreateBoardFromImage(WriteImage("pattern.png", pattern));
    ASSERT_NE(board, nullptr);
    BeginFrame();
    board->Draw();
    // Drawing into the picture has to end here, so that the clear and the draw below go to the
    // back buffer.
    m_graphics->m_pScreen->EndRender(Device());
    m_camera.Apply(Device());
    // No pattern pixel has this green, so a pixel the picture fails to cover is counted as wrong.
    Device()->Clear(0xFF00FF00u);
    m_graphics->m_pScreen->DrawToBackBuffer(Device());
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(Device()->ReadBackBuffer(&pixels, &width, &height));
    ASSERT_EQ(width, 96);
    ASSERT_EQ(height, 64);
    int wrong = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) {
            uint32_t argb;
            std::memcpy(&argb, &pixels[(static_cast<size_t>(y) * 96 + x) * 4], 4);
            // Alpha is masked out, as only the visible colour counts. The counter goes up for
            // mismatches alone, and the first five are reported one by one.
            if ((argb & 0xFFFFFFu) != (pattern.Pixel(x, y) & 0xFFFFFFu) && wrong++ < 5)
                ADD_FAILURE() << x << "," << y << ": " << std::hex << argb;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(Device()->Present());
}

TEST_F(GamePicture, ThumbnailIsScaledWithBlackMadeTransparent) {
    // The board fills rows 32 to 63; the rows above keep the black background.
    Drawing::TextureBoard* lower = m_manager->CreateBoard(96, 32, 0);
    lower->m_y = 32;
    lower->SetCornerColors(0xFF2040C0u, 0xFF2040C0u, 0xFF2040C0u, 0xFF2040C0u, 0);
    Render({lower}, 0xFF000000u);
    const std::vector<unsigned char> png = m_graphics->CaptureThumbnailPng(24, 16);
    Platform::Image thumbnail;
    ASSERT_TRUE(Platform::Image::Decode(png.data(), png.size(), &thumbnail));
    ASSERT_EQ(thumbnail.Width(), 24);
    ASSERT_EQ(thumbnail.Height(), 16);
    // The picture shrinks by four in both directions. Thumbnail pixel (3, 2) comes from around
    // (12, 8) in the black half, and (20, 13) from around (80, 52) on the board.
    EXPECT_EQ(thumbnail.Pixel(3, 2), 0u);
    EXPECT_EQ(thumbnail.Pixel(20, 13), 0xFF2040C0u);
    EXPECT_TRUE(m_graphics->CaptureThumbnailPng(0, 16).empty());
}

TEST_F(GamePicture, ViewportsCountFromTheTopOnThePictureAndOnTheWindow) {
    Drawing::Camera part;
    part.SetupFixed(40, 30);
    part.m_viewport.x = 8;
    part.m_viewport.y = 4;
    // As large as the viewport and left at its origin, the board lights columns 8 to 47 and rows 4
    // to 33.
    Drawing::TextureBoard* board = m_manager->CreateBoard(40, 30, 0);
    auto lit = [](uint32_t argb) { return (argb & 0xFFFFFFu) == 0xFFFFFFu; };

    BeginFrame();
    part.Apply(Device());
    board->Draw();
    const Platform::Image picture = EndFrame();

    // The same viewport on the window, right after the picture's.
    part.Apply(Device());
    Device()->Clear(0xFF000000u);
    board->Draw();
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(Device()->ReadBackBuffer(&pixels, &width, &height));
    // The samples are the pixels on both sides of the viewport's four edges. Counted from the
    // bottom of the 64 rows, the viewport would cover rows 30 to 59 instead, and row 4 would stay
    // dark.
    for (int y : {3, 4, 33, 34})
        for (int x : {7, 8, 47, 48}) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const bool inside = x >= 8 && x <= 47 && y >= 4 && y <= 33;
            uint32_t onWindow;
            std::memcpy(&onWindow, &pixels[(static_cast<size_t>(y) * width + x) * 4], 4);
            EXPECT_EQ(lit(picture.Pixel(x, y)), inside);
            EXPECT_EQ(lit(onWindow), inside);
        }
}

TEST_F(GamePicture, ResetInAWindowKeepsTheGameSizeAndANewPicture) {
    int notices = 0;
    m_graphics->m_onParametersChanged = [&] { ++notices; };
    m_graphics->m_fullscreenPreference = [] { return 0; };
    EXPECT_TRUE(m_graphics->Reset());
    EXPECT_EQ(notices, 1);
    // New parameters always leave the notice that the device must be reset, taken once.
    m_graphics->m_onParametersChanged = nullptr;
    for (int fullscreen : {0, 1}) {
        SCOPED_TRACE(fullscreen);
        // Drops a notice left by earlier steps, so that the one taken below comes from this
        // round's call.
        m_graphics->TakeResetNotice();
        if (fullscreen != 0)
            m_graphics->SetFullScreenParameters();
        else
            m_graphics->SetWindowedParameters();
        EXPECT_TRUE(m_graphics->TakeResetNotice());
        EXPECT_FALSE(m_graphics->TakeResetNotice());
    }
    // The loop ended with full-screen parameters; this preference must bring the next reset back
    // to the window.
    m_graphics->m_fullscreenPreference = [] { return 0; };
    EXPECT_TRUE(m_graphics->Reset());
    EXPECT_EQ(m_graphics->m_presentParameters.Windowed, 1);
    EXPECT_EQ(m_graphics->m_backBufferWidth, 96);
    EXPECT_EQ(m_graphics->m_backBufferHeight, 64);
    ASSERT_NE(m_graphics->m_pScreen->m_pRenderTarget, nullptr);
    BeginFrame(0xFF102030u);
    EXPECT_EQ(EndFrame().Pixel(3, 3), 0xFF102030u);
}

TEST_F(GamePicture, FullScreenRunsAtTheDesktopModeOrStaysInAWindow) {
    Platform::DisplayMode desktop;
    ASSERT_TRUE(Platform::GetDesktopDisplayMode(m_window, &desktop));
    // Headless drivers list no usable mode: then the game stays in a window and says so.
    const bool listed = Drawing::DirectXGraphics::ChooseFullScreenMode(
                            desktop, Platform::ListDisplayModes(m_window), 96, 64) >= 0;
    int notices = 0;
    m_graphics->m_onParametersChanged = [&] { ++notices; };
    m_graphics->m_fullscreenPreference = [] { return 1; };
    TestSupport::LogCapture log;
    // Either outcome is valid, so the checks below follow the flag: the desktop's size with a
    // mode, the window's 96 × 64 without one. The callback runs once in both cases.
    EXPECT_EQ(m_graphics->SetFullScreenParameters(), listed);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(m_graphics->m_presentParameters.Windowed, listed ? 0 : 1);
    EXPECT_EQ(m_graphics->m_backBufferWidth, listed ? desktop.width : 96);
    EXPECT_EQ(m_graphics->m_backBufferHeight, listed ? desktop.height : 64);
    EXPECT_EQ(log.Contains("フルスクリーン化できません"), !listed);
    EXPECT_TRUE(m_graphics->Reset());
    m_graphics->m_fullscreenPreference = [] { return 0; };
    EXPECT_TRUE(m_graphics->Reset());
    EXPECT_EQ(m_graphics->m_presentParameters.Windowed, 1);
    EXPECT_EQ(m_graphics->m_backBufferWidth, 96);
    int width = 0;
    int height = 0;
    // The real window must have shrunk back too, not just the stored parameters.
    m_window.GetClientSize(&width, &height);
    EXPECT_EQ(width, 96);
    EXPECT_EQ(height, 64);
}

TEST_F(GamePicture, CaptureWithoutAPictureIsNull) {
    // The device still works; only the render target is gone, so capturing and beginning a picture
    // must both report failure.
    m_graphics->m_pScreen->ReleaseRenderTarget();
    EXPECT_EQ(m_graphics->CaptureScreen(0), nullptr);
    TestSupport::LogCapture log;
    EXPECT_EQ(m_manager->CreateScreenCaptureBoard(0), nullptr);
    EXPECT_TRUE(log.Contains("TextureException: load backbuffer texture failed.()\n"));
    EXPECT_FALSE(m_graphics->m_pScreen->BeginRender(Device()));
}

TEST(GraphicsWithoutDevice, DrawsAndLoadsNothing) {
    Drawing::DirectXGraphics graphics;
    // Initialization fails, yet the object lives on, and the later calls must answer with null or
    // false.
    EXPECT_FALSE(graphics.Initialize(nullptr, 64, 32));
    Drawing::TextureBoardManager manager;
    TestSupport::LogCapture log;
    EXPECT_EQ(manager.CreateBoard(4, 4, 0), nullptr);
    EXPECT_TRUE(log.Contains("TextureBoard: create vertex failed.\n"));
    // Once: the missing device is no failure of the vertex itself.
    EXPECT_FALSE(log.Contains("Vertex: create vertexBuffer failed.\n"));
    EXPECT_EQ(graphics.CaptureScreen(0), nullptr);
    EXPECT_FALSE(graphics.Reset());
}

}  // namespace
