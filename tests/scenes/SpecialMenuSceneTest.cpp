// The bonus menu: entries made from the special_menu rows as polygon buttons that call their screens,
// the description strip following the entry under the pointer, and rows that name nothing usable.
#include <gtest/gtest.h>

#include <string>

#include "engine/objects/Dialog.h"
#include "engine/objects/controls/Button.h"
#include "engine/screens/SpecialMenuScene.h"
#include "engine/screens/TitleScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScreenWorld.h"

namespace {

using Scenes::SpecialMenuScene;

// A screen the menu calls: it only has to exist and go back.
class CalledScreen : public Scenes::Scene {
public:
    // The layout is loaded before the common buttons are bound, because "!_back" comes from it.
    // Without that button the tests could not return to the menu by a click.
    void Initialize() override {
        SetupCamera();
        m_layout.Load("called");
        m_layout.m_visible = 1;
        m_layout.m_alpha = 255;
        BindCommonButtons();
    }
};

// Opens the menu over rows that each test writes itself. SpecialSoundScene is deliberately not
// registered here, which gives the tests a target without a screen.
class BonusMenu : public TestSupport::ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        Register<SpecialMenuScene>("SpecialMenuScene");
        // The simple screen is registered under the name the rows use as their target, so calling
        // an entry needs none of the real screen's pictures or tables.
        Register<CalledScreen>("SpecialGraphicScene");
        Register<Scenes::TitleScene>("TitleScene");
        PutLayout("called", {Button("!_back", 500, 400)});
        PutLayout("SP_Menu",
                  {Board("textbox", 0, 440, 40, 17), Button("entry_a", 100, 100), Button("entry_b", 100, 200),
                   Button("entry_c", 100, 300), Button("!_back", 500, 400), Button("!_title", 550, 400)});
    }
    // The rows, then the menu opened over a stand-in parent.
    SpecialMenuScene* Open(const std::string& rows) {
        // The rows must be in the table before the menu starts. The DELETE clears out other
        // entries, so positions and counts depend on the given rows alone.
        ExecuteOnGameDataBase("DELETE FROM special_menu;" + rows);
        auto* menu = dynamic_cast<SpecialMenuScene*>(Start("SpecialMenuScene"));
        Frame();
        return menu;
    }
    // The points are eight numbers as text, x1 to y4, so that a test can pass shortened or broken
    // polygons. A corner of -1 ends the polygon early.
    static std::string Row(int id, const std::string& name, const std::string& target,
                           const std::string& points) {
        return "INSERT INTO special_menu (id, name, target, x1, y1, x2, y2, x3, y3, x4, y4) VALUES (" +
               std::to_string(id) + ", '" + name + "', '" + target + "', " + points + ");";
    }
    // Gives null both when the part is not there and when it is still a plain button, which is how
    // the tests tell buttons with a row from those without.
    Controls::RegionButton* Region(SpecialMenuScene* menu, const std::string& name) {
        return dynamic_cast<Controls::RegionButton*>(menu->m_layout.FindPart(name));
    }
    int StripCell(SpecialMenuScene* menu) { return menu->descriptionCell; }
    // Moves the pointer without pressing and runs two frames, so the strip has followed by the
    // time its cell is read.
    void Point(int x, int y) {
        m_devices->pointerX = x;
        m_devices->pointerY = y;
        Frames(2);
    }
};

