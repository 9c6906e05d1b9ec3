// The save and load screen on real frames: which page opens and what its slot boxes show, the page
// buttons and arrows, saving into a free and an occupied slot, loading from a story and from the title.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/io/DataBaseManager.h"
#include "engine/core/io/SaveManager.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/objects/Dialog.h"
#include "engine/objects/controls/Button.h"
#include "engine/screens/ScenarioScene.h"
#include "game/scenes/SaveLoadScene.h"
#include "tests/support/LocalTime.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScreenWorld.h"

namespace {

using TestSupport::LocalTime;

// Pads the number to two digits, so 4 gives "save_load_04" and 10 gives "save_load_10". Buttons
// count from 1 while m_currentPage counts from 0, so button 4 belongs to page 3.
std::string PageButton(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "save_load_%02d", n);
    return name;
}

// Supplies a small layout and message texts so the real screen can run. The tests put rows into
// the playdata table, open the screen with Open, act through ClickSlot, ClickPart and Answer, and
// then compare the slot boxes with the table, the preferences and the scene list.
class SaveLoadScreen : public TestSupport::ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        std::vector<std::string> records;
        for (int n = 1; n <= 10; ++n) records.push_back(Button(PageButton(n), 10 + 45 * (n - 1), 440));
        records.push_back(Button("save_load_left", 500, 400));
        records.push_back(Button("save_load_right", 560, 400));
        records.push_back(Button("!_back", 590, 10));
        // Two rows of five boxes, 110 x 100 apart.
        for (int i = 0; i < 10; ++i)
            records.push_back(Board("save_box" + std::to_string(i + 1) + "_pos", 10 + 110 * (i % 5),
                                    20 + 150 * (i / 5), 4, 4));
        // The ten markers place the boxes by index: index 7 becomes "save_box8_pos" at x = 10 +
        // 110 * 2 = 230 and y = 20 + 150 * 1 = 170.
        PutLayout("Save", records);
        // ClickSlot relies on this 100 x 100 box, and the 40 x 20 thumbnail part has the size of
        // the picture PutSlot writes. Change them together.
        PutLayout("Save_Box", {Board("save_box01", 0, 0, 100, 100), Board("save_box01_new", 60, 0),
                               Board("save_box01_thumb02", 10, 40, 40, 20)});
        m_save->settings->Dialog.Messages.Load = "load?";
        m_save->settings->Dialog.Messages.OverWrite = "overwrite?";
        Register<Scenes::SaveLoadScene>("SaveLoadScene");
        Register<Scenes::ScenarioScene>("ScenarioScene");
        Register<Scenes::ScenarioScene>("FennaFennaScenarioScene");
    }

    IO::SaveManager& Saves() { return *m_save->saves; }
    SQLite::Connection& SaveDataBase() { return m_save->databases->saveDataBase; }

    // A slot row with its date and route and, unless told otherwise, its thumbnail file.
    void PutSlot(int slot, const std::string& date, int route, bool withThumbnail = true) {
        SQLite::StatementPtr insert = SQLite::Prepare(
            "INSERT INTO playdata (id, savedate, day, route, scriptline) VALUES (?, ?, 1, ?, 0)",
            SaveDataBase());
        // A failed ASSERT in a void helper ends only the helper. The calling test runs on and is
        // still marked as failed.
        ASSERT_TRUE(insert);
        insert->BindInt(1, slot);
        insert->BindText(2, date);
        insert->BindInt(3, route);
        // Step answers true when a row is there to be read, as RowExists uses it, so an INSERT has
        // to answer false.
        ASSERT_FALSE(insert->Step());
        if (!withThumbnail) return;
        // The stream is a temporary, so the file is closed at the end of this statement and is
        // complete before a screen looks for it. Binary mode keeps the PNG bytes from being
        // changed by newline translation.
        std::ofstream(Saves().GetThumbnailPath(slot), std::ios::binary)
            << TestSupport::MakeImage(40, 20, [](int, int) { return 0xFF20A020u; }).EncodePng();
    }
    bool RowExists(int slot) {
        SQLite::StatementPtr select = SQLite::Prepare("SELECT id FROM playdata WHERE id = ?", SaveDataBase());
        select->BindInt(1, slot);
        return select->Step();
    }
    // Answers -1 for a slot without a row, which stays distinct from the 0 that PutSlot stores.
    int ScriptLine(int slot) {
        SQLite::StatementPtr select =
            SQLite::Prepare("SELECT scriptline FROM playdata WHERE id = ?", SaveDataBase());
        select->BindInt(1, slot);
        return select->Step() ? select->GetColumnInt(0) : -1;
    }

    // The screen called over the parent and shown for a frame.
    Scenes::SaveLoadScene* Open(Scenes::Scene* parent, bool loadMode) {
        auto* screen = dynamic_cast<Scenes::SaveLoadScene*>(m_scenes->CreateScene("SaveLoadScene"));
        // The mode is set before the call, so the first frame already runs in it.
        if (loadMode) screen->SetLoadMode();
        m_scenes->CallScene(screen, parent);
        Frame();
        return screen;
    }
    Scenes::ScenarioScene* StartStory() {
        auto* story = dynamic_cast<Scenes::ScenarioScene*>(Start("ScenarioScene"));
        Frame();
        return story;
    }
    // The index is the place on the open page, 0 to 9, and not the slot number: slot 37 is index 7
    // on page 3. Adding 50 to the corner hits the middle of the box.
    void ClickSlot(Scenes::SaveLoadScene* screen, int index) {
        Click(static_cast<int>(screen->m_slots[index].m_x) + 50,
              static_cast<int>(screen->m_slots[index].m_y) + 50);
    }
    // Puts the answer straight into the open dialog instead of clicking one of its buttons. The
    // frame afterwards lets the game act on it, so a dialog must be open before the call.
    void Answer(int result) {
        ASSERT_NE(m_scenes->m_pDialog, nullptr);
        m_scenes->m_pDialog->m_result = result;
        Frame();
    }
    // A layout without the thumbnail part counts as not shown, the same as a hidden part.
    static bool ThumbnailShown(Scenes::SaveLoadScene* screen, int index) {
        Objects::Object* part = screen->m_slots[index].m_layout.FindPart("save_box01_thumb02");
        return part != nullptr && part->m_visible != 0;
    }
};

