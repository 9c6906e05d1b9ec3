// The quick-load list on real frames: where it opens over the ring of quick saves and which box is the
// newest, the arrows, wheel and bar moving it, and a quick save loaded back into the story.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/io/DataBaseManager.h"
#include "engine/core/io/SaveManager.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/Dialog.h"
#include "engine/objects/controls/Scrollbar.h"
#include "engine/screens/ScenarioScene.h"
#include "game/scenes/QuickLoadScene.h"
#include "game/scenes/SaveLoadScene.h"
#include "tests/support/ResourceDescriptions.h"
#include "tests/support/ScreenWorld.h"

namespace {

class QuickLoadScreen : public TestSupport::ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        // The track is 220 high and the knob 20, which leaves 200 pixels of travel, the same as
        // the bar's range of 0 to 200.
        Put("Object\\UI\\qbar.qmobj", TestSupport::ObjectFileBytes(R"({
            "type": "scrollbar", "name": "qload_scroll", "image": "button.png", "vertical": 1,
            "minimum": 0, "maximum": 200,
            "cells": {"track": [0, 0, 20, 220], "knob": [0, 0, 20, 20], "knobPressed": [0, 20, 20, 20]}})"));
        std::vector<std::string> records = {
            Button("qload_upup", 500, 10),
            Button("qload_up", 500, 40),
            Button("qload_down", 500, 70),
            Button("qload_downdown", 500, 100),
            Button("!_back", 590, 440),
            R"({"type": "scrollbar", "file": "qbar.qmobj", "x": 600, "y": 20})"};
        // The boxes stand 80 apart from y = 10, so the third starts at 10 + 80 * 2 = 170. The
        // clicks in the loading test are worked out from this spacing.
        for (int i = 1; i <= 5; ++i)
            records.push_back(Board("qload_box" + std::to_string(i), 10, 10 + 80 * (i - 1), 4, 4));
        PutLayout("ADV_qload", records);
        // The 200 x 60 board is far larger than the 4 x 4 box marker, so a click at x = 50, 20
        // below a box's top, lands on it and clear of the next box.
        PutLayout("ADV_qload_Box",
                  {Board("collision_dammy", 0, 0, 200, 60), Board("save_box01_new", 150, 0)});
        // Must agree with the five qload_box boards above. It also fixes the last top offset at
        // 100 - 5 = 95.
        m_save->settings->System.Save.QuickLoadItemCount = 5;
        m_save->settings->Dialog.Messages.Load = "load?";
        Register<Scenes::QuickLoadScene>("QuickLoadScene");
        Register<Scenes::ScenarioScene>("ScenarioScene");
        m_story = dynamic_cast<Scenes::ScenarioScene*>(Start("ScenarioScene"));
        ASSERT_NE(m_story, nullptr);
        Frame();
    }

    // Replaces every row of playdata with ids first to last. A range with first > last, such as
    // (1, 0), just empties the table. The preference is left alone, so a test sets lastquicksaveid
    // itself, before Open().
    void PutQuickSaves(int first, int last) {
        SQLite::Connection& saves = m_save->databases->saveDataBase;
        SQLite::Prepare("DELETE FROM playdata", saves)->Step();
        for (int id = first; id <= last; ++id) {
            SQLite::StatementPtr insert = SQLite::Prepare(
                "INSERT INTO playdata (id, savedate, day, route) VALUES (?, '202603040506', 1, 0)", saves);
            insert->BindInt(1, id);
            insert->Step();
        }
    }
    Scenes::QuickLoadScene* Open() {
        auto* screen = dynamic_cast<Scenes::QuickLoadScene*>(m_scenes->CreateScene("QuickLoadScene"));
        m_scenes->CallScene(screen, m_story);
        Frame();
        return screen;
    }
    void Close(Scenes::QuickLoadScene* screen) {
        m_scenes->ReturnToParent(screen);
        Frame();
    }
    static std::vector<int> Shown(Scenes::QuickLoadScene* screen) {
        std::vector<int> offsets;
        for (const auto& item : screen->m_items) offsets.push_back(item->m_index);
        return offsets;
    }
    // Position among the visible boxes, not the ring offset; -1 when no visible box is marked new.
    // Check for -1 before using it as an index.
    static int NewestItem(Scenes::QuickLoadScene* screen) {
        for (size_t i = 0; i < screen->m_items.size(); ++i)
            if (screen->m_items[i]->m_isNew != 0) return static_cast<int>(i);
        return -1;
    }

    Scenes::ScenarioScene* m_story = nullptr;
};

