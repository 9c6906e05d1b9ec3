// Controls that turn clicks and drags into a value: the scroll bar, the seven-step slider and the
// selection group, drawn into real frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/utility/Delegate.h"
#include "engine/objects/LayoutObject.h"
#include "engine/objects/controls/MultiSelect.h"
#include "engine/objects/controls/Scrollbar.h"
#include "engine/objects/controls/VolumeSlider.h"
#include "tests/objects/controls/ControlDrawing.h"

namespace {

using TestSupport::kBlack;
using TestSupport::kBlue;
using TestSupport::kGreen;
using TestSupport::kRed;

// Counts ValueChanged events. The delegate keeps a pointer to this object, so it has to exist
// whenever the watched control raises the event.
struct Changes {
    void OnChanged(Controls::Control*) { ++count; }
    void Watch(Controls::Control& control) {
        control.AddHandler(Controls::ValueChanged,
                           new Utility::Delegate<Changes, Controls::Control>(this, &Changes::OnChanged));
    }
    int count = 0;
};

class ValueControls : public TestSupport::ControlDrawing {
protected:
    // A horizontal bar at (20, 50) whose knob runs from `minimum` to `maximum` (as the file gives them).
    std::unique_ptr<Controls::Scrollbar> MakeBar(int minimum, int maximum, int vertical = 0) {
        auto bar = std::make_unique<Controls::Scrollbar>();
        bar->m_image = "bar.png";
        bar->m_vertical = vertical;
        bar->m_minimum = minimum;
        bar->m_maximum = maximum;
        // The cells match bar.png: the grey track above, the red knob at the left below it and the
        // green pressed knob beside that.
        bar->m_trackCell = Cell(0, 0, 100, 10);
        bar->m_knobCell = Cell(0, 10, 10, 10);
        bar->m_knobPressedCell = Cell(10, 10, 10, 10);
        bar->m_x = 20;
        bar->m_y = 50;
        // The limits must be set before this call, since Initialize puts a downward pair in order
        // and notes the direction in m_reversed.
        bar->Initialize();
        return bar;
    }

    static Objects::Board Cell(int u, int v, int width, int height) {
        Objects::Board cell;
        cell.m_u = u;
        cell.m_v = v;
        cell.m_width = width;
        cell.m_height = height;
        return cell;
    }

    // Seven 20x20 buttons side by side at y = 10 named "s0".."s6", children of the layout.
    std::vector<std::string> AddRow(Objects::LayoutObject& layout, const std::string& prefix, int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            names.push_back(prefix + std::to_string(i));
            Controls::Button* button = MakeButton(names.back(), static_cast<float>(i * 20), 10);
            // The buttons stand 20 pixels apart but their cells are 40 wide, so without this they
            // would cover their neighbours. Each cell of the picture has a single colour, so half
            // of it looks the same.
            for (Objects::Board* cell : {&button->m_normalCell, &button->m_hoverCell, &button->m_decidedCell,
                                         &button->m_disabledCell})
                cell->m_width = 20;
            layout.m_children.push_back(button);
        }
        return names;
    }

    // Each button's colour in a frame of the layout: 'R' normal, 'B' decided, '?' otherwise.
    std::string Row(Objects::LayoutObject& layout, int count) {
        // Opaque, so that the colours reach the frame unmixed and can be compared exactly.
        layout.m_alpha = 255;
        const Platform::Image image = DrawOne(layout);
        std::string out;
        for (int i = 0; i < count; ++i) {
            // Five pixels into button i from its left and top edges, since the row starts at y =
            // 10.
            const uint32_t pixel = image.Pixel(i * 20 + 5, 15);
            out += pixel == kRed ? 'R' : pixel == kBlue ? 'B' : '?';
        }
        return out;
    }

    // A click as the player makes it: press and release over the button, then the frame's update.
    static void Click(Objects::LayoutObject& layout, const std::string& name) {
        auto* button = dynamic_cast<Controls::Button*>(layout.FindPart(name));
        ASSERT_NE(button, nullptr);
        const Input::Point at{static_cast<int>(button->m_x) + 5, static_cast<int>(button->m_y) + 5};
        button->OnLeftButtonDown(at);
        button->OnLeftButtonUp(at);
        layout.Update();
    }
};