// With ten slots to a page, last save 37 opens page 37 / 10 = 3, which holds slots 30 to 39. Slots
// 31 and 37 are therefore at index 1 and 7, while slot 5 can only be seen on page 0.
TEST_F(SaveLoadScreen, OpensOnThePageOfTheLastSaveWithItsDatesThumbnailsAndBadge) {
    PutSlot(31, "202607041530", 2);
    PutSlot(37, "202612241905", 1);
    PutSlot(5, "202601020304", 1);
    m_save->preference->lastsaveid = 37;
    Scenes::SaveLoadScene* screen = Open(StartStory(), false);

    EXPECT_EQ(screen->m_currentPage, 3);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(screen->m_slots[i].m_slotNumber, 30 + i);
    EXPECT_EQ(screen->m_slots[1].m_saveTime, LocalTime(2026, 7, 4, 15, 30));
    EXPECT_EQ(screen->m_slots[1].m_route, 2);
    EXPECT_EQ(screen->m_slots[7].m_saveTime, LocalTime(2026, 12, 24, 19, 5));
    EXPECT_EQ(screen->m_slots[7].m_thumbnailPath, Saves().GetThumbnailPath(37));
    EXPECT_TRUE(ThumbnailShown(screen, 7));
    // The badge follows lastsaveid and not the mere presence of a save: slot 31 has a row too, but
    // no badge.
    EXPECT_EQ(screen->m_slots[7].m_isNew, 1);
    EXPECT_EQ(screen->m_slots[1].m_isNew, 0);
    // Slot 30 has no row, and a save time of 0 is how an empty box is recognised.
    EXPECT_EQ(screen->m_slots[0].m_saveTime, 0);
    EXPECT_FALSE(ThumbnailShown(screen, 0));
    // The pointer is kept over the page change below, to see that the button of the page being
    // left loses its selection.
    auto* fourth = dynamic_cast<Controls::Button*>(screen->m_layout.FindPart(PageButton(4)));
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->m_selected, 1);

    ClickPart(screen->m_layout, "save_load_left");
    EXPECT_EQ(screen->m_currentPage, 2);
    EXPECT_EQ(fourth->m_selected, 0);
    ClickPart(screen->m_layout, PageButton(1));
    EXPECT_EQ(screen->m_currentPage, 0);
    EXPECT_EQ(screen->m_slots[5].m_saveTime, LocalTime(2026, 1, 2, 3, 4));
    // Index 7 held slot 37 before and now stands for the empty slot 7, so the old date must have
    // been cleared when the page changed.
    EXPECT_EQ(screen->m_slots[7].m_saveTime, 0);
    // The arrows stop at the ends: left on page 0 stays there, and right on page 9 does the same
    // below. Neither wraps round.
    ClickPart(screen->m_layout, "save_load_left");
    EXPECT_EQ(screen->m_currentPage, 0);
    ClickPart(screen->m_layout, PageButton(10));
    EXPECT_EQ(screen->m_currentPage, 9);
    // The last box of the last page is 9 * 10 + 9 = 99, the highest slot these pages reach.
    EXPECT_EQ(screen->m_slots[9].m_slotNumber, 99);
    ClickPart(screen->m_layout, "save_load_right");
    EXPECT_EQ(screen->m_currentPage, 9);
}

