// The backlog screen on real frames: which records its rows show, scrolling by the buttons, the wheel
// and the bar, a voice replayed, a monologue opened, and the jump back to an earlier page.
#include <gtest/gtest.h>

#include "engine/objects/ColorBoard.h"
#include "engine/objects/controls/Button.h"
#include "engine/objects/controls/Scrollbar.h"
#include "engine/screens/ScenarioScene.h"
#include "game/scenes/HistoryScene.h"
#include "tests/support/ResourceDescriptions.h"
#include "tests/support/ScreenWorld.h"

namespace {

// Builds a small backlog layout of four row boxes, fills the history with numbered pages and
// drives the real screen through simulated input, then compares its rows, scroll index, sounds and
// pixels. SetUp must put layouts, settings, name plates and sounds in place before the story scene
// starts, since the screen is later opened over that story. AddPages writes each history record
// and its snapshot as a pair, OpenOverStory shows the screen, and ShownTexts and RowPart read the
// rows back. Page numbers double as record indices, so expected rows follow from the top index
// alone.
class Backlog : public TestSupport::ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        // The track's 220 less the knob's 20 leaves 200 of travel, which equals the bar's maximum.
        Put("Object\\UI\\bar.qmobj", TestSupport::ObjectFileBytes(R"({
            "type": "scrollbar", "name": "history_scroll", "image": "button.png", "vertical": 1,
            "minimum": 0, "maximum": 200,
            "cells": {"track": [0, 0, 20, 220], "knob": [0, 0, 20, 20], "knobPressed": [0, 20, 20, 20]}})"));
        // Four history_box boards give the screen four rows, so ten pages have a highest top index
        // of 10 - 4 = 6.
        PutLayout("History",
                  {Button("history_upup", 500, 10), Button("history_up", 500, 40),
                   Button("history_down", 500, 70), Button("history_downdown", 500, 100),
                   R"({"type": "scrollbar", "file": "bar.qmobj", "x": 600, "y": 20})",
                   Board("history_box1", 0, 0), Board("history_box2", 0, 100), Board("history_box3", 0, 200),
                   Board("history_box4", 0, 300), Button("!_back", 500, 440)});
        PutLayout("History_Box",
                  {Board("textbox_name1", 60, 10), Board("textbox1", 60, 40), Board("name_box", 50, 5),
                   Board("history_rts1", 0, 0), Board("history_chara", 10, 10),
                   Board("history_text1", 50, 35), Button("history_voice", 400, 10),
                   Button("history_return", 400, 40), Button("history_monologue", 400, 70)});
        PutLayout("hb_main", {Board("frame", 100, 100)});
        PutLayout("hb_icon", {});
        Setting::SettingManager& settings = *m_save->settings;
        for (Setting::SettingFont* font : {&settings.History.NameFont, &settings.History.WordFont}) {
            font->Name = "ＭＳ ゴシック";
            font->Size = 16;
            font->ForeColor = 0xFFFFFFFFu;
        }
        // The `struct` keyword is needed because TextBoxSetting also has a data member called
        // TextBox, which hides the type of that name.
        struct Setting::TextBoxSetting::TextBox entry;
        entry.Type = "history";
        entry.Font = settings.History.WordFont;
        // Object and IconFile name the two hb_ layouts put in place above; a renamed layout has to
        // be renamed here too.
        entry.Object = "hb_main";
        entry.IconFile = "hb_icon";
        settings.TextBox.TextBox.push_back(entry);
        // 'a' is the speaker AddPages gives to ordinary pages, so their name lookup finds a row.
        ExecuteOnGameDataBase("INSERT INTO history (name, u, v) VALUES ('その他', 0, 20), ('a', 0, 40);");
        Register<Scenes::HistoryScene>("HistoryScene");
        Register<Scenes::ScenarioScene>("ScenarioScene");
        for (const char* voice : {"v1", "v2"}) PutSound(Audio::SoundKindVoice, voice);
        m_story = dynamic_cast<Scenes::ScenarioScene*>(Start("ScenarioScene"));
        ASSERT_NE(m_story, nullptr);
    }

    // `count` pages, each with its snapshot; every third page is voiced.
    void AddPages(int count) {
        for (int k = 0; k < count; ++k) {
            // Pages 0 and 6 get "v1", 3 and 9 get "v2", the rest no voice. Only page 5 carries the
            // monologue speaker.
            m_history->AddRecord("page " + std::to_string(k), k % 3 == 0 ? (k % 2 == 0 ? "v1" : "v2") : "",
                                 k == 5 ? "__monologue__" : "a", "s", k);
            // Must be set before SaveHistory, so that the snapshot holds it: loading page 7's
            // snapshot brings back 107.
            m_save->playData->scriptLine = 100 + k;  // each snapshot knows its page
            ASSERT_EQ(m_save->saves->SaveHistory(m_story), 1);
        }
    }
    Scenes::HistoryScene* OpenOverStory() {
        auto* history = dynamic_cast<Scenes::HistoryScene*>(m_scenes->CreateScene("HistoryScene"));
        m_scenes->CallScene(history, m_story);
        Frame();
        return history;
    }
    // Hidden rows are skipped, so three pages give three texts although the screen has four rows.
    std::vector<std::string> ShownTexts(Scenes::HistoryScene* history) {
        std::vector<std::string> texts;
        for (const Scenes::HistoryDataParts& row : history->m_rows)
            if (row.m_visible != 0) texts.push_back(row.m_text);
        return texts;
    }
    // Buttons inside a row are found under their layout name plus the two-digit row number, as
    // "history_voice00" in row 0, while "history_rts1" is looked up without one.
    Objects::Object* RowPart(Scenes::HistoryScene* history, int row, const std::string& name) {
        return history->m_rows[row].m_layout.FindPart(name);
    }

    Scenes::ScenarioScene* m_story = nullptr;
};