TEST_F(ValueControls, DraggingTheKnobMovesItToAValueWithinTheLimits) {
    std::unique_ptr<Controls::Scrollbar> bar = MakeBar(0, 90);
    Changes changes;
    changes.Watch(*bar);
    Platform::Image frame = DrawOne(*bar);
    EXPECT_EQ(frame.Pixel(25, 55), kRed);  // the knob at 0
    EXPECT_EQ(frame.Pixel(35, 55), 0xFF808080u);

    // The knob covers x 20 to 29, so 60 is bare track. A press there neither starts a drag nor
    // makes the knob jump.
    bar->OnLeftButtonDown({60, 55});  // on the track: nothing
    bar->OnMouseMove({70, 55});
    EXPECT_EQ(bar->m_dragging, 0);
    EXPECT_EQ(bar->m_knobX, 0);

    bar->OnLeftButtonDown({23, 55});  // 3 pixels into the knob
    // The grip of 3 pixels is kept: 68 - 20 - 3 = 45, and 45 of 90 is position 0.5. Without it the
    // knob would jump when first moved.
    bar->OnMouseMove({68, 55});
    EXPECT_EQ(bar->m_knobX, 45);
    EXPECT_EQ(changes.count, 1);
    EXPECT_DOUBLE_EQ(bar->GetPosition(), 0.5);
    frame = DrawOne(*bar);
    EXPECT_EQ(frame.Pixel(67, 55), kGreen);  // pressed knob at 20 + 45
    EXPECT_EQ(frame.Pixel(25, 55), 0xFF808080u);

    // 200 - 20 - 3 = 177 is held to 90 and counts as one change. The move to 220 ends at 90 again
    // and raises nothing, so the count stops at 2.
    bar->OnMouseMove({200, 55});  // beyond the maximum: held there
    bar->OnMouseMove({220, 55});
    EXPECT_EQ(bar->m_knobX, 90);
    EXPECT_EQ(changes.count, 2);
    bar->OnLeftButtonUp({220, 55});
    // After the release a move no longer drags the knob, and it is drawn with its normal red cell
    // again, at x 110 to 119.
    bar->OnMouseMove({30, 55});
    EXPECT_EQ(bar->m_knobX, 90);
    frame = DrawOne(*bar);
    EXPECT_EQ(frame.Pixel(115, 55), kRed);
    EXPECT_DOUBLE_EQ(bar->GetPosition(), 1.0);
}

TEST_F(ValueControls, LimitsGivenDownwardsReverseTheBar) {
    std::unique_ptr<Controls::Scrollbar> bar = MakeBar(300, 0, 1);
    EXPECT_EQ(bar->m_minimum, 0);
    EXPECT_EQ(bar->m_maximum, 300);
    EXPECT_EQ(bar->m_reversed, 1);
    // The knob offset still runs from 0 to 300, but the position is read backwards: offset 0 is
    // 1.0 and offset 300 is 0.0.
    EXPECT_DOUBLE_EQ(bar->GetPosition(), 1.0);
    bar->m_knobY = 300;
    EXPECT_DOUBLE_EQ(bar->GetPosition(), 0.0);
    // On the reversed bar 0.25 lies at (1 - 0.25) * 300 = 225. A vertical bar puts this in m_knobY
    // and leaves m_knobX alone.
    bar->SetPosition(0.25);
    EXPECT_EQ(bar->m_knobY, 225);
    EXPECT_EQ(bar->m_knobX, 0);
    bar->SetPosition(7.0);  // held to the track
    EXPECT_EQ(bar->m_knobY, 0);

    // Equal limits leave no distance to divide by; the position is then defined as 0.
    std::unique_ptr<Controls::Scrollbar> flat = MakeBar(40, 40);
    EXPECT_DOUBLE_EQ(flat->GetPosition(), 0.0);
}

TEST_F(ValueControls, AVerticalBarDragsAlongY) {
    std::unique_ptr<Controls::Scrollbar> bar = MakeBar(0, 50, 1);
    bar->OnLeftButtonDown({25, 52});
    // The press was 2 pixels into the knob, so 72 - 50 - 2 = 20. The sideways movement from 25 to
    // 90 has no effect.
    bar->OnMouseMove({90, 72});
    EXPECT_EQ(bar->m_knobY, 20);
    EXPECT_EQ(bar->m_knobX, 0);
    // The pointer has left the knob sideways, but the drag keeps the hand.
    EXPECT_EQ(m_cursor->m_kind, Input::MouseDecorater::Arrow);
    // The hand comes back in Update and not in the mouse move, so a drag needs the regular updates
    // to keep its cursor.
    bar->Update();
    EXPECT_EQ(m_cursor->m_kind, Input::MouseDecorater::Hand);
    EXPECT_EQ(DrawOne(*bar).Pixel(25, 75), kGreen);
}

