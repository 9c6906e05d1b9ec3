// A frame that is the same as the last one shown is neither drawn nor swapped again, and the picture the
// game reads back is always the real one.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/media/drawing/Screen.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/media/drawing/Vertex.h"
#include "engine/platform/GpuTexture.h"
#include "engine/platform/GraphicsDevice.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/ParamNames.h"

namespace {

using TestSupport::kBlack;
using TestSupport::kBlue;
using TestSupport::kGreen;
using TestSupport::kRed;
using TestSupport::kWhite;
using TestSupport::RgbNear;

// Two boards over a blue background: `box` (a red texture) and its `twin` (another texture of the
// same pixels, drawn only when a case swaps it in).
class UnchangedFrame : public TestSupport::DrawingFixture {
public:
    void SetUp() override {
        DrawingFixture::SetUp();
        background = Plain(0, 0, m_gameWidth, m_gameHeight, kBlue);
        box = RedBox();
        twin = RedBox();
        shown = box;
    }

    Drawing::TextureBoard* Plain(int x, int y, int width, int height, uint32_t color) {
        Drawing::TextureBoard* board = m_manager->CreateBoard(width, height, 0);
        board->m_x = x;
        board->m_y = y;
        board->SetCornerColors(color, color, color, color, 1);
        return board;
    }

    Drawing::TextureBoard* RedBox() {
        Drawing::TextureBoard* board = m_manager->CreateBlankBoard(20, 10, 20, 10);
        EXPECT_NE(board, nullptr);
        if (board == nullptr) return nullptr;
        Fill(board, kRed);
        board->m_x = 30;
        board->m_y = 40;
        return board;
    }

    static void Fill(Drawing::TextureBoard* board, uint32_t argb) { TestSupport::FillBoard(board, argb); }

    // A whole frame as the scene manager makes one: the game picture, then the window, then Present.
    void Frame() {
        Drawing::Screen* screen = m_graphics->m_pScreen;
        ASSERT_TRUE(screen->BeginRender(Device()));
        m_camera.Apply(Device());
        background->Draw();
        shown->Draw();
        screen->EndRender(Device());
        screen->DrawToBackBuffer(Device());
        ASSERT_TRUE(Device()->Present());
    }

    Platform::Image Picture() {
        Platform::Image image;
        EXPECT_TRUE(m_graphics->CaptureScreenImage(&image));
        return image;
    }

    uint64_t DrawCalls() const { return Device()->GetStats().drawCalls; }

