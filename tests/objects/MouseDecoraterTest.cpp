// The cursor decorator: which kind a frame ends with, the system cursor shown or hidden, and the
// pictures following the pointer.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/setting/SettingManager.h"
#include "engine/core/variable/Preference.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/MouseDecorater.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/FakeInputDevices.h"
#include "tests/support/RecordingSystemCursor.h"
#include "tests/support/ResourceTree.h"

namespace {

using Input::MouseDecorater;
using TestSupport::kBlue;
using TestSupport::kGreen;
using TestSupport::kRed;

// Fixture with one solid colour per cursor kind, red for the arrow, green for the hand and blue
// for the I-beam, so a single pixel of a drawn frame tells which picture is on screen. The pointer
// comes from fake devices and the system cursor is a recorder, so the tests can set the one and
// read the other.
class Cursor : public TestSupport::DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        // The names have to be set before Load, which finds the three pictures through them.
        m_settings.System.CursorArrow = "arrow.png";
        m_settings.System.CursorHand = "hand.png";
        m_settings.System.CursorIBeam = "ibeam.png";
        m_tree = std::make_unique<TestSupport::ResourceTree>(0);
        m_tree->Put("Texture\\UI\\arrow.png",
                    TestSupport::MakeImage(8, 8, [](int, int) { return kRed; }).EncodePng());
        m_tree->Put("Texture\\UI\\hand.png",
                    TestSupport::MakeImage(8, 8, [](int, int) { return kGreen; }).EncodePng());
        m_tree->Put("Texture\\UI\\ibeam.png",
                    TestSupport::MakeImage(4, 8, [](int, int) { return kBlue; }).EncodePng());
        m_tree->Finish();
        auto devices = std::make_unique<TestSupport::FakeInputDevices>();
        // The raw pointer is taken before the move, since afterwards m_input owns the devices and
        // the local pointer is empty.
        m_mouse = devices.get();
        m_input.Initialize(std::move(devices));
        m_preference.designcursor = 1;
        m_cursor =
            std::make_unique<MouseDecorater>(std::make_unique<TestSupport::RecordingSystemCursor>(&m_system));
        m_cursor->Load();
    }
    void TearDown() override {
        // The decorater goes first: its pictures are boards in the fixture's m_manager, so they
        // are given up before the base class takes the drawing side down.
        m_cursor.reset();
        m_tree.reset();
        DrawingFixture::TearDown();
    }

    void PointAt(int x, int y) {
        m_mouse->pointerX = x;
        m_mouse->pointerY = y;
    }

    Platform::Image DrawCursor() {
        BeginFrame();
        m_cursor->Draw();
        return EndFrame();
    }

    Setting::SettingManager m_settings;
    Variable::Preference m_preference;
    Input::InputManager m_input;
    TestSupport::FakeInputDevices* m_mouse = nullptr;
    std::unique_ptr<TestSupport::ResourceTree> m_tree;
    // Declared before m_cursor so that it outlives the recorder, which holds a pointer to it.
    TestSupport::RecordingSystemCursor::State m_system;
    std::unique_ptr<MouseDecorater> m_cursor;
};

// Update puts the kind back to the arrow; SetKind then ignores a request that is out of range or
// that would replace another kind by the arrow. With {1, 2, 0} the kind goes to 1, then 2, and
// stays 2.
TEST_F(Cursor, TheLastRequestOtherThanTheArrowWinsTheFrame) {
    struct Case {
        const char* name;
        std::vector<int> requests;
        int kind;
    };
    // Each case starts from a frame that showed the I-beam; the picture changes only on a request
    // that is taken.
    const Case cases[] = {
        {"nothing asked", {}, MouseDecorater::Arrow},
        {"hand, then arrow", {1, 0}, MouseDecorater::Hand},
        {"hand, then I-beam, then arrow", {1, 2, 0}, MouseDecorater::IBeam},
        {"arrow, then hand", {0, 1}, MouseDecorater::Hand},
        {"arrow", {0}, MouseDecorater::Arrow},
        {"beyond the kinds", {3}, MouseDecorater::Arrow},
        {"negative", {-1}, MouseDecorater::Arrow},
        {"hand, then a negative kind", {1, -1}, MouseDecorater::Hand},
    };
    for (const Case& c : cases) {
        m_cursor->Update();
        m_cursor->SetKind(MouseDecorater::IBeam);
        // This second Update returns the kind to the arrow but leaves the I-beam picture in place,
        // so m_pCurrent can tell an ignored request from a taken one.
        m_cursor->Update();
        for (int kind : c.requests) m_cursor->SetKind(kind);
        EXPECT_EQ(m_cursor->m_kind, c.kind) << c.name;
        bool taken = false;
        // An arrow request counts as taken: {0} has to change the picture to the arrow, while {3}
        // gives the same kind but leaves the I-beam picture.
        for (int kind : c.requests) taken = taken || (kind >= 0 && kind <= 2);
        EXPECT_EQ(m_cursor->m_pCurrent, m_cursor->m_images[taken ? c.kind : MouseDecorater::IBeam]) << c.name;
    }
}

