// The title menu on real frames: its entries call their screens over it, the game-end entry asks first,
// the bonus entry waits for an ending, the greeting and the idle movie follow the activation, and
// making the title discards the last game's temporary state.
#include <gtest/gtest.h>

#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/Dialog.h"
#include "engine/objects/controls/Button.h"
#include "engine/screens/ILoadModeScreen.h"
#include "engine/screens/MovieScene.h"
#include "engine/screens/TitleScene.h"
#include "tests/support/RecordingScene.h"
#include "tests/support/SchemaDataBase.h"
#include "tests/support/ScreenWorld.h"

namespace {

// One journal for all the recording screens. It lives at namespace scope because the scene factory
// makes those screens without arguments, and it is emptied before each test and each round so that
// an old entry cannot satisfy a check.
std::vector<std::string> g_journal;

// Stands in for the name entry, config and bonus screens alike, so each of them writes its entries
// under the name "called".
struct CalledScreen : TestSupport::RecordingScene {
    CalledScreen() : RecordingScene("called", g_journal) {}
};
// Implements the load-mode interface as well, since the save and load screen is one scene with two
// modes. The flag starts false and turns true only when the title asks for load mode.
struct LoadScreen : TestSupport::RecordingScene, Scenes::ILoadModeScreen {
    LoadScreen() : RecordingScene("load", g_journal) {}
    void SetLoadMode() override { loadMode = true; }
    bool loadMode = false;
};
// Keeps the real movie scene's fields, such as the movie name and the next scene, but does nothing
// on its own: no film is opened and the scene stays current until the test moves on.
struct Movie : Scenes::MovieScene {
    void Initialize() override {}
    void Update() override {}
};

class Title : public TestSupport::ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        g_journal.clear();
        // Each button has a highlight board at the same height, and the entries are 40 pixels
        // apart. The pointer positions in the tests rely on this: (110, 145) is just inside the
        // load button placed at (100, 140).
        PutLayout("title", {Button("title_Start", 100, 100), Board("apple_Start", 0, 100),
                            Button("title_Load", 100, 140), Board("apple_Load", 0, 140),
                            Button("title_Config", 100, 180), Board("apple_Config", 0, 180),
                            Button("title_Special", 100, 220), Board("apple_Special", 0, 220),
                            Button("title_GameEnd", 100, 260), Board("apple_GameEnd", 0, 260)});
        Register<Scenes::TitleScene>("TitleScene");
        Register<CalledScreen>("NameEntryScene");
        Register<LoadScreen>("SaveLoadScene");
        Register<CalledScreen>("ConfigScene");
        Register<CalledScreen>("SpecialMenuScene");
        Register<Movie>("MovieScene");
        for (const char* voice : {"greet1", "greet2", "start", "load"})
            PutSound(Audio::SoundKindVoice, voice);
        // Type 1 has two greetings, so a test has to accept either. Types 2 and 3 belong to the
        // start and load entries, and the config entry has no row, which is the case of a missing
        // voice.
        ExecuteOnGameDataBase(
            "INSERT INTO systemvoice (type, voice) VALUES (1, 'greet1'), (1, 'greet2'), (2, 'start'),"
            " (3, 'load');");
    }

    // The cast is checked with EXPECT because the ASSERT macros return without a value and cannot
    // be used in a function that returns a pointer.
    Scenes::TitleScene* StartTitle() {
        auto* title = dynamic_cast<Scenes::TitleScene*>(Start("TitleScene"));
        EXPECT_NE(title, nullptr);
        Frame();
        title->OnActivate();  // what the scene manager does when it becomes current by a change
        return title;
    }
    Controls::Button* ButtonOf(Scenes::TitleScene* title, const char* name) {
        return dynamic_cast<Controls::Button*>(title->m_layout.FindPart(name));
    }
    // Adds up the visible flags, which are 0 or 1, so the sum is the number of highlights shown.
    int VisibleHighlights(Scenes::TitleScene* title) {
        int visible = 0;
        for (const char* name :
             {"apple_Start", "apple_Load", "apple_Config", "apple_Special", "apple_GameEnd"})
            visible += title->m_layout.FindPart(name)->m_visible;
        return visible;
    }
};