// The window ends on the newest save where it can: with 108 next, the newest is 107 at offset 7,
// so offsets 3 to 7 show. With 101 next, the newest is offset 0 and nothing lies above it, so the
// window stays at 0 and the newest is the first box.
TEST_F(QuickLoadScreen, OpensWithTheNewestQuickSaveLastAlsoAfterTheRingWrapped) {
    struct Case {
        int next;
        int first, last;  // the quick saves present (first > last: none)
        std::vector<int> shown;
        int newestItem;
        bool firstItemEmpty;
    };
    const Case cases[] = {
        {0, 1, 0, {0, 1, 2, 3, 4}, -1, true},             // no quick save yet
        {108, 100, 107, {3, 4, 5, 6, 7}, 4, false},       // newest 107
        {100, 100, 199, {95, 96, 97, 98, 99}, 4, false},  // full ring, newest 199
        {101, 100, 199, {0, 1, 2, 3, 4}, 0, false},       // wrapped once more, newest 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        PutQuickSaves(c.first, c.last);
        m_save->preference->lastquicksaveid = c.next;
        Scenes::QuickLoadScene* screen = Open();
        EXPECT_EQ(Shown(screen), c.shown);
        EXPECT_EQ(NewestItem(screen), c.newestItem);
        EXPECT_EQ(screen->m_items[0]->m_saveTime == 0, c.firstItemEmpty);
        Close(screen);
    }
}

// The single arrows and a wheel notch of 120 move by one, the double arrows by a page of five. The
// top offset stays within 0 to 95.
TEST_F(QuickLoadScreen, TheArrowsTheWheelAndTheBarMoveTheWindowWithinTheRing) {
    PutQuickSaves(100, 199);
    m_save->preference->lastquicksaveid = 100;
    Scenes::QuickLoadScene* screen = Open();
    ASSERT_NE(screen->m_pScrollbar, nullptr);
    EXPECT_DOUBLE_EQ(screen->m_pScrollbar->GetPosition(), 1.0);

    ClickPart(screen->m_layout, "qload_up");
    ClickPart(screen->m_layout, "qload_up");
    EXPECT_EQ(screen->m_topOffset, 93);
    // 93 + 5 would be 98, so this step is cut to 95.
    ClickPart(screen->m_layout, "qload_downdown");
    EXPECT_EQ(screen->m_topOffset, 95);  // not past the end
    ClickPart(screen->m_layout, "qload_upup");
    EXPECT_EQ(screen->m_topOffset, 90);
    EXPECT_NEAR(screen->m_pScrollbar->GetPosition(), 90.0 / 95.0, 0.01);

    m_devices->wheel = 120;
    Frame();
    EXPECT_EQ(screen->m_topOffset, 89);
    m_devices->wheel = -120;
    Frame();
    m_devices->wheel = -120;
    Frame();
    EXPECT_EQ(screen->m_topOffset, 91);
    EXPECT_EQ(Shown(screen).front(), 91);

    // The knob dragged to the top of the bar shows the start of the ring.
    Controls::Scrollbar* bar = screen->m_pScrollbar;
    // Each stage of the drag gets its own frame: pointer on the knob, button down, pointer moved,
    // button up. Setting several at once would hide the stages from the screen, which sees only
    // the state at each frame.
    m_devices->pointerX = static_cast<int>(bar->m_x) + bar->m_knobX + 5;
    m_devices->pointerY = static_cast<int>(bar->m_y) + bar->m_knobY + 5;
    Frame();
    m_devices->buttons[0] = 0x80;
    Frame();
    // 50 above the bar's top, so the knob has to stop at its upper end.
    m_devices->pointerY = static_cast<int>(bar->m_y) - 50;
    Frame();
    m_devices->buttons[0] = 0;
    Frame();
    EXPECT_EQ(screen->m_topOffset, 0);
    ClickPart(screen->m_layout, "qload_upup");
    EXPECT_EQ(screen->m_topOffset, 0);
}

