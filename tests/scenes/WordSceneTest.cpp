// The glossary on real frames: kana tabs that close up over empty groups, word items locked or titled
// by their system variables, choosing a word, scrolling by the arrows, the bar and the wheel, and the
// screen reached from the story's text-box button and left again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/variable/SystemVariableManager.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/Vertex.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/controls/Button.h"
#include "engine/objects/controls/Scrollbar.h"
#include "engine/objects/controls/WordItem.h"
#include "engine/screens/ScenarioScene.h"
#include "engine/screens/WordScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourceDescriptions.h"
#include "tests/support/ScreenWorld.h"

namespace {

// The number of item slots in the layout and the TipsWordsCount setting both come from this, so
// they cannot drift apart. With the five words of kana type 0 it leaves three windows, with top
// index 0, 1 or 2; the scrolling tests depend on that.
constexpr int kItems = 3;
constexpr const char* kSelectSe = "se_pick";

// Builds a small glossary screen: five tabs, three item slots, arrows, a bar and two text places.
// The words are left to each test, because the screen must also open without them. PutWords
// therefore has to run before Open.
class Glossary : public TestSupport::ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        // The bar is an object file of its own, and the layout record below refers to it by file
        // name. Its cells are cut from the common button picture.
        Put("Object\\UI\\bar.qmobj", TestSupport::ObjectFileBytes(R"({
            "type": "scrollbar", "name": "word_scroll", "image": "button.png", "vertical": 1,
            "minimum": 0, "maximum": 100,
            "cells": {"track": [0, 0, 20, 120], "knob": [0, 0, 20, 20], "knobPressed": [0, 20, 20, 20]}})"));
        std::vector<std::string> records;
        // Tabs stand 50 pixels apart, at x 60 to 260. The test of the closing tabs expects them to
        // move by exactly this step.
        for (int t = 1; t <= 5; ++t) records.push_back(Button(Numbered("word_%02d", t), 10 + 50 * t, 10));
        // Slots are 60 pixels apart, at y 100, 160 and 220, each with a cursor button at the same
        // height on its left.
        for (int i = 1; i <= kItems; ++i) {
            records.push_back(Board(Numbered("word_box%02d", i), 60, 40 + 60 * i, 1, 1));
            records.push_back(Button(Numbered("word_cursor%02d", i), 10, 40 + 60 * i));
        }
        for (const std::string& record :
             {Button("word_up", 400, 40), Button("word_down", 400, 300),
              std::string(R"({"type": "scrollbar", "file": "bar.qmobj", "x": 420, "y": 70})"),
              Board("word_textbox_title", 460, 40, 1, 1), Board("word_textbox_exp", 460, 80, 1, 1),
              Button("!_back", 560, 440)})
            records.push_back(record);
        PutLayout("Word", records);
        // A separate layout for the inside of one word item: its cursor, its badge for new words
        // and the place of its title.
        PutLayout("Word_Box", {Board("word_cursor", 0, 0, 200, 40), Board("word_new", 200, 0, 30, 20),
                               Board("word_title", 4, 2, 1, 1)});
        // The settings are filled in before a test opens the screen, so the item count, page count
        // and colour are there when the scene is made.
        Setting::SettingManager& settings = *m_save->settings;
        settings.System.DefaultFont.Name = "ＭＳ ゴシック";
        settings.System.DefaultFont.Size = 24;
        settings.Special.TipsWordsCount = kItems;
        settings.Special.TipsPageCount = 5;
        settings.Special.TipsSelectColor = 0xFFFFC040u;
        settings.Special.SelectSe = kSelectSe;
        PutSound(Audio::SoundKindSe, kSelectSe);
        Register<Scenes::WordScene>("WordScene");
        Register<Scenes::ScenarioScene>("ScenarioScene");
    }

    static std::string Numbered(const char* pattern, int number) {
        char name[64];
        std::snprintf(name, sizeof name, pattern, number);
        return name;
    }

    // Words of kana types 0 (five), 2, 3 and 4; type 1 has none. Values by variable name.
    void PutWords(const std::vector<std::pair<std::string, int>>& values = {}) {
        // The rows of type 0 are deliberately out of kana order, starting with E, so the screen
        // can show A, I, U, E, O only by sorting on the kana column.
        ExecuteOnGameDataBase(R"(
            INSERT INTO tips (kanatype, kana, word, explain, variablename, explain2) VALUES
              (0, 'え', 'E', 'about e', 'w_e', ''), (0, 'あ', 'A', 'about a', 'w_a', ''),
              (0, 'い', 'I', 'about i', 'w_i', 'i again'), (0, 'う', 'U', 'about u', 'w_u', ''),
              (0, 'お', 'O', 'about o', 'w_o', ''),
              (2, 'さ', 'SA', 'about sa', 'w_sa', ''), (3, 'た', 'TA', 'about ta', 'w_ta', ''),
              (4, 'な', 'NA', 'about na', 'w_na', '');)");
        // Runs after the insert because it works from the game database, and before the values, so
        // that those a test asks for are set last.
        m_save->systemVariables->Initialize(m_save->databases->gameDataBase);
        for (const auto& [name, value] : values) m_save->systemVariables->SetValue(name, value);
    }

    Scenes::WordScene* Open() {
        auto* words = dynamic_cast<Scenes::WordScene*>(Start("WordScene"));
        Frame();
        return words;
    }

    static std::string Title(Controls::WordItem* item) { return item->title.m_text; }
    // A hidden item gives "-" instead of being left out, so an entry's place in the list is still
    // its slot number.
    std::vector<std::string> Titles(Scenes::WordScene* words) {
        std::vector<std::string> titles;
        for (Controls::WordItem* item : words->wordItems)
            titles.push_back(item->m_visible == 1 ? Title(item) : "-");
        return titles;
    }
    Controls::Button* Part(Scenes::WordScene* words, const std::string& name) {
        return dynamic_cast<Controls::Button*>(words->m_layout.FindPart(name));
    }
    // A point on the upper half of an item's title.
    static Input::Point OnTitle(Controls::WordItem* item, int dy = 2) {
        // The title's position is relative to its item, so the two are added. The point is read
        // from the live objects and holds wherever the layout puts them; dy counts down from the
        // title's top edge.
        return {static_cast<int>(item->m_x + item->title.m_x) + 4,
                static_cast<int>(item->m_y + item->title.m_y) + dy};
    }
    void ClickItem(Controls::WordItem* item, int dy = 2) {
        const Input::Point point = OnTitle(item, dy);
        Click(point.x, point.y);
    }
    int Value(const std::string& name) { return m_save->systemVariables->GetValue(name); }
};