TEST_F(SaveLoadScreen, ALastSaveThatIsNoLongerThereOpensTheFirstPage) {
    struct Case {
        int lastSave;
        bool row;
        bool thumbnail;
        // The value lastsaveid must have once the screen has opened.
        int lastAfter;
    };
    // In order: a row without its picture, no row at all, last save 0 without a row, and no last
    // save although slot 37 is complete. The first two reset lastsaveid to -1, while the 0 is left
    // as it is.
    const Case cases[] = {
        {37, true, false, -1}, {37, false, false, -1}, {0, false, false, 0}, {-1, true, true, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastSave);
        // Clears the rows of the round before, but not the thumbnail files. The one round that
        // writes a picture must stay last, or a later row for slot 37 would find that file.
        SQLite::Prepare("DELETE FROM playdata", SaveDataBase())->Step();
        if (c.row) PutSlot(37, "202612241905", 1, c.thumbnail);
        m_save->preference->lastsaveid = c.lastSave;
        Scenes::Scene* parent = new Scenes::Scene();
        m_scenes->m_pCurrentScene = parent;
        Scenes::SaveLoadScene* screen = Open(parent, true);
        EXPECT_EQ(screen->m_currentPage, 0);
        EXPECT_EQ(m_save->preference->lastsaveid, c.lastAfter);
        // A row without its picture is no save and goes.
        EXPECT_EQ(RowExists(37), c.row && c.thumbnail);
        // The screen is closed so that the next round opens a new one, which has to choose its
        // page again.
        m_scenes->ReturnToParent(screen);
        Frame();
    }
}

