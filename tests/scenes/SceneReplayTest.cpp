// The scene replay on real frames: the list's character tabs by their polygons, the rows of a tab
// locked, new or seen, scrolling, a replay started from a row that plays its script in the replay's
// own boxes and comes back to the list, and what a replay must not do to the player's records.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/variable/SystemVariableManager.h"
#include "engine/objects/TextBox.h"
#include "engine/objects/controls/Button.h"
#include "engine/objects/controls/Scrollbar.h"
#include "engine/scenario/saving/AlreadyReadTextManager.h"
#include "engine/scenario/states/TextWaitState.h"
#include "engine/scenes/ScreenNames.h"
#include "engine/screens/MemoryScene.h"
#include "engine/screens/SpecialSubScenarioScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourceDescriptions.h"
#include "tests/support/ScreenWorld.h"

namespace {

using Scenes::SpecialSubScenarioScene;

// Stands for the bonus menu that calls the list.
class MenuStandIn : public Scenes::Scene {};

std::string Numbered(const char* pattern, int number) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

struct Setting::TextBoxSetting::TextBox Entry(const std::string& type, int isSlide) {
    struct Setting::TextBoxSetting::TextBox entry;
    entry.Type = type;
    entry.IsSlide = isSlide;
    return entry;
}

class SceneReplay : public TestSupport::ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        Put("Object\\UI\\bar.qmobj", TestSupport::ObjectFileBytes(R"({
            "type": "scrollbar", "name": "memory_scroll", "image": "button.png", "vertical": 1,
            "minimum": 0, "maximum": 100,
            "cells": {"track": [0, 0, 20, 120], "knob": [0, 0, 20, 20], "knobPressed": [0, 20, 20, 20]}})"));
        std::vector<std::string> records;
        for (int t = 1; t <= 7; ++t) records.push_back(Button(Numbered("sp_memory_ch%02d", t), 0, 0));
        for (int i = 1; i <= 10; ++i) {
            records.push_back(Board(Numbered("sp_memory_box%02d", i), 400, 30 * i, 1, 1));
            records.push_back(Button(Numbered("Memory_cursor%02d", i), 360, 30 * i));
        }
        for (const std::string& record :
             {Button("memory_up", 600, 10), Button("memory_down", 600, 400),
              std::string(R"({"type": "scrollbar", "file": "bar.qmobj", "x": 610, "y": 40})"),
              Board("memory_name_big", 10, 10, 40, 20), Board("memory_name_small", 10, 40, 40, 20),
              Button("!_back", 560, 440)})
            records.push_back(record);
        PutLayout("SP_Memory", records);
        PutLayout("SP_Memory_Box", {Board("sp_memory_title", 4, 2, 1, 1), Board("sp_memory_new", 200, 0),
                                    Board("sp_memory_check", 200, 0)});
        Setting::SettingManager& settings = *m_save->settings;
        settings.Special.MemoryNameFont.Name = "ＭＳ ゴシック";
        settings.Special.MemoryNameFont.Size = 20;
        settings.Special.MemorySelectColor = 0xFFFFC040u;
        settings.TextBox.TextBox = {Entry("dialogue", 0), Entry("memory_dialogue", 1), Entry("history", 0),
                                    Entry("memory_monologue", 0), Entry("memory_dialogue", 0)};
        m_marks->SetTextLinePrefixes("");
        Register<SpecialSubScenarioScene>("SpecialSubScenarioScene");
        Register<Scenes::MemoryScene>("MemoryScene");
        Register<Scenes::ScenarioScene>("ScenarioScene");
        Register<MenuStandIn>("SpecialMenuScene");
    }

    // Tab 0 has 23 rows (f00 ... f22), tab 1 four, the other tabs none.
    void PutRows() {
        std::string sql = "INSERT INTO special_subscenario_item (type, title, flag_name) VALUES ";
        for (int k = 0; k < 23; ++k)
            sql += "(0, 'scene " + std::to_string(k) + "', '" + Numbered("f%02d", k) + "'), ";
        sql += "(1, 'one', 'g0'), (1, 'two', 'g1'), (1, 'three', 'g2'), (1, 'four', 'g3');";
        ExecuteOnGameDataBase(sql);
        m_save->systemVariables->Initialize(m_save->databases->gameDataBase);
    }
    void PutReplayScript(const std::string& name) {
        Put("Scenario\\" + name + ".qm",
            "<textboxtype type=\"dialogue\">\n＠a\nあ<pb>\n＠b\nい<pb>\n<scenarioend>\n");
    }

    // The list called over a stand-in of the bonus menu, as the menu calls it.
    SpecialSubScenarioScene* OpenFromMenu() {
        m_menu = Start("SpecialMenuScene");
        Scenes::Scene* list = m_scenes->CreateScene("SpecialSubScenarioScene");
        m_scenes->CallScene(list, m_menu);
        Frame();
        return dynamic_cast<SpecialSubScenarioScene*>(list);
    }
    static std::string Title(const Scenes::SubScenarioItem& item) { return item.m_title.m_text; }
    std::vector<std::string> Titles(SpecialSubScenarioScene* list) {
        std::vector<std::string> titles;
        for (const Scenes::SubScenarioItem& item : list->items)
            if (item.m_visible == 1) titles.push_back(Title(item));
        return titles;
    }
    int Shown(SpecialSubScenarioScene* list, const std::string& name) {
        return list->m_layout.FindPart(name)->m_visible;
    }
    int BoardShown(const Scenes::SubScenarioItem& item, const char* name) {
        return item.m_layout.FindPart(name)->m_visible;
    }
    void ClickItem(const Scenes::SubScenarioItem& item) {
        Click(static_cast<int>(item.m_x + item.m_title.m_x) + 4,
              static_cast<int>(item.m_y + item.m_title.m_y) + 2);
    }
    int Value(const std::string& name) { return m_save->systemVariables->GetValue(name); }

    Scenes::Scene* m_menu = nullptr;
};