// Tab t stands for kana type t - 1. Type 1 has no words, so tab 2 hides and tabs 3 to 5 each move
// one step left: tab 3 from x 160 to 110, tab 5 from 260 to 210.
TEST_F(Glossary, TheTabOfAnEmptyGroupHidesAndTheLaterTabsCloseUp) {
    PutWords();
    Scenes::WordScene* words = Open();
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(Part(words, "word_01")->m_visible, 1);
    EXPECT_EQ(Part(words, "word_02")->m_visible, 0);
    for (int t = 3; t <= 5; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Part(words, Numbered("word_%02d", t))->m_visible, 1);
        EXPECT_EQ(Part(words, Numbered("word_%02d", t))->m_x, 10 + 50 * t - 50);
    }
    EXPECT_EQ(Part(words, "word_01")->m_selected, 1);
}

TEST_F(Glossary, ItemsShowTheirWordOnlyOnceUnlockedAndTheBadgeOnlyWhileNew) {
    struct Case {
        int value;
        const char* title;
        int badge;
        int cursorEnabled;
    };
    // A word's variable holds its state: 0 is locked, 1 unlocked but not yet read, 2 read. The
    // badge shows for 1 alone, while the cursor is enabled for 1 and 2.
    const Case cases[] = {{0, Controls::WordItem::kLockedTitle, 0, 0}, {1, "TA", 1, 1}, {2, "TA", 0, 1}};
    PutWords();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Scenes::WordScene* words = Open();
        // Set before the tab is chosen, so the items are filled with the new state. Tab 4 is kana
        // type 3, whose only word is TA, which leaves the other two slots empty.
        m_save->systemVariables->SetValue("w_ta", c.value);
        ClickPart(words->m_layout, "word_04");
        EXPECT_EQ(Titles(words), (std::vector<std::string>{c.title, "-", "-"}));
        ASSERT_NE(words->wordItems[0]->newBadge, nullptr);
        EXPECT_EQ(words->wordItems[0]->newBadge->m_visible, c.badge);
        EXPECT_EQ(Part(words, "word_cursor01")->m_enabled, c.cursorEnabled);
        EXPECT_EQ(Part(words, "word_cursor02")->m_visible, 0);
        // One word fits into three slots, so there is nothing to scroll and the arrows and the bar
        // are hidden.
        for (const char* part : {"word_up", "word_down", "word_scroll"})
            EXPECT_EQ(words->m_layout.FindPart(part)->m_visible, 0) << part;
        // A key without a variable reads as locked.
        words->wordItems[0]->wordKey = "no_such_word";
        words->wordItems[0]->SetTitle("TA");
        EXPECT_EQ(Title(words->wordItems[0]), Controls::WordItem::kLockedTitle);
        // Deletion is only queued, and the frame carries it out before the next round opens a new
        // screen.
        m_scenes->QueueForDeletion(words);
        Frame();
    }
}