TEST_F(SaveLoadScreen, AFreeSlotIsWrittenAtOnceAndAnOccupiedOneOnlyAfterYes) {
    Scenes::ScenarioScene* story = StartStory();
    Saves().CaptureThumbnail();
    // The script line serves as a marker for which state was written: 11 for the first save, 22
    // for the overwrite.
    m_save->playData->scriptLine = 11;
    Scenes::SaveLoadScene* screen = Open(story, false);

    ClickSlot(screen, 2);
    EXPECT_EQ(m_scenes->m_pDialog, nullptr);
    EXPECT_EQ(ScriptLine(2), 11);
    EXPECT_EQ(m_save->preference->lastsaveid, 2);
    EXPECT_NE(screen->m_slots[2].m_saveTime, 0);
    EXPECT_EQ(screen->m_slots[2].m_isNew, 1);
    EXPECT_TRUE(ThumbnailShown(screen, 2));
    EXPECT_TRUE(std::filesystem::exists(Saves().GetThumbnailPath(2)));

    m_save->playData->scriptLine = 22;
    ClickSlot(screen, 2);
    ASSERT_NE(m_scenes->m_pDialog, nullptr);
    // The dialog is named after the slot, padded to three digits.
    EXPECT_EQ(m_scenes->m_pDialog->m_dialogName, "002");
    Answer(Objects::Dialog::AnsweredNo);
    EXPECT_EQ(m_scenes->m_pDialog, nullptr);
    // The story already stands at 22, so 11 proves that the answer No wrote nothing.
    EXPECT_EQ(ScriptLine(2), 11);

    ClickSlot(screen, 2);
    Answer(Objects::Dialog::AnsweredYes);
    EXPECT_EQ(ScriptLine(2), 22);
    EXPECT_EQ(Current(), screen);  // saving keeps the screen
}

// The parent is a plain Scene and not a ScenarioScene, so there is no story to save. Both ways in
// are tried: a click on slot 4 and a direct call for slot 5.
TEST_F(SaveLoadScreen, ASaveWithoutAStoryUnderneathIsRefused) {
    Scenes::Scene* title = new Scenes::Scene();
    m_scenes->m_pCurrentScene = title;
    Scenes::SaveLoadScene* screen = Open(title, false);
    ClickSlot(screen, 4);
    EXPECT_FALSE(screen->SaveToSlot(5));
    EXPECT_FALSE(RowExists(4));
    EXPECT_FALSE(RowExists(5));
    EXPECT_EQ(Current(), screen);
}

TEST_F(SaveLoadScreen, ASaveLoadedOverTheStoryReturnsToThatStory) {
    Scenes::ScenarioScene* story = StartStory();
    Saves().CaptureThumbnail();
    m_save->playData->scriptLine = 41;
    Scenes::SaveLoadScene* saver = Open(story, false);
    ClickSlot(saver, 6);
    ASSERT_EQ(ScriptLine(6), 41);
    m_scenes->ReturnToParent(saver);
    Frame();

    // Moves the story away from the saved line, so that 41 at the end can only come from the load.
    m_save->playData->scriptLine = 99;
    Scenes::SaveLoadScene* loader = Open(story, true);
    ClickSlot(loader, 3);  // empty: nothing to load, nothing asked
    EXPECT_EQ(m_scenes->m_pDialog, nullptr);
    ClickSlot(loader, 6);
    ASSERT_NE(m_scenes->m_pDialog, nullptr);
    EXPECT_EQ(m_scenes->m_pDialog->m_dialogName, "006");
    Answer(Objects::Dialog::AnsweredYes);
    // Answer has already run one frame. This further one is run before the story is expected to be
    // current again.
    Frame();
    EXPECT_EQ(Current(), story);
    EXPECT_EQ(m_save->playData->scriptLine, 41);
    EXPECT_EQ(m_scenes->m_scenes.size(), 1u);  // the screen is gone
}