TEST_F(Backlog, TheRowsShowTheNewestPagesAndTheButtonsScroll) {
    struct Case {
        int pages;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {0, {}}, {3, {"page 0", "page 1", "page 2"}}, {10, {"page 6", "page 7", "page 8", "page 9"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        // Records outlive the screen, so without clearing them the ten-page case would start on
        // top of the three pages before it.
        m_history->ClearRecords();
        AddPages(c.pages);
        Scenes::HistoryScene* history = OpenOverStory();
        EXPECT_EQ(ShownTexts(history), c.opened);
        // With ten pages each click moves four rows and stops at the end: 6 to 2 to 0. The way
        // down goes 0 to 4 to 6, and the last single step must leave it at 6.
        ClickPart(history->m_layout, "history_upup");
        ClickPart(history->m_layout, "history_upup");
        EXPECT_EQ(history->m_topIndex, 0);
        ClickPart(history->m_layout, "history_downdown");
        ClickPart(history->m_layout, "history_downdown");
        ClickPart(history->m_layout, "history_down");
        EXPECT_EQ(history->m_topIndex, std::max(c.pages - 4, 0));
        m_scenes->ReturnToParent(history);
        Frame();
        EXPECT_EQ(Current(), m_story);
    }
}

TEST_F(Backlog, TheWheelAndTheBarScrollAndTheFirstClickReplaysAVoice) {
    AddPages(10);
    Scenes::HistoryScene* history = OpenOverStory();
    ASSERT_NE(history->m_pScrollbar, nullptr);
    // Top index 6 of a possible 6 puts the knob at the very end.
    EXPECT_DOUBLE_EQ(history->m_pScrollbar->GetPosition(), 1.0);
    // One notch of 120 moves one page up, and the wheel is set anew for each frame: 6 to 5 to 4.
    m_devices->wheel = 120;
    Frame();
    m_devices->wheel = 120;
    Frame();
    EXPECT_EQ(history->m_topIndex, 4);
    EXPECT_EQ(ShownTexts(history), (std::vector<std::string>{"page 4", "page 5", "page 6", "page 7"}));
    EXPECT_NEAR(history->m_pScrollbar->GetPosition(), 4.0 / 6.0, 0.01);
    m_devices->wheel = -120;
    Frame();
    EXPECT_EQ(history->m_topIndex, 5);

    // Dragging the knob to the top of the bar shows the oldest pages.
    Controls::Scrollbar* bar = history->m_pScrollbar;
    const int knobX = static_cast<int>(bar->m_x) + bar->m_knobX + 5;
    const int knobY = static_cast<int>(bar->m_y) + bar->m_knobY + 5;
    // The pointer rests on the knob for a frame before the button goes down, so the press starts
    // on the knob.
    m_devices->pointerX = knobX;
    m_devices->pointerY = knobY;
    Frame();
    m_devices->buttons[0] = 0x80;
    Frame();
    // Fifty pixels above the bar overshoots on purpose: the position has to stop at the first
    // page.
    m_devices->pointerY = static_cast<int>(bar->m_y) - 50;
    Frame();
    m_devices->buttons[0] = 0;
    Frame();
    EXPECT_EQ(history->m_topIndex, 0);
    EXPECT_EQ(ShownTexts(history).front(), "page 0");

    // Row 0 holds page 0, voiced: its very first click plays the voice.
    Objects::Object* voice = RowPart(history, 0, "history_voice00");
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->m_visible, 1);
    EXPECT_EQ(RowPart(history, 1, "history_voice01")->m_visible, 0) << "page 1 has no voice";
    ClickPart(history->m_rows[0].m_layout, "history_voice00");
    EXPECT_TRUE(IsPlaying("v1"));
    // Page 3's voice stops the one this screen started.
    ClickPart(history->m_rows[3].m_layout, "history_voice03");
    EXPECT_TRUE(IsPlaying("v2"));
    EXPECT_FALSE(IsPlaying("v1"));
}

TEST_F(Backlog, WithoutItsBoxSettingTheFirstClickStillReachesTheRow) {
    // Cleared before the screen is created, so it opens with no "history" entry to build its box
    // from.
    m_save->settings->TextBox.TextBox.clear();
    AddPages(1);
    Scenes::HistoryScene* history = OpenOverStory();
    ClickPart(history->m_rows[0].m_layout, "history_voice00");
    EXPECT_TRUE(IsPlaying("v1"));
}

TEST_F(Backlog, AMonologueOpensInItsBoxWhichTakesTheNextClick) {
    AddPages(10);
    Scenes::HistoryScene* history = OpenOverStory();
    ClickPart(history->m_layout, "history_up");  // pages 5-8: page 5 is a monologue
    Objects::Object* monologue = RowPart(history, 0, "history_monologue00");
    ASSERT_NE(monologue, nullptr);
    EXPECT_EQ(monologue->m_visible, 1);
    // A monologue row offers its monologue button in place of the return button.
    EXPECT_EQ(RowPart(history, 0, "history_return00")->m_visible, 0);
    ClickPart(history->m_rows[0].m_layout, "history_monologue00");
    EXPECT_NE(history->BoxState(), Objects::TextBox::kHidden);
    // Without the box this notch would move the top index from 5 to 4.
    m_devices->wheel = 120;
    Frame();
    EXPECT_EQ(history->m_topIndex, 5) << "no scrolling under the box";
    Frames(20);  // the box has faded in
    // The layout's buttons start at x 400 or beyond, so this click lands on none of them and only
    // the box can react.
    Click(5, 5);
    EXPECT_EQ(history->BoxState(), Objects::TextBox::kHidden);
}

TEST_F(Backlog, ARowWhoseNameCannotBeLookedUpStillShowsItsOwnPage) {
    AddPages(10);
    Scenes::HistoryScene* history = OpenOverStory();
    // Closed after opening, so the first filling had its names and only the refill after
    // scrolling, from 6 to 2, meets the failed lookup.
    m_save->databases->gameDataBase.Close();
    ClickPart(history->m_layout, "history_upup");
    EXPECT_EQ(ShownTexts(history), (std::vector<std::string>{"page 2", "page 3", "page 4", "page 5"}));
    // Row 1 is page 3: its voice must be its own even though the name plate stays at -1.
    EXPECT_EQ(history->m_rows[1].m_voice, "v2");
    EXPECT_EQ(history->m_rows[1].m_namePlate.u, -1);
}

TEST_F(Backlog, ReturningToAPageLoadsItsSnapshotAndMarksTheReturnPoint) {
    AddPages(10);
    Scenes::HistoryScene* history = OpenOverStory();
    ClickPart(history->m_rows[1].m_layout, "history_return01");  // page 7
    EXPECT_EQ(Current(), m_story);
    EXPECT_EQ(m_story->m_pParent, nullptr);
    // AddPages left scriptLine at 109, so 107 can only come from the loaded snapshot.
    EXPECT_EQ(m_save->playData->scriptLine, 107) << "snapshot 507 was loaded";
    ASSERT_EQ(m_history->GetCount(), 11);
    std::vector<Scenario::HistoryRecord*> records;
    // Reading from index 7 yields records 7 to 10, the last being the marker added by the return.
    // The caller owns the records and deletes them.
    m_history->GetRecords(7, records);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[3]->speaker, "__sceneback__");
    for (Scenario::HistoryRecord* record : records) delete record;
    // Slots are 500 plus the record index, so the marker, record 10, has a snapshot of its own.
    EXPECT_TRUE(m_save->saves->serializer.ExistsSlot(m_save->databases->historyDataBase, 510));

    // Eleven records open at top index 7, which puts the marker in row 3: it shows its sign and
    // offers no return.
    history = OpenOverStory();
    EXPECT_EQ(RowPart(history, 3, "history_rts1")->m_visible, 1);
    EXPECT_EQ(RowPart(history, 3, "history_return03")->m_visible, 0);
}

