// A frame that differs from the last in a few boards is drawn again only where those boards were and
// are, and its picture is the one a whole redraw gives; a change over most of the picture, or to a
// picture drawn into first, is drawn whole.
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

using TestSupport::kBlue;
using TestSupport::kGreen;
using TestSupport::kRed;
using TestSupport::kWhite;

// A background of two colours (so that a misplaced pixel shows), two overlapping boxes, a half
// transparent veil over both, and a small board showing a picture drawn into a target of its own.
class PartialRedraw : public TestSupport::DrawingFixture {
public:
    PartialRedraw() : DrawingFixture(200, 120) {}

    void SetUp() override {
        DrawingFixture::SetUp();
        background = Plain(0, 0, m_gameWidth, m_gameHeight, kBlue, 0xFF40C0FFu);
        lower = Filled(30, 20, 40, 30, kRed);
        upper = Filled(50, 30, 30, 30, kGreen);
        veil = Plain(20, 10, 80, 60, 0x80FFFFFFu, 0x80FFFFFFu);
        drawn = m_manager->CreateBlankBoard(16, 16, 16, 16);
        ASSERT_NE(drawn, nullptr);
        // The board takes the target over.
        picture = Device()->CreateRenderTarget(16, 16).release();
        ASSERT_NE(picture, nullptr);
        ASSERT_TRUE(drawn->SetD3DTexture(picture));
        drawn->m_x = 150;
        drawn->m_y = 80;
        ink = Plain(0, 0, 8, 16, kWhite, kWhite);
        extra = Filled(120, 10, 10, 10, kWhite);
        extra->m_pVertex->m_alpha = 0;
    }

    Drawing::TextureBoard* Plain(int x, int y, int width, int height, uint32_t top, uint32_t bottom) {
        Drawing::TextureBoard* board = m_manager->CreateBoard(width, height, 0);
        board->m_x = x;
        board->m_y = y;
        board->SetCornerColors(top, bottom, top, bottom, 1);
        return board;
    }
    Drawing::TextureBoard* Filled(int x, int y, int width, int height, uint32_t argb) {
        Drawing::TextureBoard* board = m_manager->CreateBlankBoard(width, height, width, height);
        EXPECT_NE(board, nullptr);
        if (board == nullptr) return nullptr;
        Fill(board, argb);
        board->m_x = x;
        board->m_y = y;
        return board;
    }
    static void Fill(Drawing::TextureBoard* board, uint32_t argb) { TestSupport::FillBoard(board, argb); }

    // A frame as the scene manager makes one: the small picture, the game picture, the window.
    void Frame() {
        Device()->SetRenderTarget(picture);
        Device()->Clear(0xFF000000u);
        m_camera.Apply(Device());
        ink->Draw();
        Drawing::Screen* screen = m_graphics->m_pScreen;
        ASSERT_TRUE(screen->BeginRender(Device()));
        m_camera.Apply(Device());
        background->Draw();
        lower->Draw();
        upper->Draw();
        if (extraShown) extra->Draw();
        veil->Draw();
        drawn->Draw();
        screen->EndRender(Device());
        screen->DrawToBackBuffer(Device());
        ASSERT_TRUE(Device()->Present());
    }

    Platform::Image Picture() {
        Platform::Image image;
        EXPECT_TRUE(m_graphics->CaptureScreenImage(&image));
        return image;
    }

    Drawing::TextureBoard* background = nullptr;
    Drawing::TextureBoard* lower = nullptr;
    Drawing::TextureBoard* upper = nullptr;
    Drawing::TextureBoard* veil = nullptr;
    Drawing::TextureBoard* drawn = nullptr;
    Drawing::TextureBoard* ink = nullptr;
    Drawing::TextureBoard* extra = nullptr;
    bool extraShown = false;
    Platform::GpuTexture* picture = nullptr;
};

struct Change {
    const char* name;
    void (*change)(PartialRedraw& f);
    bool inPart;  // drawn again only in part (else whole)
};