TEST_F(SaveLoadScreen, LoadingFromTheTitleMakesTheStoryAndAFailedLoadLeavesNoStoryBehind) {
    Scenes::ScenarioScene* story = StartStory();
    Saves().CaptureThumbnail();
    m_save->playData->scriptLine = 57;
    // Save is called directly, without a screen, and answers 1 on success.
    ASSERT_EQ(Saves().Save(8, story), 1);
    m_scenes->QueueForDeletion(story);
    Scenes::Scene* title = new Scenes::Scene();
    m_scenes->m_pCurrentScene = title;
    // The story was only queued for deletion. After this frame the title is alone in the list, so
    // the load below finds no story to reuse.
    Frame();
    ASSERT_EQ(m_scenes->m_scenes.size(), 1u);

    Scenes::SaveLoadScene* screen = Open(title, true);
    // Slot 50 has no row. The refusal must also leave the screen current, so the player can choose
    // another slot.
    EXPECT_FALSE(Scenes::SaveLoadScene::LoadFromSlot(screen, 50));
    Frame();
    EXPECT_EQ(Current(), screen);
    EXPECT_EQ(m_scenes->m_scenes.size(), 2u);  // the title and the screen, no story left over

    m_save->playData->scriptLine = 0;
    ClickSlot(screen, 8);
    Answer(Objects::Dialog::AnsweredYes);
    Frame();
    auto* loaded = dynamic_cast<Scenes::ScenarioScene*>(Current());
    ASSERT_NE(loaded, nullptr);
    // The story took the place of the title instead of being called over it, so it has no parent
    // to return to.
    EXPECT_EQ(loaded->m_pParent, nullptr);
    EXPECT_EQ(m_save->playData->scriptLine, 57);
    // Neither the screen nor the title it was called over is left behind the story.
    EXPECT_EQ(m_scenes->m_scenes.size(), 1u);

    // The end of the story, which has no parent, still leads to a title: a new one.
    Register<Scenes::Scene>("TitleScene");
    // Without a parent the way leads to the scene registered as "TitleScene", which is why that
    // name had to be registered first.
    m_scenes->ReturnOrGoToTitle(loaded);
    Frame();
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(dynamic_cast<Scenes::ScenarioScene*>(Current()), nullptr);
    EXPECT_EQ(m_scenes->m_scenes.size(), 1u);
}

// A slot that is there but cannot be played on (its script would be read from outside the scenario
// folder): the load from the title is refused, the player is told why in a dialog, and its answer
// leads to a new title with no story left behind; the slot itself stays as it was.
TEST_F(SaveLoadScreen, ARefusedSlotIsToldInADialogWhoseAnswerLeadsToTheTitle) {
    PutSlot(3, "2026/12/01 10:00", 1);
    // PutSlot leaves scriptfile out, so the path that climbs out of the folder is written
    // afterwards.
    SQLite::StatementPtr damage =
        SQLite::Prepare("UPDATE playdata SET scriptfile = '../../outside' WHERE id = 3", SaveDataBase());
    ASSERT_TRUE(damage);
    ASSERT_FALSE(damage->Step());
    Register<Scenes::Scene>("TitleScene");
    Scenes::Scene* title = new Scenes::Scene();
    m_scenes->m_pCurrentScene = title;
    Frame();
    TestSupport::LogCapture log;

    Scenes::SaveLoadScene* screen = Open(title, true);
    ClickSlot(screen, 3);
    Answer(Objects::Dialog::AnsweredYes);
    Frame();
    // This is a second dialog. The first asked whether to load and was answered with Yes; this one
    // reports the refusal.
    ASSERT_NE(m_scenes->m_pDialog, nullptr);
    EXPECT_EQ(m_scenes->m_pDialog->m_dialogName, Scenes::Scene::kCannotGoOnDialog);
    EXPECT_NE(m_scenes->m_pDialog->m_message.m_text.find("セーブデータを読み込めません。(3)"),
              std::string::npos)
        << m_scenes->m_pDialog->m_message.m_text;
    bool logged = false;
    for (const std::string& line : log.Lines())
        logged = logged || line.find("セーブデータを読み込めません。(3)") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_EQ(dynamic_cast<Scenes::ScenarioScene*>(Current()), nullptr);

    // Closes the report. The frames after it give the scenes time to change before the list is
    // counted.
    Answer(Objects::Dialog::AnsweredYes);
    Frame();
    Frame();
    EXPECT_EQ(m_scenes->m_pDialog, nullptr);
    ASSERT_NE(Current(), nullptr);
    // Checked together with the casts below: the scene that is left is neither the old load
    // screen, nor another one, nor a story.
    EXPECT_NE(Current(), screen);
    EXPECT_EQ(dynamic_cast<Scenes::ScenarioScene*>(Current()), nullptr);
    EXPECT_EQ(dynamic_cast<Scenes::SaveLoadScene*>(Current()), nullptr);
    EXPECT_EQ(m_scenes->m_scenes.size(), 1u);
    EXPECT_TRUE(RowExists(3));
}

}  // namespace