TEST_F(SceneReplay, TheTabsAnswerWithinTheirPolygonsOnly) {
    PutRows();
    SpecialSubScenarioScene* list = OpenFromMenu();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->selectedTab, 0);
    struct Case {
        int x, y;
        int tab;
    };
    // Tab 2's top-left corner, the gap between tabs 1 and 2, inside tab 5, tab 7's far edge (outside).
    for (const Case& c :
         {Case{206, 272, 1}, Case{205, 300, 1}, Case{230, 450, 4}, Case{341, 450, 4}, Case{340, 511, 6}}) {
        SCOPED_TRACE(c.tab);
        Click(c.x, c.y);
        EXPECT_EQ(list->selectedTab, c.tab);
        for (int t = 1; t <= 7; ++t)
            EXPECT_EQ(
                dynamic_cast<Controls::Button*>(list->m_layout.FindPart(Numbered("sp_memory_ch%02d", t)))
                    ->m_selected,
                t - 1 == c.tab ? 1 : 0);
    }
}

TEST_F(SceneReplay, ATabShowsItsRowsNumberedFromOneAndScrollsOneRowAtATime) {
    PutRows();
    m_save->systemVariables->SetValue("g1", 1);
    m_save->systemVariables->SetValue("g2", 2);
    SpecialSubScenarioScene* list = OpenFromMenu();
    ASSERT_NE(list, nullptr);
    // The first tab: 23 rows, the arrows and the bar shown.
    EXPECT_EQ(Titles(list).size(), 10u);
    for (const char* part : {"memory_up", "memory_down", "memory_scroll"})
        EXPECT_EQ(Shown(list, part), 1) << part;
    for (int k = 0; k < 14; ++k) ClickPart(list->m_layout, "memory_down");
    EXPECT_EQ(list->topIndex, 13);
    EXPECT_EQ(Title(list->items[9]), std::string("23　") + Scenes::ScreenNames::kLockedWord);
    auto* bar = dynamic_cast<Controls::Scrollbar*>(list->m_layout.FindPart("memory_scroll"));
    EXPECT_DOUBLE_EQ(bar->GetPosition(), 1.0);
    bar->SetPosition(0.5);
    bar->RaiseEvent(Controls::ValueChanged, bar);
    EXPECT_EQ(list->topIndex, 7);  // 6.5 rounds up
    ClickPart(list->m_layout, "memory_up");
    EXPECT_EQ(list->topIndex, 6);

    // The second tab: four rows, numbered from 01 again, locked, new and seen.
    list->SelectTab(dynamic_cast<Controls::Control*>(list->m_layout.FindPart("sp_memory_ch02")));
    EXPECT_EQ(Titles(list), (std::vector<std::string>{
                                std::string("01　") + Scenes::ScreenNames::kLockedWord, "02　two",
                                "03　three", std::string("04　") + Scenes::ScreenNames::kLockedWord}));
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(Shown(list, Numbered("Memory_cursor%02d", k)), k <= 4 ? 1 : 0) << k;
    for (const char* part : {"memory_up", "memory_down", "memory_scroll"})
        EXPECT_EQ(Shown(list, part), 0) << part;
    const struct {
        int item;
        int fresh;
        int seen;
    } boards[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}};
    for (const auto& b : boards) {
        SCOPED_TRACE(b.item);
        EXPECT_EQ(BoardShown(list->items[b.item], "sp_memory_new"), b.fresh);
        EXPECT_EQ(BoardShown(list->items[b.item], "sp_memory_check"), b.seen);
    }
    // A locked row ignores the pointer.
    ClickItem(list->items[0]);
    EXPECT_EQ(Current(), list);
}