TEST_F(ValueControls, TheSliderSelectsTheStepsUpToItsLevel) {
    Objects::LayoutObject layout;
    Controls::VolumeSlider slider;
    slider.Bind(layout, AddRow(layout, "s", 7));
    struct Case {
        int level;
        const char* row;
    };
    // The level is the index of the last selected step, so 3 lights four buttons and -1 none. 7 is
    // past the last step and is ignored, which shows because it follows 3 and the row stays the
    // same.
    for (const Case& c : {Case{3, "BBBBRRR"}, Case{7, "BBBBRRR"}, Case{6, "BBBBBBB"}, Case{0, "BRRRRRR"},
                          Case{-1, "RRRRRRR"}}) {
        slider.SetLevel(c.level);
        layout.Update();
        EXPECT_EQ(Row(layout, 7), c.row) << "level " << c.level;
    }
}

TEST_F(ValueControls, ClickingAStepSetsTheLevelAndAlwaysTellsTheOwner) {
    Objects::LayoutObject layout;
    Controls::VolumeSlider slider;
    slider.Bind(layout, AddRow(layout, "s", 7));
    Changes changes;
    changes.Watch(slider);
    Click(layout, "s4");
    EXPECT_EQ(slider.m_level, 4);
    EXPECT_EQ(Row(layout, 7), "BBBBBRR");
    // The level does not change here, yet the second click is reported too, unlike in the
    // selection group below.
    Click(layout, "s4");
    EXPECT_EQ(changes.count, 2);
    Click(layout, "s1");
    EXPECT_EQ(Row(layout, 7), "BBRRRRR");
}

TEST_F(ValueControls, ASliderWithMissingStepsWorksWithTheStepsItHas) {
    Objects::LayoutObject layout;
    Controls::VolumeSlider slider;
    AddRow(layout, "s", 4);
    // No child is called "nothing", so that step stays null while the later names keep their own
    // index.
    slider.Bind(layout, {"s0", "s1", "nothing", "s3"});
    EXPECT_EQ(slider.m_steps[2], nullptr);
    // Level 5 is accepted although only four names were bound; it selects the steps that exist, 0,
    // 1 and 3.
    slider.SetLevel(5);
    layout.Update();
    EXPECT_EQ(Row(layout, 4), "BBRB");  // s2 is not one of the slider's steps
    Click(layout, "s3");
    EXPECT_EQ(slider.m_level, 3);
    // Finalize forgets the buttons, so the slider keeps no pointers to objects that belong to the
    // layout's tree.
    slider.Finalize();
    for (Controls::Button* step : slider.m_steps) EXPECT_EQ(step, nullptr);
}

TEST_F(ValueControls, AGroupKeepsOneChoiceAndTellsOnlyOfChanges) {
    Objects::LayoutObject layout;
    Controls::MultiSelect group;
    group.Bind(layout, AddRow(layout, "g", 3));
    Changes changes;
    changes.Watch(group);
    EXPECT_EQ(group.GetSelectedIndex(), -1);
    // A choice made from code shows in the row but raises no event; only a click that changes the
    // choice does.
    group.SetSelectedIndex(1);
    layout.Update();
    EXPECT_EQ(Row(layout, 3), "RBR");
    EXPECT_EQ(changes.count, 0);

    Click(layout, "g2");
    EXPECT_EQ(group.GetSelectedIndex(), 2);
    EXPECT_EQ(Row(layout, 3), "RRB");
    EXPECT_EQ(changes.count, 1);
    // Clicking the chosen button must not switch it off: the group would then show no choice while
    // its index was still 2.
    Click(layout, "g2");  // the chosen one again
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(Row(layout, 3), "RRB");

    // With three buttons, 3 is the first index too high. -1 is what an untouched group returns,
    // but it cannot be set to clear a choice.
    group.SetSelectedIndex(3);  // out of range
    group.SetSelectedIndex(-1);
    EXPECT_EQ(group.GetSelectedIndex(), 2);
}

}  // namespace