    Drawing::TextureBoard* background = nullptr;
    Drawing::TextureBoard* box = nullptr;
    Drawing::TextureBoard* twin = nullptr;
    Drawing::TextureBoard* shown = nullptr;
};

TEST_F(UnchangedFrame, AStillFrameIsDrawnAndShownOnceAndReadsBackWhole) {
    Frame();
    const uint64_t drawn = DrawCalls();
    ASSERT_GT(drawn, 0u);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(DrawCalls(), drawn);
    EXPECT_EQ(Device()->GetStats().framesShown, 1u);
    EXPECT_EQ(Device()->GetStats().framesUnchanged, 3u);

    const Platform::Image picture = Picture();
    EXPECT_EQ(picture.Pixel(35, 45), kRed);
    EXPECT_EQ(picture.Pixel(5, 5), kBlue);
    // Reading the picture back changed nothing in it: the next frame is still the same.
    Frame();
    EXPECT_EQ(DrawCalls(), drawn);
}

TEST_F(UnchangedFrame, AReadBackInsideAFrameSeesItSoFarAndTheFrameIsStillShown) {
    Frame();
    Frame();
    const uint64_t shown = Device()->GetStats().framesShown;
    Drawing::Screen* screen = m_graphics->m_pScreen;
    ASSERT_TRUE(screen->BeginRender(Device()));
    m_camera.Apply(Device());
    background->Draw();
    EXPECT_EQ(Picture().Pixel(35, 45), kBlue);  // the box is not drawn yet in this frame
    box->Draw();
    screen->EndRender(Device());
    screen->DrawToBackBuffer(Device());
    ASSERT_TRUE(Device()->Present());
    EXPECT_EQ(Device()->GetStats().framesShown, shown + 1);
    EXPECT_EQ(Picture().Pixel(35, 45), kRed);
    // A frame that went out in parts is no measure: the next one is drawn, the one after is still.
    Frame();
    EXPECT_EQ(Device()->GetStats().framesShown, shown + 2);
    Frame();
    EXPECT_EQ(Device()->GetStats().framesShown, shown + 2);
}

TEST_F(UnchangedFrame, AWindowThatLostItsPictureGetsTheUnchangedFrameShownAgain) {
    Frame();
    Frame();
    Device()->ForgetShownFrame();
    Frame();
    EXPECT_EQ(Device()->GetStats().framesShown, 2u);
    Frame();
    EXPECT_EQ(Device()->GetStats().framesShown, 2u);
}

TEST_F(UnchangedFrame, DrawingOverATargetNotClearedInTheFrameIsDrawnEveryFrame) {
    // Each frame adds a little red to a picture of its own, as a trail effect would: the same steps
    // give a brighter picture each time, so none of these frames may be left out.
    std::unique_ptr<Platform::GpuTexture> trail = Device()->CreateRenderTarget(m_gameWidth, m_gameHeight);
    ASSERT_NE(trail, nullptr);
    Drawing::TextureBoard* glow = Plain(0, 0, m_gameWidth, m_gameHeight, 0x20FF0000u);
    glow->m_blendMode = Drawing::kBlendAdd;
    const auto trailFrame = [&] {
        Device()->SetRenderTarget(trail.get());
        m_camera.Apply(Device());
        glow->Draw();
        Device()->SetRenderTarget(nullptr);
        ASSERT_TRUE(Device()->Present());
    };
    std::vector<uint8_t> pixels;
    int lastRed = -1;
    for (int frame = 0; frame < 3; ++frame) {
        trailFrame();
        ASSERT_TRUE(Device()->ReadRenderTarget(*trail, &pixels));
        const int red = pixels[2];
        EXPECT_GT(red, lastRed) << "frame " << frame;
        lastRed = red;
    }
    // Reading back inside those frames is not what kept them drawn: without reads they are too.
    const uint64_t shown = Device()->GetStats().framesShown;
    for (int frame = 0; frame < 2; ++frame) trailFrame();
    EXPECT_EQ(Device()->GetStats().framesShown, shown + 2);
    ASSERT_TRUE(Device()->ReadRenderTarget(*trail, &pixels));
    EXPECT_GT(static_cast<int>(pixels[2]), lastRed);
}

TEST_F(UnchangedFrame, ABoardDeletedBeforePresentStillShowsInItsFrame) {
    Frame();
    Drawing::TextureBoard* passing = RedBox();
    passing->m_x = 100;
    Drawing::Screen* screen = m_graphics->m_pScreen;
    ASSERT_TRUE(screen->BeginRender(Device()));
    m_camera.Apply(Device());
    background->Draw();
    passing->Draw();
    m_manager->DestroyBoard(passing);
    screen->EndRender(Device());
    screen->DrawToBackBuffer(Device());
    ASSERT_TRUE(Device()->Present());
    EXPECT_EQ(Picture().Pixel(105, 45), kRed);
}

struct BoardChange {
    const char* name;
    void (*change)(UnchangedFrame& f);
    int x, y;  // a pixel that shows the change
    uint32_t expected;
};

void PrintTo(const BoardChange& c, std::ostream* out) {
    *out << c.name;
}

class UnchangedFrameChange : public UnchangedFrame, public testing::WithParamInterface<BoardChange> {};

TEST_P(UnchangedFrameChange, IsDrawnInTheNextFrameWhichIsThenStillAgain) {
    Frame();
    Frame();
    const uint64_t drawn = DrawCalls();
    GetParam().change(*this);
    Frame();
    EXPECT_GT(DrawCalls(), drawn);
    EXPECT_EQ(Device()->GetStats().framesShown, 2u);
    EXPECT_TRUE(RgbNear(Picture().Pixel(GetParam().x, GetParam().y), GetParam().expected));
    const uint64_t redrawn = DrawCalls();
    Frame();
    EXPECT_EQ(DrawCalls(), redrawn);
}

INSTANTIATE_TEST_SUITE_P(
    OneBoard, UnchangedFrameChange,
    testing::Values(
        BoardChange{"position", [](UnchangedFrame& f) { f.box->m_x = 100; }, 105, 45, kRed},
        BoardChange{"alpha", [](UnchangedFrame& f) { f.box->m_pVertex->m_alpha = 0; }, 35, 45, kBlue},
        BoardChange{"corner colour",
                    [](UnchangedFrame& f) { f.box->SetCornerColors(kBlack, kBlack, kBlack, kBlack, 1); }, 35,
                    45, kBlack},
        BoardChange{"blend mode", [](UnchangedFrame& f) { f.box->m_blendMode = Drawing::kBlendAdd; }, 35, 45,
                    0xFFFF00FFu},
        BoardChange{"texture content", [](UnchangedFrame& f) { UnchangedFrame::Fill(f.box, kGreen); }, 35, 45,
                    kGreen},
        BoardChange{"another texture of the same pixels", [](UnchangedFrame& f) { f.shown = f.twin; }, 35, 45,
                    kRed}),
    TestSupport::PrintedName());

}  // namespace
