// The built sample game's glossary and scene replay, played as a player plays them in the real
// program: the glossary opened from the story's text box once the story has shown a word, and a scene
// the story unlocked replayed from the scene-replay list back to that list. Each step checks the
// current scene, pixels of the frame and the system variables the player's save database keeps. It runs
// on the loose resource tree and on the archives (scripts included).
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/app/MainFrame.h"
#include "engine/app/QuelmarApp.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/TextBox.h"
#include "engine/objects/controls/WordItem.h"
#include "engine/platform/Clock.h"
#include "engine/platform/EventLoop.h"
#include "engine/platform/Image.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/TextCodec.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/SceneManager.h"
#include "engine/screens/MemoryScene.h"
#include "engine/screens/SpecialSubScenarioScene.h"
#include "engine/screens/TitleScene.h"
#include "engine/screens/WordScene.h"
#include "game/scenes/FennaFennaScenarioScene.h"
#include "tests/support/InjectedInput.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SampleGameCopy.h"
#include "tests/support/SchemaDataBase.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Storage {
    const char* name;
    int pack;  // 0 the loose tree; 2 the archives, scripts included
};

bool NearColour(uint32_t actual, uint32_t expected, int tolerance) {
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (a - e > tolerance || e - a > tolerance) return false;
    }
    return true;
}

template <typename SceneClass>
SceneClass* Showing() {
    return dynamic_cast<SceneClass*>(Scenes::SceneManager::instance->m_pCurrentScene);
}