TEST_F(BonusMenu, EntriesHitByTheirPolygonAndCallTheirScreen) {
    // A triangle inside entry_a's picture: its upper right corner is no longer the entry.
    SpecialMenuScene* menu =
        Open(Row(1, "entry_a", "SpecialGraphicScene", "100, 100, 140, 100, 100, 120, -1, -1"));
    ASSERT_NE(menu, nullptr);
    Controls::RegionButton* entry = Region(menu, "entry_a");
    ASSERT_NE(entry, nullptr);
    // Children are drawn in order, so the last one lies on top.
    EXPECT_EQ(menu->m_layout.m_children.back(), entry) << "the entry is drawn above the other parts";
    EXPECT_EQ(entry->m_decideEffect, Controls::Button::kZoomEffect);
    // The slanted edge runs from (140,100) to (100,120), so a point is inside while (x - 100) / 40
    // + (y - 100) / 20 is at most 1. (102,102) gives 0.15 and hits; (138,118) gives 1.85 and
    // misses, although it lies on the picture.
    EXPECT_EQ(entry->HitTest({102, 102}), 1);
    EXPECT_EQ(entry->HitTest({138, 118}), 0) << "inside the picture but outside the triangle";

    Click(138, 118);
    EXPECT_EQ(Current(), menu);
    Click(103, 103);
    ASSERT_NE(dynamic_cast<CalledScreen*>(Current()), nullptr);
    // The parent link is what the called screen's back button follows to return here.
    EXPECT_EQ(Current()->m_pParent, menu);

    Click(505, 405);  // the called screen's back
    EXPECT_EQ(Current(), menu) << "the menu is current again, as it was left";
    // The same pointer as before shows that the menu was kept, not built again.
    EXPECT_EQ(Region(menu, "entry_a"), entry);
}

// The first row has two corners before its -1, and the 0, 0 after that is not taken up as a third.
// The second has -1 as its very first x, so the three good corners behind it do not count either.
TEST_F(BonusMenu, PolygonsOfFewerThanThreePointsNeverHit) {
    SpecialMenuScene* menu =
        Open(Row(1, "entry_a", "SpecialGraphicScene", "100, 100, 140, 120, -1, -1, 0, 0") +
             Row(2, "entry_b", "SpecialGraphicScene", "-1, 200, 140, 200, 140, 220, 100, 220"));
    for (const char* name : {"entry_a", "entry_b"}) {
        SCOPED_TRACE(name);
        Controls::RegionButton* entry = Region(menu, name);
        ASSERT_NE(entry, nullptr) << "the row still makes its button";
        // The grid covers both buttons and a margin around them. ASSERT stops at the first hit
        // instead of reporting hundreds of points.
        for (int y = 95; y < 325; y += 5)
            for (int x = 95; x < 145; x += 5) ASSERT_EQ(entry->HitTest({x, y}), 0) << x << ", " << y;
    }
    // This is the middle of the line from (100,100) to (140,120), where a polygon of two points
    // would be most likely to hit.
    Click(120, 110);
    EXPECT_EQ(Current(), menu);
}

// The cell depends on the row's position in the table, counted from 1, not on the button. The
// values checked here fit 18 times the position less 1: the second row gives 35, the third 53, the
// sixth 107. Cell 0 means no description.
TEST_F(BonusMenu, TheStripDescribesTheEntryUnderThePointer) {
    SpecialMenuScene* menu = Open(Row(1, "missing", "", "0, 0, 1, 0, 1, 1, -1, -1") +
                                  Row(2, "entry_a", "", "100, 100, 140, 100, 140, 120, 100, 120") +
                                  Row(3, "entry_b", "", "100, 200, 140, 200, 140, 220, 100, 220"));
    Point(300, 300);
    EXPECT_EQ(StripCell(menu), 0);
    Point(110, 110);
    EXPECT_EQ(StripCell(menu), 35) << "a row without its button still takes position 1";
    Point(110, 210);
    EXPECT_EQ(StripCell(menu), 53);

    // The cell of a clicked entry stays while its zoom runs.
    m_devices->buttons[0] = 0x80;
    // Press and release get a frame each, so the menu sees both changes of the button.
    Frame();
    m_devices->buttons[0] = 0;
    Frame();
    Point(300, 300);
    EXPECT_EQ(StripCell(menu), 53);
    // Long enough for the zoom to end. The target is empty, so the menu stays current and the
    // strip falls back to the pointer, which is over no entry.
    Frames(20);
    EXPECT_EQ(StripCell(menu), 0);

    EXPECT_EQ(SpecialMenuScene::DescriptionCell(6), 107);
    EXPECT_EQ(SpecialMenuScene::DescriptionCell(7), 0) << "past the table: no description";
    EXPECT_EQ(SpecialMenuScene::DescriptionCell(-1), 0);
}