TEST_F(Backlog, TheTextBoxButtonOpensTheBacklogOverAStillOfTheStory) {
    // A green picture over the whole story; the story is not drawn while the backlog is open.
    Drawing::TextureBoard* board = m_manager->CreateBoard(m_gameWidth, m_gameHeight, 0);
    board->SetCornerColors(TestSupport::kGreen, TestSupport::kGreen, TestSupport::kGreen, TestSupport::kGreen,
                           0);
    board->m_pVertex->m_alpha = 255;
    auto* picture = new Objects::ColorBoard();
    picture->m_pBoard = board;
    m_story->m_objectManager.Add(picture, 0);
    Frame();
    AddPages(1);
    m_story->OnTextBoxButton("tbD_HISTORY");
    auto* history = dynamic_cast<Scenes::HistoryScene*>(Current());
    ASSERT_NE(history, nullptr);
    ASSERT_NE(history->m_pBackground, nullptr);
    // Recoloured after the backlog has opened: a background drawn live from the story would turn
    // red, while the still keeps green.
    board->SetCornerColors(TestSupport::kRed, TestSupport::kRed, TestSupport::kRed, TestSupport::kRed, 0);
    Frames(2);
    Platform::Image image;
    ASSERT_TRUE(m_graphics->CaptureScreenImage(&image));
    EXPECT_TRUE(TestSupport::RgbNear(image.Pixel(300, 250), TestSupport::kGreen));
    EXPECT_EQ(ShownTexts(history), std::vector<std::string>{"page 0"});
}

TEST(BacklogNames, TheShownName) {
    // ShownName is not handed this object yet returns its givenName, so it has to stay alive
    // through the loop.
    Variable::PlayData play;
    play.givenName = "ゆき";
    // Text from a '%' on is cut, unless the '%' comes first, and surrounding spaces are trimmed.
    const std::pair<const char*, const char*> cases[] = {
        {"__heroine__", "ゆき"}, {"ab%c", "ab"}, {"%abc", "%abc"}, {"  x  ", "x"}};
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(Scenes::HistoryDataParts::ShownName(stored), shown) << stored;
}

}  // namespace