TEST_F(SceneReplay, AReplayPlaysInItsOwnBoxesLeavesNoReadMarksAndReturnsToTheList) {
    PutRows();
    PutReplayScript("g1");
    m_save->systemVariables->SetValue("g1", 1);
    SpecialSubScenarioScene* list = OpenFromMenu();
    list->SelectTab(dynamic_cast<Controls::Control*>(list->m_layout.FindPart("sp_memory_ch02")));
    ClickItem(list->items[1]);
    auto* replay = dynamic_cast<Scenes::MemoryScene*>(Current());
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(replay->m_pParent, list);
    EXPECT_EQ(Value("g1"), 2);
    // "dialogue" from the first "memory_dialogue" (a slide), the backlog's entry and the monologue.
    ASSERT_EQ(replay->m_textBoxes.size(), 3u);
    EXPECT_EQ(replay->m_textBoxes.at("dialogue")->m_transitionKind, Objects::TextBox::kSlide);
    EXPECT_EQ(replay->m_textBoxes.count("history"), 1u);
    EXPECT_EQ(replay->m_textBoxes.count("monologue"), 1u);
    EXPECT_EQ(m_save->preference->outsideStory, 0);  // the voice switches apply again

    // Saving and loading are not offered.
    TestSupport::LogCapture log;
    for (const char* button : {"tbU_QSAVE", "tbD_SAVE", "tbD_LOAD", "tbU_QLOAD"}) {
        replay->OnTextBoxButton(button);
        Frame();
        EXPECT_EQ(Current(), replay) << button;
    }
    EXPECT_FALSE(m_save->saves->CheckSlot(100, m_save->databases->saveDataBase));
    EXPECT_TRUE(log.Contains("replay"));

    // A page finished in the replay leaves the player's read marks alone; in the story it marks them.
    m_marks->ScanScript("g1");
    Objects::TextBox* box = replay->m_textBoxes.at("dialogue");
    box->m_scriptFile = "g1";
    box->m_speakerLine = 1;  // "＠a"
    replay->m_currentTextBoxName = "dialogue";
    Scenario::TextWaitState pages;
    const auto finishPage = [&](Scenario::IStory* where) {
        pages.LButtonUp(where, {0, 0});
        pages.Update(where);
    };
    finishPage(replay);
    EXPECT_EQ(m_marks->IsRead("g1", 1), 0);
    auto* story = dynamic_cast<Scenes::ScenarioScene*>(m_scenes->CreateScene("ScenarioScene"));
    ASSERT_NE(story, nullptr);
    m_scenes->ClearPendingScenes();
    story->m_textBoxes["dialogue"] = box;
    story->m_currentTextBoxName = "dialogue";
    finishPage(story);
    EXPECT_EQ(m_marks->IsRead("g1", 1), 1);
    story->m_textBoxes.clear();
    m_scenes->QueueForDeletion(story);

    // The end of the script: back to the list.
    replay->OnScenarioEnd();
    Frame();
    EXPECT_EQ(Current(), list);
    EXPECT_EQ(list->m_pParent, m_menu);  // the list keeps its caller
    EXPECT_EQ(BoardShown(list->items[1], "sp_memory_check"), 1);
    EXPECT_EQ(BoardShown(list->items[1], "sp_memory_new"), 0);
    Frames(2);
    // The list's back button returns to the menu that called it.
    ClickPart(list->m_layout, "!_back");
    Frames(2);
    EXPECT_EQ(Current(), m_menu);
}