void PrintTo(const Change& c, std::ostream* out) {
    *out << c.name;
}

class PartialRedrawChange : public PartialRedraw, public testing::WithParamInterface<Change> {};

TEST_P(PartialRedrawChange, GivesThePictureOfAWholeRedraw) {
    Frame();
    Frame();
    GetParam().change(*this);
    const Platform::GraphicsDevice::Stats before = Device()->GetStats();
    Device()->SetPartialRedrawCheck(true);
    Frame();
    const Platform::GraphicsDevice::Stats after = Device()->GetStats();
    EXPECT_EQ(after.framesShown, before.framesShown + 1);
    EXPECT_EQ(after.framesPartial - before.framesPartial, GetParam().inPart ? 1u : 0u);
    EXPECT_EQ(after.partialMismatches, before.partialMismatches);
    const Platform::Image inPart = Picture();

    // The same frame drawn whole from the start, without the check.
    Device()->SetPartialRedrawCheck(false);
    Device()->SetPartialRedraw(false);
    Device()->ForgetShownFrame();
    Frame();
    EXPECT_TRUE(TestSupport::SamePicture(inPart, Picture()));

    // And the frames after it, the same again, are neither drawn nor shown.
    Device()->SetPartialRedraw(true);
    const uint64_t shown = Device()->GetStats().framesShown;
    Frame();
    Frame();
    EXPECT_EQ(Device()->GetStats().framesShown, shown);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, PartialRedrawChange,
    testing::Values(
        Change{"a box moves under the veil", [](PartialRedraw& f) { f.upper->m_x += 3; }, true},
        Change{"a box moves by part of a pixel's offset",
               [](PartialRedraw& f) {
                   f.upper->m_scale = 1.05f;
                   f.upper->m_rotationZ = 0.1f;
               },
               true},
        Change{"the lower box's pixels change",
               [](PartialRedraw& f) { PartialRedraw::Fill(f.lower, kWhite); }, true},
        Change{"the lower box fades", [](PartialRedraw& f) { f.lower->m_pVertex->m_alpha = 100; }, true},
        Change{"the veil is added over", [](PartialRedraw& f) { f.upper->m_blendMode = Drawing::kBlendAdd; },
               true},
        Change{"a board joins between others", [](PartialRedraw& f) { f.extraShown = true; }, true},
        Change{"a board that was never seen leaves",
               [](PartialRedraw& f) { f.upper->m_pVertex->m_alpha = 0; }, true},
        Change{"the picture drawn first changes", [](PartialRedraw& f) { f.ink->m_x = 4; }, true},
        Change{"the background changes", [](PartialRedraw& f) { f.background->m_x = 1; }, false},
        Change{"the background's colours change",
               [](PartialRedraw& f) { f.background->SetCornerColors(kRed, kBlue, kRed, kBlue, 1); }, false}),
    TestSupport::PrintedName());

TEST_F(PartialRedraw, ChangesInTurnKeepThePictureOfWholeRedraws) {
    // Many frames of small changes in a row: each partial picture builds on the one before, so a
    // rectangle left out would stay wrong in every later frame.
    Device()->SetPartialRedrawCheck(true);
    Frame();
    for (int frame = 0; frame < 40; ++frame) {
        upper->m_x = 50 + frame % 7;
        lower->m_y = 20 + (frame * 3) % 11;
        extraShown = frame % 3 == 0;
        ink->m_x = frame % 9;
        Frame();
    }
    EXPECT_GT(Device()->GetStats().framesPartial, 30u);
    EXPECT_EQ(Device()->GetStats().partialMismatches, 0u);
    const Platform::Image inPart = Picture();
    Device()->SetPartialRedraw(false);
    Device()->ForgetShownFrame();
    Frame();
    EXPECT_TRUE(TestSupport::SamePicture(inPart, Picture()));
}

}  // namespace