// Three rows that open nothing for different reasons: a target with no registered screen, a name
// with no button, and an empty target. The capture starts before the menu opens because the
// messages come while it is being set up.
TEST_F(BonusMenu, UnusableRowsOpenNothingAndAreSaidOnce) {
    TestSupport::LogCapture log;
    SpecialMenuScene* menu =
        Open(Row(1, "entry_a", "SpecialSoundScene", "100, 100, 140, 100, 140, 120, 100, 120") +
             Row(2, "nowhere", "SpecialGraphicScene", "100, 300, 140, 300, 140, 320, 100, 320") +
             Row(3, "entry_b", "", "100, 200, 140, 200, 140, 220, 100, 220"));
    // The row without a button is still counted, which keeps the positions of the rows after it.
    EXPECT_EQ(menu->entries.size(), 3u);
    Controls::RegionButton* unregistered = Region(menu, "entry_a");
    ASSERT_NE(unregistered, nullptr);
    EXPECT_EQ(unregistered->m_enabled, 0) << "a screen this program lacks is shown disabled";
    EXPECT_TRUE(log.Contains("SpecialSoundScene"));
    EXPECT_TRUE(log.Contains("nowhere"));
    EXPECT_EQ(Region(menu, "entry_c"), nullptr) << "buttons without rows stay as they were";

    // The entry is hit by its polygon but disabled, so the click does not reach the target.
    Click(110, 110);
    Click(110, 210);  // an empty target zooms and opens nothing
    EXPECT_EQ(Current(), menu);
}

TEST_F(BonusMenu, RowsForTheCommonButtons) {
    // Two rows for one button: the second polygon, the first target.
    SpecialMenuScene* menu =
        Open(Row(1, "!_back", "SpecialGraphicScene", "500, 400, 520, 400, 520, 420, 500, 420") +
             Row(2, "!_back", "", "530, 400, 540, 400, 540, 420, 530, 420") +
             Row(3, "!_title", "SpecialGraphicScene", "550, 400, 590, 400, 590, 420, 550, 420"));
    Controls::RegionButton* back = Region(menu, "!_back");
    ASSERT_NE(back, nullptr);
    // This point lies in the first row's polygon, which the second row has replaced.
    EXPECT_EQ(back->HitTest({505, 405}), 0);
    EXPECT_EQ(back->HitTest({535, 405}), 1);
    Click(535, 405);
    ASSERT_NE(dynamic_cast<CalledScreen*>(Current()), nullptr) << "back now opens the first row's target";
    // The same point that missed in the menu works here, because it now falls on the called
    // screen's own back button.
    Click(505, 405);
    ASSERT_EQ(Current(), menu);

    // The row gives "!_title" a polygon, but its target is not called: the button keeps its
    // question.
    Click(560, 405);
    ASSERT_NE(m_scenes->m_pDialog, nullptr) << "the title row still asks first";
    EXPECT_EQ(m_scenes->m_pDialog->m_dialogName, "Title");
}

// Open starts the menu directly, so it has no parent to go back to. The empty title layout is
// there so that the title screen can be opened.
TEST_F(BonusMenu, BackWithoutAParentGoesToTheTitle) {
    PutLayout("title", {});
    SpecialMenuScene* menu = Open("");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->entries.empty());
    // The pointer rests away from the buttons, so the right click alone has to trigger going back.
    m_devices->pointerX = 300;
    m_devices->pointerY = 300;
    Frame();
    m_devices->buttons[1] = 0x80;
    Frame();
    m_devices->buttons[1] = 0;
    Frames(3);
    EXPECT_NE(dynamic_cast<Scenes::TitleScene*>(Current()), nullptr);
}

}  // namespace