class GlossaryAndReplay : public testing::TestWithParam<Storage> {
protected:
    void StartGame(const std::string& startScene) {
        TestSupport::CopySampleGame(
            m_game, {{"StartSceneName", startScene}, {"Pack", std::to_string(GetParam().pack)}});
        Platform::SetMessageBoxHandler([this](Platform::MessageBoxIcon, const std::string&,
                                              const std::string& text) { m_messages.push_back(text); });
        TestSupport::RegisterAgainWhenTaken();
        m_app.m_executablePath = (m_game.Path() / "Module" / "FennaFenna").string();
        ASSERT_TRUE(m_app.InitInstance());
        const uint32_t window = m_app.m_pMainWnd->GetWindow().Id();
        m_loop = std::make_unique<Platform::EventLoop>(window);
        m_app.m_pMainWnd->SetEventLoop(m_loop.get());
        auto devices = std::make_unique<TestSupport::InjectedInput>(window);
        m_input = devices.get();
        ASSERT_TRUE(Input::InputManager::instance->Initialize(std::move(devices)));
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // Ends the program as the player does, so that it writes the player's state.
    void ShutDown() {
        if (m_app.m_pMainWnd == nullptr) return;
        m_app.m_pMainWnd->SetEventLoop(nullptr);
        m_app.ExitInstance();
    }
    void TearDown() override {
        ShutDown();
        Platform::SetMessageBoxHandler({});
    }

    void Frame() {
        m_clock.Advance(16);
        m_loop->RunOnce(m_app);
    }
    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void ClickAt(int x, int y) {
        m_input->PushMotion(x, y);
        Frame();
        m_input->PushButton(SDL_BUTTON_LEFT, true);
        Frame();
        m_input->PushButton(SDL_BUTTON_LEFT, false);
        Frame();
    }
    void RightClick() {
        m_input->PushButton(SDL_BUTTON_RIGHT, true);
        Frame();
        m_input->PushButton(SDL_BUTTON_RIGHT, false);
        Frame();
    }
    void Key(SDL_Scancode key) {
        m_input->PushKey(key, true);
        Frame();
        m_input->PushKey(key, false);
        Frame();
    }
    void ClickPart(Objects::LayoutObject& layout, const std::string& name) {
        Objects::Object* part = layout.FindPart(name);
        ASSERT_NE(part, nullptr) << name;
        ClickAt(static_cast<int>(part->m_x) + part->GetWidth() / 2,
                static_cast<int>(part->m_y) + part->GetHeight() / 2);
    }
    uint32_t Pixel(int x, int y) {
        Platform::Image picture;
        if (!Drawing::DirectXGraphics::instance->CaptureScreenImage(&picture)) return 0;
        return picture.Pixel(x, y);
    }
    Scenes::FennaFennaScenarioScene* Story() { return Showing<Scenes::FennaFennaScenarioScene>(); }
    bool WaitingForText() {
        return Story() != nullptr && Story()->m_conductor.stateId == Scenario::StateTextWait;
    }
    int SystemValue(const std::string& name) {
        return Variable::SystemVariableManager::instance->GetValue(name);
    }
    long long SavedSystemVariable(const std::string& name) {
        fs::path path;
        for (const auto& entry : fs::recursive_directory_iterator(m_player.Path()))
            if (entry.path().filename() == "savedata.qmed") path = entry.path();
        SQLite::Connection connection;
        if (connection.OpenExisting(path.c_str(), false) == 0) return -1;
        return TestSupport::QueryInt(
            connection,
            Platform::TextCodec::Cp932ToUtf8("SELECT value FROM systemvariable WHERE name = '" + name + "'"));
    }
    std::string LogText() const {
        std::string text;
        for (const std::string& line : m_log.Lines()) text += line + "\n";
        return text;
    }

    Platform::ManualClock m_clock{1000};
    TestSupport::TempDir m_game;
    TestSupport::TempDir m_player;
    TestSupport::ScopedEnvironment m_runtime{"XDG_RUNTIME_DIR", m_player.Path().string()};
    TestSupport::ScopedEnvironment m_data{"XDG_DATA_HOME", m_player.Path().string()};
    TestSupport::LogCapture m_log;
    CQuelmarApp m_app;
    std::unique_ptr<Platform::EventLoop> m_loop;
    TestSupport::InjectedInput* m_input = nullptr;
    std::vector<std::string> m_messages;
};

TEST_P(GlossaryAndReplay, TheStoryUnlocksAWordThatTheGlossaryFromItsTextBoxShowsAndMarksRead) {
    ASSERT_NO_FATAL_FAILURE(StartGame("TestScene"));
    Variable::PlayData::instance->givenName = "かなで";
    ASSERT_TRUE(RunUntil([&] { return Story() != nullptr; }, 10));
    EXPECT_EQ(SystemValue("辞書03"), 0);
    // The page that names the hill shows its glossary word: the word is new.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (SystemValue("辞書03") == 1) return true;
            if (WaitingForText()) ClickAt(512, 300);
            return false;
        },
        1500))
        << LogText();
    ASSERT_TRUE(RunUntil([&] { return WaitingForText(); }, 600));
    Scenes::FennaFennaScenarioScene* story = Story();
    Objects::TextBox* box = story->GetCurrentTextBox();
    ASSERT_NE(box, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickPart(box->m_mainLayout, "tbD_WORDS"));
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::WordScene>() != nullptr; }, 60)) << LogText();
    Scenes::WordScene* words = Showing<Scenes::WordScene>();
    EXPECT_EQ(words->m_pParent, story);
    RunUntil([] { return false; }, 20);  // the change's fade
    // The glossary's paper panels over its night sky.
    EXPECT_TRUE(NearColour(Pixel(700, 400), 0xFFF2EAD6, 8)) << std::hex << Pixel(700, 400);
    EXPECT_TRUE(NearColour(Pixel(600, 90), 0xFF0A1020, 12)) << std::hex << Pixel(600, 90);
    // The first tab: its first word still locked.
    EXPECT_EQ(words->wordItems[0]->title.m_text, Controls::WordItem::kLockedTitle);

    // The tab of は〜ほ (the fourth; the third has no words and is hidden): the hill, new.
    auto* tab = words->m_layout.FindPart("word_04");
    ASSERT_NE(tab, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickPart(words->m_layout, "word_04"));
    RunUntil([] { return false; }, 20);
    Controls::WordItem* hill = nullptr;
    for (Controls::WordItem* item : words->wordItems)
        if (item->m_visible == 1 && item->wordKey == "辞書03") hill = item;
    ASSERT_NE(hill, nullptr);
    EXPECT_EQ(hill->title.m_text, "星見丘");
    ASSERT_NE(hill->newBadge, nullptr);
    EXPECT_EQ(hill->newBadge->m_visible, 1);
    // The badge's red beside the title.
    const int badgeX = static_cast<int>(hill->m_x + hill->newBadge->m_x) + 6;
    const int badgeY = static_cast<int>(hill->m_y + hill->newBadge->m_y) + 3;
    EXPECT_TRUE(NearColour(Pixel(badgeX, badgeY), 0xFFD0603A, 24)) << std::hex << Pixel(badgeX, badgeY);

    // Reading it: its explanation shows, the badge goes, the word is read.
    ClickAt(static_cast<int>(hill->m_x + hill->title.m_x) + 8,
            static_cast<int>(hill->m_y + hill->title.m_y) + 4);
    Frame();
    EXPECT_EQ(words->titleText.m_text, "星見丘");
    EXPECT_NE(words->explanationText.m_text.find("星見学園"), std::string::npos);
    EXPECT_EQ(hill->newBadge->m_visible, 0);
    EXPECT_EQ(SystemValue("辞書03"), 2);
    EXPECT_FALSE(NearColour(Pixel(badgeX, badgeY), 0xFFD0603A, 24));

    // A right click goes back to the story, where it was.
    RightClick();
    ASSERT_TRUE(RunUntil([&] { return Story() == story; }, 60));
    ShutDown();
    EXPECT_EQ(SavedSystemVariable("辞書03"), 2);
    EXPECT_EQ(SavedSystemVariable("辞書09"), 0);  // a word the story has not shown yet
    for (const std::string& line : m_log.Lines()) ADD_FAILURE() << line;
    EXPECT_TRUE(m_messages.empty());
}