TEST_F(SceneReplay, WithoutAParentTheListAndTheReplayMakeTheirWayBack) {
    PutRows();
    // A list without a caller goes back to a new bonus menu.
    auto* list = dynamic_cast<SpecialSubScenarioScene*>(Start("SpecialSubScenarioScene"));
    Frame();
    list->ReturnToParent();
    Frame();
    EXPECT_NE(dynamic_cast<MenuStandIn*>(Current()), nullptr);
    // A replay without a caller ends on a new list.
    auto* replay = dynamic_cast<Scenes::MemoryScene*>(m_scenes->CreateScene("MemoryScene"));
    m_scenes->ChangeScene(Current(), replay);
    Frame();
    replay->OnScenarioEnd();
    Frame();
    EXPECT_NE(dynamic_cast<SpecialSubScenarioScene*>(Current()), nullptr);
    EXPECT_EQ(Current()->m_pParent, nullptr);
}

TEST_F(SceneReplay, AMissingScriptAnEmptyTableOrNoLayoutLeavesTheListUsable) {
    TestSupport::LogCapture log;
    PutRows();
    m_save->systemVariables->SetValue("g0", 1);  // no script "g0"
    SpecialSubScenarioScene* list = OpenFromMenu();
    list->SelectTab(dynamic_cast<Controls::Control*>(list->m_layout.FindPart("sp_memory_ch02")));
    ClickItem(list->items[0]);
    EXPECT_EQ(Current(), list);
    EXPECT_EQ(Value("g0"), 1);
    EXPECT_TRUE(log.Contains("g0"));
    // A tab without rows.
    list->SelectTab(dynamic_cast<Controls::Control*>(list->m_layout.FindPart("sp_memory_ch05")));
    EXPECT_TRUE(Titles(list).empty());
    list->ShowRows(40);  // beyond the rows: nothing changes
    ClickPart(list->m_layout, "!_back");
    Frames(2);
    EXPECT_EQ(Current(), m_menu);

    // Neither layout.
    Put("Layout\\SP_Memory.qmlay", "");
    Put("Layout\\SP_Memory_Box.qmlay", "");
    list = OpenFromMenu();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(Titles(list).empty());
    list->LoadRows(0);
    list->ShowRows(0);
    EXPECT_EQ(Titles(list).size(), 10u);
    Frames(2);
    list->ReturnToParent();
    Frames(2);
    EXPECT_EQ(Current(), m_menu);
}

}  // namespace