TEST_F(Glossary, ReadingANewWordShowsItsTextsAndMarksItRead) {
    PutWords({{"w_a", 1}, {"w_i", 1}, {"w_u", 0}});
    Scenes::WordScene* words = Open();
    EXPECT_EQ(Titles(words), (std::vector<std::string>{"A", "I", Controls::WordItem::kLockedTitle}));
    EXPECT_EQ(words->wordItems[1]->newBadge->m_visible, 1);

    ClickItem(words->wordItems[1]);
    EXPECT_EQ(words->titleText.m_text, "I");
    EXPECT_EQ(words->explanationText.m_text, "i again");  // the second explanation wins
    EXPECT_EQ(words->selectedIndex, 1);
    EXPECT_EQ(words->wordItems[1]->selected, 1);
    EXPECT_EQ(words->wordItems[1]->newBadge->m_visible, 0);
    // Reading moves the variable from 1 to 2, which is what keeps the badge hidden when the word
    // is shown again.
    EXPECT_EQ(Value("w_i"), 2);
    EXPECT_TRUE(IsPlaying(kSelectSe));

    // Away and back: the badge of the read word stays hidden.
    ClickPart(words->m_layout, "word_down");
    ClickPart(words->m_layout, "word_down");
    // The selection belongs to the word, not to the slot. Word 1 is selected, but with the top at
    // 2 the middle slot shows word 3, so it is not marked; back at top 0 it shows word 1 and is
    // marked again.
    EXPECT_EQ(words->topIndex, 2);
    EXPECT_EQ(words->wordItems[1]->selected, 0);
    ClickPart(words->m_layout, "word_up");
    ClickPart(words->m_layout, "word_up");
    EXPECT_EQ(words->wordItems[1]->newBadge->m_visible, 0);
    EXPECT_EQ(words->wordItems[1]->selected, 1);
    EXPECT_EQ(words->wordItems[0]->newBadge->m_visible, 1);

    // A locked word clears the texts and plays nothing.
    m_sound->Stop(kSelectSe);
    // The sound from the earlier choice was stopped just before, so if it is playing after this
    // click, the locked word started it.
    ClickItem(words->wordItems[2]);
    EXPECT_EQ(words->titleText.m_text, "");
    EXPECT_EQ(words->explanationText.m_text, "");
    EXPECT_FALSE(IsPlaying(kSelectSe));
    EXPECT_EQ(Value("w_u"), 0);
}

TEST_F(Glossary, OnlyTheUpperHalfOfATitleTakesTheClickAndLeavingTurnsItBlack) {
    PutWords({{"w_a", 1}});
    Scenes::WordScene* words = Open();
    Controls::WordItem* item = words->wordItems[0];
    const int height = item->title.GetHeight();
    // Keeps both click points inside the title: even at the smallest height allowed, 5, the upper
    // one is 5 / 2 - 1 = 1 pixel down.
    ASSERT_GT(height, 4);
    // The two clicks lie on either side of the middle. For a height of 24 they are 13 and 11
    // pixels down, and only the second selects the word.
    ClickItem(item, height / 2 + 1);
    EXPECT_EQ(words->selectedIndex, -1);
    ClickItem(item, height / 2 - 1);
    EXPECT_EQ(words->selectedIndex, 0);

    // Reads the first letter's vertex through the item on every call, so it still holds if the
    // letters are rebuilt when the colour changes. The checks mask out the alpha byte: 0xFFFFC040
    // compares as 0x00FFC040.
    const auto colour = [&] { return item->title.m_letters.front()->m_pBoard->m_pVertex[0].m_colorTopLeft; };
    const Input::Point on = OnTitle(item);
    m_devices->pointerX = on.x;
    m_devices->pointerY = on.y;
    Frame();
    EXPECT_EQ(colour() & 0x00FFFFFFu, 0x00FFC040u);
    m_devices->pointerX = 630;
    m_devices->pointerY = 470;
    Frame();
    EXPECT_EQ(colour() & 0x00FFFFFFu, 0u);

    // An item that is not shown raises nothing.
    item->m_visible = 0;
    // The earlier click left 0 here, so without the reset a click that wrongly got through would
    // not show.
    words->selectedIndex = -1;
    ClickItem(item);
    EXPECT_EQ(words->selectedIndex, -1);
}