// The three scriptLine values tell the outcomes apart: 1 is save 103, 2 is save 104, and 50 is the
// story's present state, which must survive a No.
TEST_F(QuickLoadScreen, AQuickSaveIsLoadedBackIntoTheStoryAfterYes) {
    PutQuickSaves(1, 0);
    m_save->playData->scriptLine = 1;
    ASSERT_EQ(m_save->saves->Save(103, m_story), 1);
    m_save->playData->scriptLine = 2;
    ASSERT_EQ(m_save->saves->Save(104, m_story), 1);
    m_save->preference->lastquicksaveid = 105;
    m_save->playData->scriptLine = 50;
    Scenes::QuickLoadScene* screen = Open();
    ASSERT_EQ(Shown(screen), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(NewestItem(screen), 4);

    Click(50, 10 + 80 * 2 + 20);  // offset 2: empty, nothing asked
    EXPECT_EQ(m_scenes->m_pDialog, nullptr);
    Click(50, 10 + 80 * 3 + 20);
    ASSERT_NE(m_scenes->m_pDialog, nullptr);
    // The fourth box is offset 3, so the dialog carries the id 100 + 3.
    EXPECT_EQ(m_scenes->m_pDialog->m_dialogName, "103");
    // The answer is set straight on the dialog, and the next frame acts on it.
    m_scenes->m_pDialog->m_result = Objects::Dialog::AnsweredNo;
    Frame();
    EXPECT_EQ(Current(), screen);
    EXPECT_EQ(m_save->playData->scriptLine, 50);

    Click(50, 10 + 80 * 3 + 20);
    ASSERT_NE(m_scenes->m_pDialog, nullptr);
    m_scenes->m_pDialog->m_result = Objects::Dialog::AnsweredYes;
    Frame();
    Frame();
    EXPECT_EQ(Current(), m_story);
    EXPECT_EQ(m_save->playData->scriptLine, 1);
    // The list has left the scene stack, and the load went into the existing story scene without
    // adding another.
    EXPECT_EQ(m_scenes->m_scenes.size(), 1u);
}

// A preference of 0 starts the ring at 100, and 199 is followed by 100.
TEST_F(QuickLoadScreen, TheQuickSaveButtonWritesTheRingsNextSlotsAndTheListShowsTheNewest) {
    struct Case {
        int next;                // the lastquicksaveid preference before
        std::vector<int> slots;  // written by two presses
        int nextAfter;
    };
    const Case cases[] = {{0, {100, 101}, 102}, {150, {150, 151}, 152}, {199, {199, 100}, 101}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        // Emptied for each case, so the rows found afterwards are just those of the two presses.
        PutQuickSaves(1, 0);
        m_save->preference->lastquicksaveid = c.next;
        m_story->OnTextBoxButton("tbU_QSAVE");
        m_story->OnTextBoxButton("tbU_QSAVE");
        EXPECT_EQ(Current(), m_story);
        std::vector<int> written;
        SQLite::StatementPtr rows =
            SQLite::Prepare("SELECT id FROM playdata ORDER BY id", m_save->databases->saveDataBase);
        while (rows->Step()) written.push_back(rows->GetColumnInt(0));
        std::vector<int> expected = c.slots;
        // The query returns ids in ascending order, while the wrapped case lists its slots as
        // written, 199 then 100.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(written, expected);
        EXPECT_EQ(m_save->preference->lastquicksaveid, c.nextAfter);
    }
    // After the wrap the list opens on the newest save, slot 100.
    Scenes::QuickLoadScene* screen = Open();
    // The last case left 101 as the next id. The check also keeps a -1 from being used as an index
    // below.
    ASSERT_GE(NewestItem(screen), 0);
    EXPECT_EQ(screen->m_items[NewestItem(screen)]->m_index, 0);
    Close(screen);
}

// The save and load buttons open the same scene class, told apart by m_mode: 0 for saving, 1 for
// loading. Each screen is closed before the next button, because the buttons are pressed on the
// story.
TEST_F(QuickLoadScreen, TheTextBoxButtonsOpenTheListOverAStillOfTheStoryAndTheSlotsInTheirMode) {
    Register<Scenes::SaveLoadScene>("SaveLoadScene");
    PutLayout("Save", {Button("!_back", 590, 10)});
    PutLayout("Save_Box", {});
    m_story->OnTextBoxButton("tbU_QLOAD");
    auto* list = dynamic_cast<Scenes::QuickLoadScene*>(Current());
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->m_pSnapshot, nullptr);
    EXPECT_NE(list->m_pSnapshot->m_pBoard, nullptr);
    Frame();
    Close(list);

    const struct {
        const char* button;
        int mode;
    } cases[] = {{"tbD_SAVE", 0}, {"tbD_LOAD", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        m_story->OnTextBoxButton(c.button);
        auto* slots = dynamic_cast<Scenes::SaveLoadScene*>(Current());
        ASSERT_NE(slots, nullptr);
        EXPECT_EQ(slots->m_mode, c.mode);
        Frame();
        m_scenes->ReturnToParent(slots);
        Frame();
        EXPECT_EQ(Current(), m_story);
    }
}

}  // namespace
