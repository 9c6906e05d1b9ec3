// Buttons drawn into real frames: the cell of each state, hovering, the zoom of the decide effect, and
// which mouse input a button takes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/utility/Delegate.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/controls/Button.h"
#include "tests/objects/controls/ControlDrawing.h"

namespace {

using TestSupport::kBlack;
using TestSupport::kBlue;
using TestSupport::kGreen;
using TestSupport::kRed;
using TestSupport::kWhite;
using TestSupport::RgbNear;

// Writes down every event a control raises, in order.
struct EventLog {
    // Stores the sender's name and the event number, so a click on the button "ok" reads "ok:1".
    // In the expected lists 1 is Decided, 2 MouseEnter, 3 MouseLeave and 5 DecideEffectStarted.
    void Record(Controls::Control* sender, int event) {
        events.push_back(sender->m_name + ":" + std::to_string(event));
    }
    void OnDecided(Controls::Control* sender) { Record(sender, Controls::Decided); }
    void OnEnter(Controls::Control* sender) { Record(sender, Controls::MouseEnter); }
    void OnLeave(Controls::Control* sender) { Record(sender, Controls::MouseLeave); }
    void OnEffect(Controls::Control* sender) { Record(sender, Controls::DecideEffectStarted); }

    // The delegates point back at this log, so it must stay alive as long as the control can raise
    // events.
    void Watch(Controls::Control& control) {
        using D = Utility::Delegate<EventLog, Controls::Control>;
        control.AddHandler(Controls::Decided, new D(this, &EventLog::OnDecided));
        control.AddHandler(Controls::MouseEnter, new D(this, &EventLog::OnEnter));
        control.AddHandler(Controls::MouseLeave, new D(this, &EventLog::OnLeave));
        control.AddHandler(Controls::DecideEffectStarted, new D(this, &EventLog::OnEffect));
    }
    // Leaves the list empty, so each check sees only the events raised since the one before.
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

    std::vector<std::string> events;
};

using Strings = std::vector<std::string>;

// Holds one button "ok" of 40x20 at (60, 50), covering x 60 to 99 and y 50 to 69. Its cells are
// told apart by colour: red for normal, green for hover, blue for decided and white for disabled.
class ButtonDrawing : public TestSupport::ControlDrawing {
protected:
    void SetUp() override {
        ControlDrawing::SetUp();
        m_button.reset(MakeButton("ok", 60, 50));
        m_log.Watch(*m_button);
    }
    void TearDown() override {
        // The button has to go before the base fixture is torn down, since it holds boards of the
        // drawing manager. Left to the member's destructor, it would be released only after
        // TearDown.
        m_button.reset();
        ControlDrawing::TearDown();
    }

    // The centre is (60 + 40 / 2, 50 + 20 / 2).
    uint32_t CentrePixel() { return DrawOne(*m_button).Pixel(80, 60); }

