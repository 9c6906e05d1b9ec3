// The choice menu: boxes from their layouts, the highlight by keys and mouse over enabled boxes only,
// a decision through the box button's decide effect, the fades, and bad flag lists.
#include <gtest/gtest.h>

#include "engine/media/input/Point.h"
#include "engine/objects/SelectObject.h"
#include "engine/objects/controls/Button.h"
#include "engine/platform/DirectInputKeys.h"
#include "engine/platform/TextCodec.h"
#include "tests/objects/TextDisplayFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourceDescriptions.h"

namespace {

namespace Dik = Platform::Dik;
using Items = std::vector<std::string>;

constexpr uint32_t kBoxColor = 0xFF3060C0u;

class SelectMenu : public ObjectsTest::TextDisplayFixture {
protected:
    SelectMenu() : TextDisplayFixture(1024, 576) {}

    void SetUp() override {
        TextDisplayFixture::SetUp();
        PutImage("UI\\dot.png", TestSupport::MakeImage(4, 4, [](int, int) { return 0xFF000000u; }));
        PutImage("UI\\select.png", TestSupport::MakeImage(600, 480, [](int, int) { return kBoxColor; }));
        PutSoundEffect("choice");
        m_tree.Put("Object\\UI\\select_button.qmobj",
                   TestSupport::ObjectFileBytes(Platform::TextCodec::Cp932ToUtf8(R"({
            "type": "button", "name": "adv_select", "image": "select.png", "effect": "拡大",
            "cells": {"normal": [0, 0, 600, 100], "hover": [0, 100, 600, 100],
                      "decided": [0, 200, 600, 100], "disabled": [0, 300, 600, 100]}})")));
        // The menu of three: its box anchors 110 pixels apart.
        m_tree.Put("Layout\\ADV_select3.qmlay", TestSupport::LayoutFileBytes(R"({"records": [
            {"type": "board", "name": "adv_select_box01", "image": "dot.png", "cell": [0, 0, 4, 4], "x": 0, "y": 0},
            {"type": "board", "name": "adv_select_box02", "image": "dot.png", "cell": [0, 0, 4, 4], "x": 0, "y": 110},
            {"type": "board", "name": "adv_select_box03", "image": "dot.png", "cell": [0, 0, 4, 4], "x": 0, "y": 220}]})"));
        // A menu of two whose layout has one anchor only.
        m_tree.Put("Layout\\ADV_select2.qmlay", TestSupport::LayoutFileBytes(R"({"records": [
            {"type": "board", "name": "adv_select_box01", "image": "dot.png", "cell": [0, 0, 4, 4], "x": 0, "y": 0}]})"));
        for (const char* box : {"ADV_select_Box01", "ADV_select_Box02", "ADV_select_Box03"})
            m_tree.Put(std::string("Layout\\") + box + ".qmlay", TestSupport::LayoutFileBytes(R"({"records": [
                {"type": "button", "file": "select_button.qmobj", "x": 200, "y": 130},
                {"type": "board", "name": "adv_select_textbox", "image": "dot.png", "cell": [0, 0, 4, 4], "x": 260, "y": 160}]})"));
        Finish();
        m_settings.Select.Font = Font(22);
        m_settings.History.WordFont = Font(22, 0xFFFFFFFFu);
        m_settings.System.SelectBoxSe = "choice";
    }

    // Open, then updated and drawn until the fade-in has ended (drawing gives the buttons the alpha).
    void OpenAndWait(const Items& items, const std::vector<int>& enabled) {
        m_menu.Open(items, enabled);
        for (int i = 0; i < 25 && m_menu.GetState() != Objects::SelectObject::kOpen; ++i) Frame();
        ASSERT_EQ(m_menu.GetState(), Objects::SelectObject::kOpen);
        Frame();
    }
    Platform::Image Frame() {
        m_menu.Update();
        BeginFrame();
        m_menu.Draw();
        return EndFrame();
    }
    Controls::Button* ButtonOf(int position) { return m_menu.m_boxes[position]->GetButton(); }

    Objects::SelectObject m_menu;
};