TEST_F(Cursor, ThePictureFollowsThePointerAndChangesWithTheKind) {
    PointAt(50, 60);
    m_cursor->Update();
    Platform::Image frame = DrawCursor();
    // The picture starts at row 60 - 24 = 36, so its 8 by 8 pixels fill columns 50 to 57 and rows
    // 36 to 43; column 58 and row 44 are the first ones past it.
    EXPECT_EQ(frame.Pixel(50, 36), kRed);  // top-left 24 pixels above the hot spot
    EXPECT_EQ(frame.Pixel(57, 43), kRed);
    EXPECT_EQ(frame.Pixel(58, 43), TestSupport::kBlack);
    EXPECT_EQ(frame.Pixel(50, 44), TestSupport::kBlack);

    PointAt(100, 90);
    m_cursor->Update();
    // SetKind has to follow Update, which would otherwise put the kind back to the arrow.
    m_cursor->SetKind(MouseDecorater::Hand);
    frame = DrawCursor();
    EXPECT_EQ(frame.Pixel(50, 36), TestSupport::kBlack);
    EXPECT_EQ(frame.Pixel(100, 66), kGreen);

    m_cursor->Update();
    m_cursor->SetKind(MouseDecorater::IBeam);
    frame = DrawCursor();
    // Columns 101 and 105 are four apart, so a picture 4 pixels wide cannot cover both, while the
    // 8-pixel hand starting at column 100 would.
    EXPECT_EQ(frame.Pixel(101, 66), kBlue);
    EXPECT_EQ(frame.Pixel(105, 66), TestSupport::kBlack);
}

TEST_F(Cursor, WithTheDesignedCursorTheSystemCursorShowsOnlyOutsideTheWindow) {
    PointAt(10, 10);
    m_cursor->Update();
    EXPECT_EQ(m_system.shown, 0);
    PointAt(-5, 10);
    m_cursor->Update();
    EXPECT_EQ(m_system.shown, 1);
    EXPECT_EQ(m_system.kind, MouseDecorater::Arrow);
    PointAt(20, m_gameHeight);  // the bottom edge is outside
    m_cursor->Update();
    EXPECT_EQ(m_system.shown, 1);
    // One row above the previous probe, so the two together pin the edge exactly.
    PointAt(20, m_gameHeight - 1);
    m_cursor->Update();
    EXPECT_EQ(m_system.shown, 0);
}

TEST_F(Cursor, WithoutTheDesignedCursorTheSystemCursorChangesAndNoPictureIsDrawn) {
    // Load has already run with the preference at 1, so the pictures exist; Update has to go by
    // the current value and leave them unused.
    m_preference.designcursor = 0;
    PointAt(50, 60);
    m_cursor->Update();
    EXPECT_EQ(m_cursor->m_pCurrent, nullptr);
    EXPECT_EQ(m_system.shown, 1);
    for (int kind : {MouseDecorater::Hand, MouseDecorater::IBeam}) {
        m_cursor->Update();
        m_cursor->SetKind(kind);
        EXPECT_EQ(m_system.kind, kind);
        EXPECT_EQ(m_system.shown, 1);
        EXPECT_EQ(m_cursor->m_pCurrent, nullptr);
    }
    // With the pointer at (50, 60) a picture would have its top-left pixel here.
    EXPECT_EQ(DrawCursor().Pixel(50, 36), TestSupport::kBlack);
}

TEST_F(Cursor, SwitchingTheDesignedCursorOffDropsThePicture) {
    m_cursor->Update();
    ASSERT_NE(m_cursor->m_pCurrent, nullptr);
    m_preference.designcursor = 0;
    m_cursor->Update();
    EXPECT_EQ(m_cursor->m_pCurrent, nullptr);
    EXPECT_EQ(m_system.shown, 1);
}

TEST_F(Cursor, AKindWhosePictureIsMissingKeepsTheSystemCursor) {
    m_settings.System.CursorHand = "gone.png";
    // A decorater of its own is needed because the fixture's one has already loaded the hand
    // picture in SetUp. Both recorders write to m_system, but only this decorater is driven here.
    MouseDecorater cursor(std::make_unique<TestSupport::RecordingSystemCursor>(&m_system));
    cursor.Load();
    PointAt(10, 10);
    cursor.Update();
    EXPECT_EQ(m_system.shown, 0);
    // SetKind alone, without another Update, has to bring the system cursor back, or this frame
    // would have no cursor at all.
    cursor.SetKind(MouseDecorater::Hand);
    EXPECT_EQ(cursor.m_pCurrent, nullptr);
    EXPECT_EQ(m_system.kind, MouseDecorater::Hand);
    EXPECT_EQ(m_system.shown, 1);
    cursor.Update();  // back to the arrow, which has its picture
    EXPECT_EQ(cursor.m_pCurrent, cursor.m_images[MouseDecorater::Arrow]);
    EXPECT_EQ(m_system.shown, 0);
    cursor.SetKind(MouseDecorater::IBeam);
    EXPECT_EQ(cursor.m_pCurrent, cursor.m_images[MouseDecorater::IBeam]);
    EXPECT_EQ(m_system.shown, 0);
}

TEST_F(Cursor, ClearDeletesThePictures) {
    // Counted before Clear so that only the difference matters: one board for each of the three
    // kinds.
    const size_t boards = m_manager->Boards().size();
    m_cursor->Clear();
    EXPECT_TRUE(m_cursor->m_images.empty());
    EXPECT_EQ(m_cursor->m_pCurrent, nullptr);
    EXPECT_EQ(m_manager->Boards().size(), boards - 3);
    m_cursor->SetKind(MouseDecorater::Hand);  // nothing to show, nothing breaks
    EXPECT_EQ(m_cursor->m_pCurrent, nullptr);
}

}  // namespace