    std::unique_ptr<Controls::Button> m_button;
    EventLog m_log;
};

// The cases fix the order of precedence: the override comes first, then the selection, then the
// disabled look, and the plain state last.
TEST_F(ButtonDrawing, EachStateShowsItsCellAndSelectionAndOverrideWin) {
    struct Case {
        const char* name;
        int state;
        int selected;
        int enabled;
        // A value of -1 means no override; otherwise it is the left edge of the cell to show.
        int overrideU;
        uint32_t expected;
    };
    const Case cases[] = {
        {"normal", Controls::Button::Normal, 0, 1, -1, kRed},
        {"hover", Controls::Button::Hover, 0, 1, -1, kGreen},
        {"decided", Controls::Button::DecidedState, 0, 1, -1, kBlue},
        {"effect running", Controls::Button::EffectRunning, 0, 1, -1, kBlue},
        {"disabled state", Controls::Button::DisabledState, 0, 1, -1, kWhite},
        {"not enabled, hovered", Controls::Button::Hover, 0, 0, -1, kWhite},
        {"selected while hovered", Controls::Button::Hover, 1, 1, -1, kBlue},
        {"selected beats disabled", Controls::Button::Normal, 1, 0, -1, kBlue},
        {"override beats selection", Controls::Button::Hover, 1, 1, 120, kWhite},
        {"override to the hover cell", Controls::Button::Normal, 0, 1, 40, kGreen},
    };
    for (const Case& c : cases) {
        m_button->m_state = c.state;
        m_button->m_selected = c.selected;
        m_button->m_enabled = c.enabled;
        m_button->m_cellOverrideU = c.overrideU;
        // V is 0 in every case, so U alone decides whether the override applies.
        m_button->m_cellOverrideV = 0;
        const Platform::Image frame = DrawOne(*m_button);
        EXPECT_EQ(frame.Pixel(80, 60), c.expected) << c.name;
        EXPECT_EQ(frame.Pixel(60, 50), c.expected) << c.name << ": top-left corner";
        // Column 100 and row 70 are the first ones outside the button, so a cell drawn one pixel
        // too large would be caught.
        EXPECT_EQ(frame.Pixel(100, 60), kBlack) << c.name << ": right of the button";
        EXPECT_EQ(frame.Pixel(80, 70), kBlack) << c.name << ": below the button";
    }
}

TEST_F(ButtonDrawing, HoveringShowsTheHoverCellAndRaisesEnterAndLeaveOnce) {
    EXPECT_EQ(CentrePixel(), kRed);
    m_button->OnMouseMove({70, 55});
    // The second move stays inside and must not raise another enter event.
    m_button->OnMouseMove({75, 55});
    EXPECT_EQ(m_log.TakeEvents(), (Strings{"ok:2"}));
    EXPECT_EQ(m_cursor->m_kind, Input::MouseDecorater::Hand);
    EXPECT_EQ(CentrePixel(), kGreen);

    m_button->OnMouseMove({100, 55});  // the right edge is outside
    m_button->OnMouseMove({120, 55});
    EXPECT_EQ(m_log.TakeEvents(), (Strings{"ok:3"}));
    EXPECT_EQ(CentrePixel(), kRed);
}

TEST_F(ButtonDrawing, AClickWithoutEffectDecidesAtOnceAndStaysDecidedUntilTheNextMove) {
    m_button->OnLeftButtonDown({70, 55});
    EXPECT_EQ(CentrePixel(), kGreen);  // pressed: hover look
    m_button->OnLeftButtonUp({70, 55});
    EXPECT_EQ(m_log.TakeEvents(), (Strings{"ok:1"}));
    // An update doesn't end the decided look; only the next mouse move does. That move counts as
    // entering again, because the button had left its hover state.
    m_button->Update();
    EXPECT_EQ(CentrePixel(), kBlue);
    m_button->OnMouseMove({70, 56});
    EXPECT_EQ(m_log.TakeEvents(), (Strings{"ok:2"}));
    EXPECT_EQ(CentrePixel(), kGreen);
}

TEST_F(ButtonDrawing, TheZoomGrowsAndFadesForFifteenFramesBeforeTheClickIsReported) {
    m_button->m_decideEffect = Controls::Button::kZoomEffect;
    m_button->OnLeftButtonDown({70, 55});
    m_button->OnLeftButtonUp({70, 55});
    // With an effect set, the release reports only the start of the effect. Decided is held back
    // until the zoom has finished.
    EXPECT_EQ(m_log.TakeEvents(), (Strings{"ok:5"}));
    ASSERT_NE(m_button->m_pZoomBoard, nullptr);
    EXPECT_EQ(m_button->m_pZoomBoard->m_x, 60);
    EXPECT_EQ(m_button->m_pZoomBoard->m_y, 50);

    // Fourteen updates are one short of the end, so neither they nor the mouse input in between
    // may raise an event.
    for (int frame = 1; frame <= 14; ++frame) {
        m_button->Update();
        // The mouse is ignored while the effect runs.
        m_button->OnMouseMove({200, 200});
        m_button->OnLeftButtonUp({70, 55});
        ASSERT_TRUE(m_log.TakeEvents().empty()) << "frame " << frame;
        if (frame == 6) {
            // Scale 1.2: 48x24 about the centre (80, 60), alpha 255 - 6 x 17 over black, beside the button.
            const Platform::Image image = DrawOne(*m_button);
            // Six of the fifteen steps towards 1.5 give 1 + 6 x 0.5 / 15 = 1.2, so the zoom spans
            // x 56 to 104: 57 and 102 are inside it and 54 is outside. Alpha 153 is 0x99, the blue
            // value expected over black; the tolerance allows for rounding in the blend.
            EXPECT_TRUE(RgbNear(image.Pixel(57, 60), 0xFF000099u, 3));
            EXPECT_TRUE(RgbNear(image.Pixel(102, 60), 0xFF000099u, 3));
            EXPECT_EQ(image.Pixel(54, 60), kBlack);
            EXPECT_EQ(image.Pixel(80, 60), kBlue);  // the button itself shows its decided cell
        }
    }
    // The fifteenth update brings alpha to 255 - 15 x 17 = 0, reports the click and returns the
    // button to normal. The board still exists at scale 1.5 but no longer shows.
    m_button->Update();
    EXPECT_EQ(m_log.TakeEvents(), (Strings{"ok:1"}));
    EXPECT_FLOAT_EQ(m_button->m_pZoomBoard->m_scale, 1.5f);
    EXPECT_EQ(m_button->m_state, Controls::Button::Normal);
    const Platform::Image after = DrawOne(*m_button);
    EXPECT_EQ(after.Pixel(80, 60), kRed);
    EXPECT_EQ(after.Pixel(57, 60), kBlack);

    // A second click zooms from the start again.
    m_button->OnLeftButtonUp({70, 55});
    m_button->Update();
    EXPECT_EQ(m_log.TakeEvents(), (Strings{"ok:5"}));
    EXPECT_EQ(m_button->m_pZoomBoard->m_pVertex->m_alpha, 255 - 17);
}

TEST_F(ButtonDrawing, OnlyAnOpaqueVisibleEnabledButtonTakesTheMouse) {
    struct Case {
        const char* name;
        // Only full alpha counts: 254 already makes the button ignore the mouse.
        int alpha;
        int visible;
        int enabled;
        int clickLocked;
        int state;
        Strings expected;  // after a move onto it, a press and a release, a move on it and a move off
    };
    const Case cases[] = {
        // The decided button is hovered again by the second move before it leaves.
        {"ordinary", 255, 1, 1, 0, Controls::Button::Normal, {"ok:2", "ok:1", "ok:2", "ok:3"}},
        {"translucent", 254, 1, 1, 0, Controls::Button::Normal, {}},
        {"hidden", 255, 0, 1, 0, Controls::Button::Normal, {}},
        {"disabled", 255, 1, 0, 0, Controls::Button::Normal, {}},
        {"disabled state", 255, 1, 1, 0, Controls::Button::DisabledState, {}},
        {"click-locked", 255, 1, 1, 1, Controls::Button::Normal, {"ok:2", "ok:3"}},
    };
    for (const Case& c : cases) {
        m_button->m_alpha = c.alpha;
        m_button->m_visible = c.visible;
        m_button->m_enabled = c.enabled;
        m_button->m_clickLocked = c.clickLocked;
        m_button->m_state = c.state;
        // For the ordinary button the move enters, the press raises nothing, the release decides,
        // the second move enters again and the last one leaves. A click-locked button drops the
        // release and stays hovered, so its second move raises nothing.
        m_button->OnMouseMove({70, 55});
        m_button->OnLeftButtonDown({70, 55});
        m_button->OnLeftButtonUp({70, 55});
        m_button->OnMouseMove({70, 55});
        m_button->OnMouseMove({10, 10});
        EXPECT_EQ(m_log.TakeEvents(), c.expected) << c.name;
        m_button->m_state = Controls::Button::Normal;
    }
}

TEST_F(ButtonDrawing, AClickLockedButtonKeepsTheArrowAndADecidedOneAsksForTheHandWhenDrawn) {
    m_button->m_clickLocked = 1;
    m_button->OnMouseMove({70, 55});
    EXPECT_EQ(m_cursor->m_kind, Input::MouseDecorater::Arrow);

    m_button->m_clickLocked = 0;
    // Puts the cursor back to the arrow, so that a hand seen afterwards must come from the draw.
    // The second call does the same before the selected button is drawn.
    m_cursor->Update();
    m_button->m_state = Controls::Button::DecidedState;
    DrawOne(*m_button);
    EXPECT_EQ(m_cursor->m_kind, Input::MouseDecorater::Hand);
    m_cursor->Update();
    m_button->m_selected = 1;  // a selected button shows its decided cell without asking
    DrawOne(*m_button);
    EXPECT_EQ(m_cursor->m_kind, Input::MouseDecorater::Arrow);
}

TEST_F(ButtonDrawing, ARegionReplacesTheRectangle) {
    // A triangle over the left half of the button, and beyond it.
    const Input::Point triangle[3] = {{60, 50}, {60, 90}, {100, 50}};
    // The slanted side runs along x + y = 150: (62, 80) sums to 142 and is inside, while (95, 68)
    // sums to 163 and is outside.
    m_button->SetRegion(triangle, 3);
    EXPECT_EQ(m_button->HitTest({62, 52}), 1);
    EXPECT_EQ(m_button->HitTest({62, 80}), 1);  // outside the rectangle, inside the region
    EXPECT_EQ(m_button->HitTest({95, 68}), 0);  // inside the rectangle, outside the region
    // The region replaces only the shape; the button must still be fully opaque to be hit.
    m_button->m_alpha = 200;
    EXPECT_EQ(m_button->HitTest({62, 52}), 0);
}

TEST_F(ButtonDrawing, ARegionButtonUsesItsSecondRegionOnceHovered) {
    std::unique_ptr<Controls::RegionButton> button(MakeButton<Controls::RegionButton>("r", 0, 0));
    const Input::Point first[4] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    const Input::Point second[4] = {{0, 0}, {40, 0}, {40, 20}, {0, 20}};
    button->m_firstRegion = Controls::PolygonRegion(first, 4);
    button->m_secondRegion = std::make_unique<Controls::PolygonRegion>(second, 4);
    button->m_alpha = 0;  // the region button has no alpha condition
    EXPECT_EQ(button->HitTest({10, 10}), 1);
    // The point (30, 10) lies beyond the first region, 20 wide, but within the second, 40 wide. It
    // therefore shows which of the two is in use.
    EXPECT_EQ(button->HitTest({30, 10}), 0);
    button->m_state = Controls::Button::Hover;
    EXPECT_EQ(button->HitTest({30, 10}), 1);
    // Without a second region, a hovered button falls back to the first, which doesn't contain the
    // point.
    button->m_secondRegion.reset();
    EXPECT_EQ(button->HitTest({30, 10}), 0);
}

TEST_F(ButtonDrawing, FinalizeGivesBothBoardsBack) {
    m_button->m_decideEffect = Controls::Button::kZoomEffect;
    // Deciding directly starts the zoom without any mouse input, which creates the second board.
    m_button->Decide();
    ASSERT_NE(m_button->m_pZoomBoard, nullptr);
    // Counted once both boards exist, so Finalize must lower the number by exactly two. It also
    // clears both pointers, leaving none to a board already given back.
    const size_t before = m_manager->Boards().size();
    m_button->Finalize();
    EXPECT_EQ(m_manager->Boards().size(), before - 2);
    EXPECT_EQ(m_button->m_pBoard, nullptr);
    EXPECT_EQ(m_button->m_pZoomBoard, nullptr);
}

}  // namespace