TEST_P(GlossaryAndReplay, AnUnlockedSceneReplaysToItsEndAndTheListShowsItSeen) {
    ASSERT_NO_FATAL_FAILURE(StartGame("TitleScene"));
    ASSERT_TRUE(RunUntil([] { return Showing<Scenes::TitleScene>() != nullptr; }, 30));
    Scenes::Scene* title = Scenes::SceneManager::instance->m_pCurrentScene;
    // As the story does when it shows the meeting at the gate.
    Variable::SystemVariableManager::instance->SetValue("サブシナリオ01", 1);
    Scenes::SceneManager& scenes = *Scenes::SceneManager::instance;
    scenes.CallScene(scenes.CreateScene("SpecialSubScenarioScene"), title);
    ASSERT_TRUE(RunUntil([] { return Showing<Scenes::SpecialSubScenarioScene>() != nullptr; }, 10));
    auto* list = Showing<Scenes::SpecialSubScenarioScene>();
    RunUntil([] { return false; }, 20);
    // Fenna's tab: the meeting, new; the park, still locked.
    EXPECT_EQ(list->items[0].m_title.m_text, "01　出会い");
    EXPECT_EQ(list->items[0].m_layout.FindPart("sp_memory_new")->m_visible, 1);
    EXPECT_EQ(list->items[1].m_title.m_text, "02　？？？？？？？？？？");
    EXPECT_TRUE(NearColour(Pixel(700, 450), 0xFFF2EAD6, 8)) << std::hex << Pixel(700, 450);

    // The row's title, clicked: the replay plays the meeting at the gate in its own boxes.
    const Scenes::SubScenarioItem& row = list->items[0];
    ClickAt(static_cast<int>(row.m_x + row.m_title.m_x) + 10,
            static_cast<int>(row.m_y + row.m_title.m_y) + 4);
    ASSERT_TRUE(RunUntil([] { return Showing<Scenes::MemoryScene>() != nullptr; }, 20)) << LogText();
    auto* replay = Showing<Scenes::MemoryScene>();
    EXPECT_EQ(SystemValue("サブシナリオ01"), 2);
    bool sawSchool = false;
    bool sawFenna = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Showing<Scenes::SpecialSubScenarioScene>() == list) return true;
            if (Showing<Scenes::MemoryScene>() == replay &&
                replay->m_conductor.stateId == Scenario::StateTextWait) {
                sawSchool = sawSchool || NearColour(Pixel(600, 40), 0xFF77BBF1, 16);
                const Objects::TextBox* box = replay->GetCurrentTextBox();
                sawFenna = sawFenna || (box != nullptr && box->GetSpeakerName() == "フェンナ");
                // The replay's box has no saving or loading.
                EXPECT_EQ(box != nullptr ? box->FindButton("tbD_SAVE") : nullptr, nullptr);
                ClickAt(512, 300);
            }
            return false;
        },
        2000))
        << LogText();
    EXPECT_TRUE(sawSchool);
    EXPECT_TRUE(sawFenna);
    RunUntil([] { return false; }, 20);
    EXPECT_EQ(list->items[0].m_layout.FindPart("sp_memory_check")->m_visible, 1);
    EXPECT_EQ(list->items[0].m_layout.FindPart("sp_memory_new")->m_visible, 0);
    EXPECT_EQ(list->m_pParent, title);

    // Back to the title by the list's own button.
    ASSERT_NO_FATAL_FAILURE(ClickPart(list->m_layout, "!_back"));
    ASSERT_TRUE(RunUntil([] { return Showing<Scenes::TitleScene>() != nullptr; }, 60));
    ShutDown();
    EXPECT_EQ(SavedSystemVariable("サブシナリオ01"), 2);
    for (const std::string& line : m_log.Lines()) ADD_FAILURE() << line;
    EXPECT_TRUE(m_messages.empty());
}

TEST_P(GlossaryAndReplay, TheReplayListsTabsAndItsBackButtonByKeysAlone) {
    ASSERT_NO_FATAL_FAILURE(StartGame("TitleScene"));
    ASSERT_TRUE(RunUntil([] { return Showing<Scenes::TitleScene>() != nullptr; }, 30));
    Scenes::Scene* title = Scenes::SceneManager::instance->m_pCurrentScene;
    Scenes::SceneManager& scenes = *Scenes::SceneManager::instance;
    scenes.CallScene(scenes.CreateScene("SpecialSubScenarioScene"), title);
    ASSERT_TRUE(RunUntil([] { return Showing<Scenes::SpecialSubScenarioScene>() != nullptr; }, 10));
    auto* list = Showing<Scenes::SpecialSubScenarioScene>();
    RunUntil([] { return false; }, 20);
    // The arrows walk the tabs in order; Enter takes Mira's, whose scene is still locked.
    Key(SDL_SCANCODE_RIGHT);
    Key(SDL_SCANCODE_RIGHT);
    Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([&] { return list->selectedTab == 1; }, 40));
    EXPECT_EQ(list->items[0].m_title.m_text, "01　？？？？？？？？？？");
    // Back from the first tab round to the back button, and Enter: the title again.
    Key(SDL_SCANCODE_UP);
    Key(SDL_SCANCODE_UP);
    Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([] { return Showing<Scenes::TitleScene>() != nullptr; }, 60));
    for (const std::string& line : m_log.Lines()) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(Storages, GlossaryAndReplay,
                         testing::Values(Storage{"LooseTree", 0}, Storage{"Archives", 2}),
                         [](const testing::TestParamInfo<Storage>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