TEST_F(SelectMenu, OpensBoxesFromTheirLayoutsAndFadesIn) {
    m_menu.Open({"  北へ行く ", "南へ", "戻る"}, {1, 1, 1});
    EXPECT_TRUE(IsPlaying("choice"));
    ASSERT_EQ(m_menu.m_boxes.size(), 3u);
    EXPECT_EQ(m_menu.m_focus, 0);
    EXPECT_EQ(m_menu.m_boxes[0]->m_text, "北へ行く");  // trimmed
    EXPECT_EQ(ButtonOf(2)->m_name, "adv_select3");
    // The third box lies where its anchor put it; the caption at its own anchor.
    EXPECT_EQ(ButtonOf(2)->m_y, 130 + 220);
    EXPECT_EQ(m_menu.m_boxes[2]->m_caption.m_y, 160 + 220);
    // The first two buttons have their slanted regions, the third its rectangle.
    EXPECT_TRUE(ButtonOf(0)->m_region);
    EXPECT_TRUE(ButtonOf(1)->m_region);
    EXPECT_FALSE(ButtonOf(2)->m_region);

    // Open ran the first update: alpha 10, and +10 each update up to the 26th.
    EXPECT_EQ(m_menu.m_alpha, 10);
    for (int i = 2; i < 26; ++i) m_menu.Update();
    EXPECT_EQ(m_menu.m_alpha, 250);
    EXPECT_EQ(m_menu.GetState(), Objects::SelectObject::kFadingIn);
    m_menu.OnKeyDown(Dik::Down);  // ignored while fading in
    EXPECT_EQ(m_menu.m_focus, 0);
    Frame();
    EXPECT_EQ(m_menu.GetState(), Objects::SelectObject::kOpen);
    EXPECT_EQ(m_menu.m_alpha, 255);
    // Buttons take the alpha a draw gave them at their next update.
    const Platform::Image frame = Frame();
    EXPECT_TRUE(TestSupport::RgbNear(frame.Pixel(210, 130 + 110 + 5), kBoxColor));

    // The focused box is white and selected, the others grey and not.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const uint32_t colour =
            m_menu.m_boxes[i]->m_caption.m_letters[0]->m_pBoard->m_pVertex->m_colorTopLeft;
        EXPECT_EQ(colour, i == 0 ? 0xFFFFFFFFu : 0xFFA0A0A0u);
        EXPECT_EQ(ButtonOf(i)->m_selected, i == 0 ? 1 : 0);
    }
}

TEST_F(SelectMenu, KeysMoveOverEnabledBoxesOnly) {
    OpenAndWait({"a", "b", "c"}, {0, 1, 1});
    EXPECT_EQ(m_menu.m_focus, 1);
    struct Step {
        int key;
        int focus;
    };
    const Step steps[] = {
        {Dik::Up, 1},     // 0 is disabled
        {Dik::Down, 2},   // to 2
        {Dik::Right, 2},  // wraps to 0, disabled
        {Dik::Left, 1},   // back to 1
        {Dik::Escape, 1},
    };
    for (const Step& step : steps) {
        m_menu.OnKeyDown(step.key);
        EXPECT_EQ(m_menu.m_focus, step.focus) << step.key;
    }
}

TEST_F(SelectMenu, EnterDecidesThroughTheDecideEffectAndReportsAfterTheFadeOut) {
    OpenAndWait({"a", "b", "c"}, {1, 1, 1});
    m_menu.OnKeyDown(Dik::Down);
    m_menu.OnKeyDown(Dik::Down);
    m_input.m_bAcceptInput = 1;
    m_menu.OnKeyDown(Dik::Return);
    EXPECT_EQ(m_menu.m_decided, 1);
    EXPECT_EQ(m_input.m_bAcceptInput, 0);
    EXPECT_EQ(m_menu.m_focus, 2);
    m_menu.Update();
    EXPECT_EQ(m_menu.GetState(), Objects::SelectObject::kFadingOut);
    EXPECT_EQ(m_menu.m_alpha, 245);
    m_menu.OnKeyDown(Dik::Up);  // no input while fading out
    EXPECT_EQ(m_menu.m_focus, 2);
    for (int i = 1; i < 25; ++i) m_menu.Update();
    EXPECT_EQ(m_menu.IsDecided(), 0);
    m_menu.Update();
    EXPECT_EQ(m_menu.IsDecided(), 1);
    EXPECT_EQ(m_menu.m_visible, 0);
    EXPECT_TRUE(m_menu.m_boxes.empty());
    EXPECT_EQ(m_menu.m_focus, 2);
    // The choice state reads the chosen item now, after the boxes have gone.
    EXPECT_EQ(m_menu.ItemIndexOf(m_menu.m_focus), 2);
    EXPECT_EQ(m_menu.ItemIndexOf(3), -1);
    // A new menu forgets the old boxes' items.
    m_menu.Open({"x"}, {1});
    EXPECT_EQ(m_menu.ItemIndexOf(2), -1);
}