TEST_F(Glossary, TheBarRoundsToTheNearestWordAndTheWheelMovesOneWord) {
    PutWords({{"w_a", 2}, {"w_e", 2}});
    Scenes::WordScene* words = Open();
    auto* bar = dynamic_cast<Controls::Scrollbar*>(words->m_layout.FindPart("word_scroll"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->m_visible, 1);
    struct Case {
        double fraction;
        int top;
    };
    // Five words and three slots leave a highest top index of 2, and the top is the fraction times
    // 2, rounded. So 0.24 gives 0.48 and top 0, 0.26 gives 0.52 and top 1, and 0.76 gives 1.52 and
    // top 2.
    for (const Case& c : {Case{0.0, 0}, Case{0.26, 1}, Case{0.24, 0}, Case{0.76, 2}, Case{1.0, 2}}) {
        SCOPED_TRACE(c.fraction);
        bar->SetPosition(c.fraction);
        // The event is raised by hand once the position is set, as the scene takes the new top
        // from the bar when it hears of the change.
        bar->RaiseEvent(Controls::ValueChanged, bar);
        EXPECT_EQ(words->topIndex, c.top);
    }
    // Kana order: A I U E O; the last window shows U E O.
    EXPECT_EQ(Titles(words), (std::vector<std::string>{Controls::WordItem::kLockedTitle, "E",
                                                       Controls::WordItem::kLockedTitle}));
    m_devices->wheel = -120;
    Frame();
    EXPECT_EQ(words->topIndex, 2);  // already at the last window
    // One notch of 120 moves one word: from top 2 to 1, then to 0, and the third notch stays at 0.
    for (int expected : {1, 0, 0}) {
        m_devices->wheel = 120;
        Frame();
        EXPECT_EQ(words->topIndex, expected);
    }
    // The wheel moves the bar along with the list, so the knob is back at the start.
    EXPECT_DOUBLE_EQ(bar->GetPosition(), 0.0);
}

TEST_F(Glossary, OpensFromTheStoryAndGoesBackByRightClick) {
    PutWords({{"w_a", 1}});
    auto* story = dynamic_cast<Scenes::ScenarioScene*>(Start("ScenarioScene"));
    ASSERT_NE(story, nullptr);
    // Calls the story's handler with the button's name directly, so no text box has to be built
    // for it.
    story->OnTextBoxButton("tbD_WORDS");
    Frame();
    auto* words = dynamic_cast<Scenes::WordScene*>(Current());
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->m_pParent, story);
    // The right button is down for one frame and then released. DirectInput marks a pressed button
    // by the high bit, 0x80.
    m_devices->buttons[1] = 0x80;
    Frame();
    m_devices->buttons[1] = 0;
    Frames(3);
    EXPECT_EQ(Current(), story);
}

TEST_F(Glossary, WithoutWordsOrLayoutsTheScreenStillOpensAndCloses) {
    TestSupport::LogCapture log;
    // No rows at all: every tab hidden, nothing shown.
    Scenes::WordScene* words = Open();
    ASSERT_NE(words, nullptr);
    for (int t = 1; t <= 5; ++t) EXPECT_EQ(Part(words, Numbered("word_%02d", t))->m_visible, 0);
    EXPECT_EQ(Titles(words), (std::vector<std::string>{"-", "-", "-"}));
    // The item exists but is hidden, so the click must not select a word.
    ClickItem(words->wordItems[0]);
    EXPECT_EQ(words->selectedIndex, -1);
    m_scenes->QueueForDeletion(words);
    Frame();

    // Neither layout: the items have no parts and take no input.
    Put("Layout\\Word.qmlay", "");
    Put("Layout\\Word_Box.qmlay", "");
    PutWords({{"w_a", 1}});
    words = Open();
    ASSERT_NE(words, nullptr);
    EXPECT_TRUE(words->entries.empty());  // no tab to select
    // Called directly because there is no tab to choose. The words load although the items have no
    // parts to show them in.
    words->LoadWords(0);
    EXPECT_EQ(words->entries.size(), 5u);
    ClickItem(words->wordItems[0]);
    Frames(2);
    // The setting allows five pages, so 7 is out of range, and the five words already loaded must
    // stay as they are.
    words->LoadWords(7);  // beyond the kana pages: ignored
    EXPECT_EQ(words->entries.size(), 5u);
}

}  // namespace