TEST_F(Title, EachEntryCallsItsScreenOverTheTitleAndPlaysItsVoice) {
    struct Case {
        const char* button;
        const char* screen;
        const char* voice;  // empty: the type has no voice
    };
    const Case cases[] = {
        {"title_Start", "called", "start"}, {"title_Load", "load", "load"}, {"title_Config", "called", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        g_journal.clear();
        Scenes::TitleScene* title = StartTitle();
        ClickPart(title->m_layout, c.button);
        Scenes::Scene* called = Current();
        ASSERT_NE(called, title);
        EXPECT_EQ(called->m_pParent, title) << "the title stays alive underneath";
        // IndexOf gives the journal's size when the entry is absent, hence the comparison with
        // size() instead of -1.
        EXPECT_NE(TestSupport::IndexOf(g_journal, std::string(c.screen) + ".OnActivate"), g_journal.size());
        if (auto* load = dynamic_cast<LoadScreen*>(called)) {
            EXPECT_TRUE(load->loadMode);
        }
        if (*c.voice != '\0') {
            EXPECT_TRUE(IsPlaying(c.voice));
        }
        // Back on the title: a new greeting, the idle timer restarted.
        m_clock.Advance(5000);
        m_scenes->ReturnToParent(called);
        Frame();
        EXPECT_EQ(Current(), title);
        // A frame moves the clock on by 16 ms, and the activation was stamped before that step. If
        // the return happens at 6000, activatedAt is 6000 and the clock reads 6016 here.
        EXPECT_EQ(title->activatedAt, m_clock.Now() - 16);
        EXPECT_TRUE(IsPlaying("greet1") || IsPlaying("greet2"));
        // Clears away this round's title and the screen it called, so that the next round starts
        // from a new title.
        m_scenes->ChangeScene(title, nullptr);
        m_scenes->CloseOtherScenes();
    }
}

TEST_F(Title, GameEndAsksFirstAndNoStaysOnTheTitle) {
    Scenes::TitleScene* title = StartTitle();
    ClickPart(title->m_layout, "title_GameEnd");
    ASSERT_NE(m_scenes->m_pDialog, nullptr);
    EXPECT_EQ(m_scenes->m_pDialog->m_dialogName, "GameEnd");
    bool closed = false;
    // Replaces the request to close the game with a flag, so that the test can see the request and
    // run on.
    m_scenes->m_requestClose = [&closed] { closed = true; };
    // The answer is written straight into the dialog, and the next frame acts on it and removes
    // the dialog. Result 1 stays on the title; result 2 asks for the close.
    m_scenes->m_pDialog->m_result = 1;
    Frame();
    EXPECT_EQ(m_scenes->m_pDialog, nullptr);
    EXPECT_FALSE(closed);
    EXPECT_EQ(Current(), title);
    ClickPart(title->m_layout, "title_GameEnd");
    m_scenes->m_pDialog->m_result = 2;
    Frame();
    EXPECT_TRUE(closed);
}

TEST_F(Title, TheBonusEntryWaitsForAnEndingAndHoverFollowsThePointer) {
    Scenes::TitleScene* title = StartTitle();
    Controls::Button* special = ButtonOf(title, "title_Special");
    ASSERT_NE(special, nullptr);
    // No ending is recorded yet, so the entry is disabled; the hover and the click that follow
    // must both have no effect.
    EXPECT_EQ(special->m_enabled, 0);
    m_devices->pointerX = 110;
    m_devices->pointerY = 225;
    Frame();
    EXPECT_EQ(VisibleHighlights(title), 0) << "a disabled entry gets no highlight";
    ClickPart(title->m_layout, "title_Special");
    EXPECT_EQ(Current(), title);
    m_devices->pointerX = 110;
    m_devices->pointerY = 145;
    Frame();
    EXPECT_EQ(title->m_layout.FindPart("apple_Load")->m_visible, 1);
    EXPECT_EQ(VisibleHighlights(title), 1);

    // Ending variables: named like ED and above 0 enables the entry of the next title.
    struct Case {
        const char* name;
        int value;
        bool registered;
        bool seen;
    };
    // The second row alone counts as an ending seen. The first has the right name but value 0, and
    // the third has value 1 in the database but is never loaded into the manager, so the stored
    // row by itself is not enough.
    const Case cases[] = {
        {"FF_ED01", 0, true, false}, {"FF_ED01", 1, true, true}, {"FF_ED02", 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the ending stored by the round before would still be there and could decide
        // the result.
        TestSupport::ExecuteScript(m_save->databases->saveDataBase, "DELETE FROM systemvariable;");
        TestSupport::ExecuteScript(m_save->databases->saveDataBase,
                                   std::string("INSERT INTO systemvariable (name, value) VALUES ('") +
                                       c.name + "', " + std::to_string(c.value) + ");");
        m_save->systemVariables.reset();  // the singleton's pointer goes with the old one
        // The old manager has to be gone before this line: a plain assignment would build the new
        // one first and destroy the old one afterwards, taking the singleton's pointer away from
        // the new one.
        m_save->systemVariables = std::make_unique<Variable::SystemVariableManager>();
        if (c.registered) m_save->systemVariables->Load(m_save->databases->saveDataBase);
        EXPECT_EQ(Scenes::HasSeenAnyEnding(), c.seen);
    }
}

TEST_F(Title, MakingTheTitleDiscardsTheLastGame) {
    IO::DataBaseManager& databases = *m_save->databases;
    // The same id as the slot saved further down, so the quick save and the preference that points
    // to it can both be seen to go.
    m_save->preference->lastquicksaveid = 105;
    m_save->playData->selectItem = 1;
    m_save->playData->jumpLock = 1;
    m_save->playData->familyName = "家";
    // Only the given name gets a stored row. The title reads it back with the angle brackets
    // replaced, while the family name keeps the value set above.
    SQLite::StatementPtr name = SQLite::Prepare(
        "INSERT INTO keyvalue (key, value) VALUES ('lastfirstname', ?)", databases.saveDataBase);
    ASSERT_TRUE(name && name->BindText(1, "<名>") == 1 && name->Execute());
    m_save->systemVariables->Load(databases.saveDataBase);
    // Gives SaveHistory a record to write. The history lands in slot 500, which the checks after
    // StartTitle expect to be empty again, with the next id back at 500.
    m_history->AddRecord("page", "", "a", "s", 1);
    m_save->saves->SaveHistory(nullptr);
    m_save->variables->SetValue("変数1", 99);
    // Asserted, because the later check that slot 105 is gone would mean nothing if the save had
    // never been made.
    ASSERT_EQ(m_save->saves->Save(105, nullptr), 1);

    StartTitle();
    EXPECT_FALSE(m_save->saves->serializer.ExistsSlot(databases.saveDataBase, 105));
    EXPECT_FALSE(m_save->saves->serializer.ExistsSlot(databases.historyDataBase, 500));
    EXPECT_EQ(m_history->GetCount(), 0);
    EXPECT_EQ(m_save->saves->nextHistoryId, 500);
    EXPECT_EQ(m_save->preference->lastquicksaveid, 0);
    EXPECT_EQ(m_save->playData->selectItem, 0);
    EXPECT_EQ(m_save->playData->jumpLock, 0);
    // Starts at a value the variable never has here, so a failed lookup cannot pass for the
    // expected 1.
    int value = -1;
    m_save->variables->Variables().GetValue("変数1", value);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(m_save->playData->familyName, "家");
    EXPECT_EQ(m_save->playData->givenName, "・名・") << "a stored name is made safe for the scripts";
    EXPECT_EQ(m_save->preference->outsideStory, 1);
}

TEST_F(Title, TheOpeningMovieStartsAfterTwoIdleMinutesOnly) {
    m_save->settings->System.OpeningMovieName = "opening";
    Scenes::TitleScene* title = StartTitle();
    // The limit itself is not enough. The first frame brings the idle time to exactly 120000 ms
    // and the title stays; the second brings it to 120016 ms and the movie starts.
    title->activatedAt =
        m_clock.Now() + 16 - Scenes::TitleScene::kIdleMovieMs;  // exactly 120000 at the next frame
    Frame();
    EXPECT_EQ(Current(), title);
    Frame();
    auto* movie = dynamic_cast<Movie*>(Current());
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->m_movieName, "opening");
    EXPECT_EQ(movie->m_nextSceneName, "TitleScene");
    EXPECT_EQ(m_scenes->m_scenes.size(), 1u) << "the title is gone";

    // Without a movie name the title stays.
    m_save->settings->System.OpeningMovieName.clear();
    m_scenes->ChangeScene(movie, m_scenes->CreateScene("TitleScene"));
    Frames(2);
    auto* second = dynamic_cast<Scenes::TitleScene*>(Current());
    ASSERT_NE(second, nullptr);
    // Three times the limit, so the title stays because the movie name is empty and not because
    // too little time has passed.
    m_clock.Advance(3 * Scenes::TitleScene::kIdleMovieMs);
    Frame();
    EXPECT_EQ(Current(), second);
}

}  // namespace