TEST_F(SelectMenu, MouseHighlightsAndClicksOnlyEnabledBoxes) {
    OpenAndWait({"a", "b", "c"}, {1, 0, 1});
    // Inside the second box's slanted region: disabled, so no highlight and no click.
    const Input::Point second{500, 280};
    m_menu.OnMouseMove(second);
    EXPECT_EQ(m_menu.m_focus, 0);
    m_menu.OnLeftButtonDown(second);
    m_menu.OnLeftButtonUp(second);
    EXPECT_EQ(m_menu.m_decided, 0);
    // Inside the first box's rectangle but outside its region: nothing either.
    m_menu.OnMouseMove({785, 135});
    m_menu.OnMouseMove({210, 140});
    EXPECT_EQ(m_menu.m_focus, 0);
    // The third box by its rectangle: highlighted, then chosen by a click.
    const Input::Point third{500, 130 + 220 + 50};
    m_menu.OnMouseMove(third);
    EXPECT_EQ(m_menu.m_focus, 2);
    m_menu.OnLeftButtonDown(third);
    m_menu.OnLeftButtonUp(third);
    EXPECT_EQ(m_menu.m_decided, 1);
    EXPECT_EQ(m_menu.m_focus, 2);
    EXPECT_EQ(m_menu.ItemIndexOf(2), 2);
}

TEST_F(SelectMenu, ADecidedEventAloneDoesNotDecide) {
    OpenAndWait({"a", "b", "c"}, {1, 1, 1});
    // Nor does a sender that is none of the menu's boxes.
    for (const char* name : {"adv_select0", "adv_select4", "other", "adv_selectx"}) {
        Controls::Button stray;
        stray.m_name = name;
        EXPECT_EQ(m_menu.Decide(&stray), -1) << name;
    }
    EXPECT_EQ(m_menu.m_decided, 0);
    EXPECT_EQ(m_menu.m_focus, 0);
    ButtonOf(0)->m_decideEffect.clear();
    ButtonOf(0)->Decide();
    m_menu.Update();
    EXPECT_EQ(m_menu.GetState(), Objects::SelectObject::kOpen);
}

TEST_F(SelectMenu, BadFlagListsAndMissingLayoutsNeverBreakTheMenu) {
    {
        TestSupport::LogCapture log;
        OpenAndWait({"a", "b", "c"}, {0});
        EXPECT_EQ(log.Lines().size(), 1u);
        ASSERT_EQ(m_menu.m_boxes.size(), 3u);
        EXPECT_EQ(m_menu.m_boxes[2]->m_enabled, 1);
        EXPECT_EQ(m_menu.m_focus, 1);
    }
    // No enabled box: no focus, and Enter and the arrows are ignored.
    OpenAndWait({"a", "b", "c"}, {0, 0, 0});
    EXPECT_EQ(m_menu.m_focus, -1);
    for (int key : {Dik::Return, Dik::NumpadEnter, Dik::Up, Dik::Down}) m_menu.OnKeyDown(key);
    EXPECT_EQ(m_menu.m_focus, -1);
    EXPECT_EQ(m_menu.m_decided, 0);

    // A layout with fewer anchors than items: the items without one get no box.
    OpenAndWait({"a", "b"}, {1, 1});
    EXPECT_EQ(m_menu.m_boxes.size(), 1u);

    // No layout for four items at all: an empty menu that still opens and closes.
    TestSupport::LogCapture log;
    OpenAndWait({"a", "b", "c", "d"}, {1, 1, 1, 1});
    EXPECT_TRUE(m_menu.m_boxes.empty());
    EXPECT_EQ(m_menu.m_focus, -1);
    EXPECT_FALSE(log.Lines().empty());
    m_menu.OnKeyDown(Dik::Return);
    m_menu.Close();
    for (int i = 0; i < 26; ++i) m_menu.Update();
    EXPECT_EQ(m_menu.IsDecided(), 1);
}

}  // namespace
