// The built sample game played the way a player plays it: the real program's start-up, its event
// loop and its drawing, with every click, wheel turn and key press an SDL event pushed to the queue,
// and time from the injected clock. Each step checks the current scene, a few pixels of the finished
// picture and the rows of the player's save database. It runs once on the loose resource tree and once
// on the packed archives (scripts included).
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "engine/app/MainFrame.h"
#include "engine/app/QuelmarApp.h"
#include "engine/core/io/SaveManager.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/Preference.h"
#include "engine/core/variable/VariableManager.h"
#include "engine/core/variable/VolumeScale.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/Dialog.h"
#include "engine/objects/SelectObject.h"
#include "engine/objects/TextBox.h"
#include "engine/objects/controls/Button.h"
#include "engine/objects/controls/Scrollbar.h"
#include "engine/platform/Clock.h"
#include "engine/platform/EventLoop.h"
#include "engine/platform/GraphicsDevice.h"
#include "engine/platform/Image.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/TextCodec.h"
#include "engine/scenario/HistoryManager.h"
#include "engine/scenario/reader/ScenarioParser.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/SceneManager.h"
#include "engine/screens/CharacterSelectScene.h"
#include "engine/screens/ConfigScene.h"
#include "engine/screens/EndingScene.h"
#include "engine/screens/FictionScene.h"
#include "engine/screens/LogoScene.h"
#include "engine/screens/MovieScene.h"
#include "engine/screens/NameEntryScene.h"
#include "engine/screens/TitleScene.h"
#include "game/objects/Place.h"
#include "game/scenes/FennaFennaScenarioScene.h"
#include "game/scenes/HistoryScene.h"
#include "game/scenes/MessageBoardScene.h"
#include "game/scenes/QuickLoadScene.h"
#include "game/scenes/SaveLoadScene.h"
#include "tests/support/InjectedInput.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SampleGameCopy.h"
#include "tests/support/SchemaDataBase.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextEvents.h"

namespace {

namespace fs = std::filesystem;

int Red(uint32_t argb) {
    return static_cast<int>((argb >> 16) & 0xFF);
}
int Green(uint32_t argb) {
    return static_cast<int>((argb >> 8) & 0xFF);
}
int Blue(uint32_t argb) {
    return static_cast<int>(argb & 0xFF);
}
int Brightness(uint32_t argb) {
    return (Red(argb) + Green(argb) + Blue(argb)) / 3;
}
::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance) {
    for (const auto& [a, e] :
         {std::pair{Red(actual), Red(expected)}, std::pair{Green(actual), Green(expected)},
          std::pair{Blue(actual), Blue(expected)}})
        if (a - e > tolerance || e - a > tolerance)
            return ::testing::AssertionFailure()
                   << std::hex << "0x" << actual << " is not near 0x" << expected;
    return ::testing::AssertionSuccess();
}

template <typename SceneClass>
bool Showing() {
    return dynamic_cast<SceneClass*>(Scenes::SceneManager::instance->m_pCurrentScene) != nullptr;
}

struct Storage {
    const char* name;
    int pack;  // 0 the loose tree; 2 the archives, scripts included
};

// A copy of the built sample game (its Module files, its Resource tree linked) with the start scene
// and the resource form the case asks for (the parameter's `pack`), played in this process.
template <typename Param>
class StoryPlay : public testing::TestWithParam<Param> {
protected:
    void StartGame(const std::string& startScene) {
        TestSupport::CopySampleGame(
            m_game, {{"StartSceneName", startScene},
                     {"Pack", std::to_string(this->GetParam().pack)},
                     // Every failure the program reports reaches the log, which each road expects empty.
                     {"DebugWindow", "1"}});
        LaunchGame();
    }
    // Starts the program on the copied game, as its start-up does.
    void LaunchGame() {
        Platform::SetMessageBoxHandler([this](Platform::MessageBoxIcon, const std::string&,
                                              const std::string& text) { m_messages.push_back(text); });
        // The scenes, commands and effects registered before main are written again once anything of
        // this process has taken them: an earlier game, or a test of another suite that ran first.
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
    void TearDown() override {
        if (m_app.m_pMainWnd != nullptr) m_app.m_pMainWnd->SetEventLoop(nullptr);
        m_app.ExitInstance();
        Platform::SetMessageBoxHandler({});
    }

    void Frame(uint32_t milliseconds = 16) {
        m_clock.Advance(milliseconds);
        m_loop->RunOnce(m_app);
        if (Story() != nullptr) m_states.insert(Story()->m_conductor.stateId);
        if (m_afterFrame) m_afterFrame();
    }
    // Runs frames until `done` holds, at most `frames` of them; whether it came to hold.
    bool RunUntil(const std::function<bool()>& done, int frames, uint32_t milliseconds = 16) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frame(milliseconds);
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
    void Key(SDL_Scancode key) {
        m_input->PushKey(key, true);
        Frame();
        m_input->PushKey(key, false);
        Frame();
    }

    Scenes::FennaFennaScenarioScene* Story() const {
        // No scene manager once the program has ended.
        if (Scenes::SceneManager::instance == nullptr) return nullptr;
        return dynamic_cast<Scenes::FennaFennaScenarioScene*>(
            Scenes::SceneManager::instance->m_pCurrentScene);
    }
    bool InEnding() const {
        return dynamic_cast<Scenes::EndingScene*>(Scenes::SceneManager::instance->m_pCurrentScene) != nullptr;
    }
    int StateId() const { return Story() != nullptr ? Story()->m_conductor.stateId : -1; }
    bool WaitingForText() const { return StateId() == Scenario::StateTextWait; }
    int Variable(const std::string& name) const {
        int value = -1;
        Variable::VariableManager::instance->Variables().GetValue(name, value);
        return value;
    }
    std::string Speaker() const {
        const Objects::TextBox* box = Story() != nullptr ? Story()->GetCurrentTextBox() : nullptr;
        return box != nullptr ? box->GetSpeakerName() : std::string();
    }
    uint32_t Pixel(int x, int y) {
        Platform::Image picture;
        if (!Drawing::DirectXGraphics::instance->CaptureScreenImage(&picture)) return 0;
        return picture.Pixel(x, y);
    }
    // The first choice box, focused: its light blue over the school's wall.
    bool ChoiceShown() {
        const Objects::SelectObject* menu = Story()->m_conductor.GetCurrentChoiceMenu();
        if (menu == nullptr || menu->GetState() != Objects::SelectObject::kOpen) return false;
        return Near(Pixel(700, 210), 0xFF5070B0, 16);
    }
    std::string LogText() const {
        std::string text;
        for (const std::string& line : m_log.Lines()) text += line + "\n";
        return text + " line " +
               std::to_string(Story() ? Story()->m_conductor.GetParser().GetLineNumber() : -1);
    }
    fs::path SaveDataBase() const {
        for (const auto& entry : fs::recursive_directory_iterator(m_player.Path()))
            if (entry.path().filename() == "savedata.qmed") return entry.path();
        return {};
    }
    // One number from the player's save database; the query is engine text (code page 932), the
    // database's text is UTF-8.
    long long SaveQuery(const std::string& sql) const {
        SQLite::Connection connection;
        if (connection.OpenExisting(SaveDataBase().c_str(), false) == 0) return -1;
        return TestSupport::QueryInt(connection, Platform::TextCodec::Cp932ToUtf8(sql));
    }
    long long SavedSystemVariable(const std::string& name) const {
        return SaveQuery("SELECT value FROM systemvariable WHERE name = '" + name + "'");
    }

    // The backlog and configuration roads: the screens, their parts clicked where the player sees
    // them, the confirmation answered with its own buttons, and the program shut down and started again.
    Scenes::HistoryScene* Backlog() const {
        return dynamic_cast<Scenes::HistoryScene*>(Scenes::SceneManager::instance->m_pCurrentScene);
    }
    Scenes::ConfigScene* Options() const {
        return dynamic_cast<Scenes::ConfigScene*>(Scenes::SceneManager::instance->m_pCurrentScene);
    }
    // A click in the middle of a layout's part.
    void ClickLayoutPart(Objects::LayoutObject& layout, const std::string& name) {
        Objects::Object* part = layout.FindPart(name);
        ASSERT_NE(part, nullptr) << name;
        ClickAt(static_cast<int>(part->m_x) + part->GetWidth() / 2,
                static_cast<int>(part->m_y) + part->GetHeight() / 2);
    }
    // The confirmation named `name` once it is open, or null when it does not open.
    Objects::Dialog* WaitForConfirmation(const std::string& name) {
        Objects::Dialog* dialog = nullptr;
        RunUntil(
            [&] {
                dialog = Scenes::SceneManager::instance->m_pDialog;
                return dialog != nullptr && dialog->m_dialogName == name;
            },
            60);
        return dialog != nullptr && dialog->m_dialogName == name ? dialog : nullptr;
    }
    // Answers the confirmation named `name`, once it is open, with its yes or no button.
    void AnswerConfirmation(const std::string& name, bool yes) {
        Objects::Dialog* dialog = WaitForConfirmation(name);
        ASSERT_NE(dialog, nullptr) << name;
        ClickLayoutPart(dialog->m_layout, yes ? "adv_yes" : "adv_no");
    }
    // The name of the button the arrows moved to in `layout`, "none" when none.
    static std::string KeyFocus(const Objects::LayoutObject& layout) {
        const Controls::Button* button = layout.FocusedButton();
        return button != nullptr ? button->m_name : "none";
    }
    // Replaces the `length` letters of the active name edit with a kana name, by keys and the input
    // method: backspaces, then the name composed and committed.
    void Retype(TestSupport::TextEvents& text, const std::string& name, int length) {
        for (int i = 0; i < length; ++i) {
            m_input->PushKey(SDL_SCANCODE_BACKSPACE, true);
            Frame();
            m_input->PushKey(SDL_SCANCODE_BACKSPACE, false);
            Frame();
        }
        text.Compose(name, 0, 0);
        Frame();
        text.Type(name);
        Frame();
    }
    // The way a player ends the program and starts it again: the same game, the same player's files.
    void StartAgainAfterShutDown(const std::string& startScene) {
        m_app.m_pMainWnd->SetEventLoop(nullptr);
        m_app.ExitInstance();
        const fs::path preference = m_game.Path() / "Module" / "Preference.xml";
        m_game.Write("Module/Preference.xml", TestSupport::ReplaceSetting(TestSupport::ReadFile(preference),
                                                                          "StartSceneName", startScene));
        ASSERT_NO_FATAL_FAILURE(LaunchGame());
    }
    // The page is shown whole and waits for the player.
    bool PageComplete() const {
        return WaitingForText() && Story()->GetCurrentTextBox()->m_messageText.IsAllShown() != 0;
    }
    // The page is shown whole and holds `words`.
    bool OnPage(const char* words) const {
        const Objects::TextBox* box = Story() != nullptr ? Story()->GetCurrentTextBox() : nullptr;
        return PageComplete() && box != nullptr && box->m_messageText.m_text.find(words) != std::string::npos;
    }
    long long SavedOption(const std::string& column) const {
        return SaveQuery("SELECT " + column + " FROM systemdata WHERE id = 0");
    }

    // Turns pages with `advance` until `done` holds or `pages` pages have gone by.
    bool TurnPagesUntil(const std::function<bool()>& done, const std::function<void()>& advance, int pages) {
        for (int page = 0; page < pages; ++page) {
            if (!RunUntil([&] { return done() || WaitingForText(); }, 400)) return false;
            if (done()) return true;
            advance();
        }
        return RunUntil(done, 400);
    }
    // Turns pages with `advance` like TurnPagesUntil, and passes the story's own screens on the way
    // with a click each (with `byKeys`, with keys): the seat beside Fenna on the character select, the
    // notice on the message board once its paper shows, and the star ending's movie.
    bool PlayOnUntil(const std::function<bool()>& done, const std::function<void()>& advance, int pages,
                     bool byKeys = false) {
        const auto pass = [&](int x, int y) {
            if (byKeys)
                Key(SDL_SCANCODE_RETURN);
            else
                ClickAt(x, y);
        };
        for (int step = 0; step < pages; ++step) {
            if (!RunUntil(
                    [&] {
                        return done() || WaitingForText() || Showing<Scenes::CharacterSelectScene>() ||
                               Showing<Scenes::MessageBoardScene>() || Showing<Scenes::MovieScene>();
                    },
                    600))
                return false;
            if (done()) return true;
            if (Showing<Scenes::CharacterSelectScene>()) {
                if (byKeys) Key(SDL_SCANCODE_RIGHT);  // the first seat, beside Fenna
                pass(262, 340);
                RunUntil([] { return !Showing<Scenes::CharacterSelectScene>(); }, 200);
            } else if (Showing<Scenes::MessageBoardScene>()) {
                RunUntil([&] { return Near(Pixel(330, 440), 0xFFFFFCF0, 8); }, 120);
                pass(512, 300);
                RunUntil([] { return !Showing<Scenes::MessageBoardScene>(); }, 200);
            } else if (Showing<Scenes::MovieScene>()) {
                pass(512, 300);
                RunUntil([] { return !Showing<Scenes::MovieScene>(); }, 200);
            } else {
                advance();
            }
        }
        return RunUntil(done, 400);
    }

    // ---- saving and loading through the screens ----
    // What a player reads of the page: who speaks, its text and the script line it stands on.
    struct SaveLoadPage {
        std::string speaker;
        std::string text;
        unsigned line = 0;
    };
    SaveLoadPage ReadSaveLoadPage() const {
        SaveLoadPage page;
        if (Story() == nullptr) return page;
        if (const Objects::TextBox* box = Story()->GetCurrentTextBox()) {
            page.speaker = box->GetSpeakerName();
            page.text = box->m_messageText.m_text;
        }
        page.line = Story()->m_conductor.GetParser().GetLineNumber();
        return page;
    }
    static ::testing::AssertionResult SameSaveLoadPage(const SaveLoadPage& actual,
                                                       const SaveLoadPage& expected) {
        if (actual.speaker == expected.speaker && actual.text == expected.text &&
            actual.line == expected.line)
            return ::testing::AssertionSuccess();
        const auto shown = [](const SaveLoadPage& page) {
            return "line " + std::to_string(page.line) + " \"" +
                   Platform::TextCodec::Cp932ToUtf8(page.speaker) + "\" \"" +
                   Platform::TextCodec::Cp932ToUtf8(page.text) + "\"";
        };
        return ::testing::AssertionFailure() << shown(actual) << ", saved at " << shown(expected);
    }
    // The page's letters are all shown, and the page-end mark with them.
    bool SaveLoadPageComplete() const {
        const Objects::TextBox* box = Story() != nullptr ? Story()->GetCurrentTextBox() : nullptr;
        return WaitingForText() && box != nullptr && box->m_messageText.IsAllShown() != 0 &&
               box->m_messageText.m_revealedCount > 0;
    }
    Platform::Image SaveLoadFrame() {
        Platform::Image picture;
        Drawing::DirectXGraphics::instance->CaptureScreenImage(&picture);
        return picture;
    }
    // A point of the sakura petals that drift across the school gate.
    static bool Petal(uint32_t argb) {
        return Red(argb) > 220 && Green(argb) > 140 && Green(argb) < 225 && Blue(argb) > 170 &&
               Blue(argb) > Green(argb);
    }
    // A petal at the point or beside it: a petal's soft edge blends into what lies behind it.
    static bool NearPetal(const Platform::Image& picture, int x, int y) {
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const int px = x + dx;
                const int py = y + dy;
                if (px >= 0 && py >= 0 && px < picture.Width() && py < picture.Height() &&
                    Petal(picture.Pixel(px, py)))
                    return true;
            }
        return false;
    }
    // The picture matches the one taken at the save on a grid of points, apart from what moves on a
    // still page (the page-end mark, the affection gauge's flash and the drifting petals).
    static ::testing::AssertionResult SameSaveLoadFrame(const Platform::Image& actual,
                                                        const Platform::Image& expected) {
        if (actual.Width() != expected.Width() || actual.Height() != expected.Height())
            return ::testing::AssertionFailure() << "sizes differ";
        int points = 0;
        int different = 0;
        std::string where;
        for (int y = 4; y < actual.Height(); y += 16)
            for (int x = 4; x < actual.Width(); x += 16) {
                if (x >= 940 && y >= 520) continue;
                if (x >= 24 && x < 184 && y >= 356 && y < 390) continue;  // the affection gauge's flash
                ++points;
                if (Near(actual.Pixel(x, y), expected.Pixel(x, y), 8)) continue;
                if (NearPetal(actual, x, y) || NearPetal(expected, x, y)) continue;
                if (++different <= 8) where += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        if (different == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << different << " of " << points << " points differ:" << where;
    }
    // The middle of the save screen's slot box at `index` on its page (five boxes a row).
    static std::pair<int, int> SaveSlotBox(int index) {
        return {28 + (index % 5) * 196 + 92, 88 + (index / 5) * 200 + 92};
    }
    // Clicks yes on the confirmation, once it is up.
    bool AnswerSaveLoadYes() {
        if (!RunUntil([] { return Scenes::SceneManager::instance->m_pDialog != nullptr; }, 60)) return false;
        RunUntil([] { return false; }, 20);  // its fade
        ClickAt(392, 340);
        return RunUntil([] { return Scenes::SceneManager::instance->m_pDialog == nullptr; }, 60);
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
    std::set<int> m_states;
    std::function<void()> m_afterFrame;
};

using PlayThrough = StoryPlay<Storage>;

TEST_P(PlayThrough, TheLogoThenTheFictionNoteThenTheOpeningMovie) {
    ASSERT_NO_FATAL_FAILURE(StartGame("LogoScene"));
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::LogoScene>(); }, 10));
    // A click skips the maker's movie.
    ClickAt(512, 288);
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::FictionScene>(); }, 10));
    // The note's panel fades in over the dark ground, with its text on it.
    EXPECT_TRUE(RunUntil([&] { return Near(Pixel(180, 288), 0xFF2A3040, 6); }, 60))
        << std::hex << Pixel(180, 288);
    EXPECT_TRUE(Near(Pixel(20, 20), 0xFF141822, 6));
    const Platform::Image note = SaveLoadFrame();
    int ink = 0;
    for (int y = 216; y < 360; ++y)
        for (int x = 160; x < 864; ++x) ink += Brightness(note.Pixel(x, y)) > 160 ? 1 : 0;
    EXPECT_GT(ink, 1000) << "the note's words";
    // Enter fades it out and starts the opening movie.
    Key(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(RunUntil([&] { return Showing<Scenes::MovieScene>(); }, 60));
    for (const std::string& line : m_log.Lines()) ADD_FAILURE() << line;
    EXPECT_TRUE(m_messages.empty());
}

TEST_P(PlayThrough, TheTitleStartsANewGameThroughNameEntryWithAKanaName) {
    ASSERT_NO_FATAL_FAILURE(StartGame("TitleScene"));
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::TitleScene>(); }, 10));
    // The night sky at the top of the title picture, once the screen has faded in.
    EXPECT_TRUE(RunUntil([&] { return Near(Pixel(512, 4), 0xFF1A2050, 12); }, 60))
        << std::hex << Pixel(512, 4);
    ClickAt(512, 344);  // はじめから
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::NameEntryScene>(); }, 120));
    Frame();
    // The family name's edit is the active one: its default goes, a kana name comes in.
    // Kana come from the input method: shown as a composition, then committed.
    TestSupport::TextEvents text(m_app.m_pMainWnd->GetWindow().Id(), *m_app.m_pMainWnd);
    Retype(text, "ほしの", 3);
    ClickAt(500, 320);  // the given name's edit
    Retype(text, "かなで", 4);
    auto* entry = dynamic_cast<Scenes::NameEntryScene*>(Scenes::SceneManager::instance->m_pCurrentScene);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->familyNameEdit.GetText(), "ほしの");
    EXPECT_EQ(entry->givenNameEdit.GetText(), "かなで");
    ClickAt(400, 444);  // 決定
    ASSERT_TRUE(RunUntil([&] { return Story() != nullptr; }, 120)) << LogText();
    EXPECT_EQ(Variable::PlayData::instance->givenName, "かなで");
    EXPECT_EQ(Variable::PlayData::instance->familyName, "ほしの");
    EXPECT_EQ(Story()->m_conductor.scriptName, "prologue");
    // The heroine's first line carries the name.
    ASSERT_TRUE(TurnPagesUntil([&] { return Speaker() == "かなで"; }, [&] { ClickAt(512, 300); }, 8));
    for (const std::string& line : m_log.Lines()) ADD_FAILURE() << line;
}

TEST_P(PlayThrough, TheStoryFromItsFirstPageThroughTheFirstChoiceToTheStarEnding) {
    ASSERT_NO_FATAL_FAILURE(StartGame("TestScene"));
    Variable::PlayData::instance->givenName = "かなで";
    Variable::PlayData::instance->familyName = "星野";
    ASSERT_TRUE(RunUntil([&] { return Story() != nullptr; }, 10));
    EXPECT_EQ(Story()->m_conductor.scriptName, "prologue");
    // The player's save database, made from the template: the options row and the voice switches.
    EXPECT_EQ(SaveQuery("SELECT count(*) FROM systemdata WHERE id = 0"), 1);
    EXPECT_EQ(SaveQuery("SELECT count(*) FROM charactervoicedata"), 3);
    EXPECT_NE(SavedSystemVariable("辞書03"), 1);  // the glossary word is not seen yet

    // The first page: the school under a blue sky, the monologue window over its lower part.
    ASSERT_TRUE(RunUntil([&] { return WaitingForText(); }, 600)) << LogText() << " state " << StateId();
    EXPECT_EQ(Story()->m_currentTextBoxName, "monologue");
    EXPECT_TRUE(Near(Pixel(600, 40), 0xFF77BBF1, 16));
    EXPECT_LT(Brightness(Pixel(60, 520)), Brightness(Pixel(60, 380)));

    // On to Fenna's first words: she stands in the middle (her red hair), and her voice plays.
    ASSERT_TRUE(TurnPagesUntil([&] { return Speaker() == "フェンナ"; }, [&] { ClickAt(512, 300); }, 6));
    EXPECT_TRUE(Audio::SoundManager::instance->IsLoaded("Fenna_001"));
    ASSERT_TRUE(RunUntil([&] { return Near(Pixel(512, 60), 0xFFD0603A, 24); }, 60))
        << std::hex << Pixel(512, 60);

    // The heroine's line carries the names the player gave her.
    ASSERT_TRUE(TurnPagesUntil([&] { return Speaker() == "かなで"; }, [&] { ClickAt(512, 300); }, 4));

    // The seat beside Fenna, chosen on the character select screen, her line after it.
    ASSERT_TRUE(TurnPagesUntil([&] { return Showing<Scenes::CharacterSelectScene>(); },
                               [&] { ClickAt(512, 300); }, 30))
        << LogText();
    ClickAt(262, 340);
    ASSERT_TRUE(TurnPagesUntil([&] { return Speaker() == "フェンナ" && Variable("ルート") == 1; },
                               [&] { ClickAt(512, 300); }, 6));

    // Through the screen exchange after the first day to the notice on the message board, whose paper
    // shows until a click; the wheel turns pages too.
    ASSERT_TRUE(TurnPagesUntil([&] { return Showing<Scenes::MessageBoardScene>(); },
                               [&] {
                                   m_input->PushWheel(-1);
                                   Frame();
                               },
                               40));
    ASSERT_TRUE(RunUntil([&] { return Near(Pixel(330, 440), 0xFFFFFCF0, 8); }, 120))
        << std::hex << Pixel(330, 440);
    ClickAt(512, 300);
    // On to the choice.
    ASSERT_TRUE(TurnPagesUntil([&] { return StateId() == Scenario::StateChoice; },
                               [&] {
                                   m_input->PushWheel(-1);
                                   Frame();
                               },
                               40));
    EXPECT_TRUE(m_states.count(Scenario::StateEffectWait) != 0);
    // The two boxes fade in over the page, the focus on the first; it is chosen with the mouse.
    ASSERT_TRUE(RunUntil([&] { return ChoiceShown(); }, 60)) << std::hex << Pixel(700, 210);
    ClickAt(700, 210);
    ASSERT_TRUE(RunUntil([&] { return WaitingForText(); }, 300)) << StateId();
    EXPECT_EQ(Variable("ルート"), 1) << LogText();
    EXPECT_EQ(Variable("好感度"), 10);
    // The park at sunset.
    EXPECT_GT(Red(Pixel(600, 40)), Blue(Pixel(600, 40)));

    // Fenna's route ends with her affection at 20, which chooses the star ending: it opens with the
    // shooting star's movie over the night sky, which a click lets go.
    ASSERT_TRUE(
        TurnPagesUntil([&] { return Showing<Scenes::MovieScene>(); }, [&] { ClickAt(512, 300); }, 30));
    ASSERT_TRUE(RunUntil([&] { return Near(Pixel(512, 300), 0xFF0A1030, 12); }, 600))
        << std::hex << Pixel(512, 300);
    ClickAt(512, 300);
    ASSERT_TRUE(TurnPagesUntil(
        [&] {
            return Speaker() == "フェンナ" && Variable("好感度") == 20 &&
                   Audio::SoundManager::instance->IsLoaded("Fenna_004");
        },
        [&] { ClickAt(512, 300); }, 30));
    // The save command stored the system variables: the glossary word and the event picture were seen.
    EXPECT_EQ(SavedSystemVariable("辞書03"), 1);
    ASSERT_TRUE(RunUntil([&] { return Brightness(Pixel(512, 40)) < 90; }, 120));

    // Then the ending scene, which returns to the story when the roll is over.
    ASSERT_TRUE(TurnPagesUntil([&] { return InEnding(); }, [&] { ClickAt(512, 300); }, 10));
    EXPECT_TRUE(RunUntil([&] { return !InEnding(); }, 2000, 50));
    for (const std::string& line : m_log.Lines()) ADD_FAILURE() << line;
    EXPECT_TRUE(m_messages.empty());
}

// Every frame of the story that the device draws only in part is drawn whole as well and the two
// pictures compared: the petals, the characters' fades, blinks, mouths and walk, the letters as they
// come, the page-end mark and the choice, up to the ending (the screen exchanges cover the whole
// picture, so they are drawn whole).
TEST_P(PlayThrough, EveryFrameOfTheStoryDrawnInPartIsThePictureOfAWholeRedraw) {
    ASSERT_NO_FATAL_FAILURE(StartGame("TestScene"));
    ASSERT_TRUE(RunUntil([&] { return Story() != nullptr; }, 10));
    Platform::GraphicsDevice* device = Drawing::DirectXGraphics::instance->m_pDevice;
    device->SetPartialRedrawCheck(true);
    // Frames drawn in part while letters come, while a whole page waits, and while the story plays
    // on between pages (characters come, go and walk).
    int writing = 0;
    int waiting = 0;
    int between = 0;
    uint64_t partial = device->GetStats().framesPartial;
    m_afterFrame = [&] {
        const uint64_t now = device->GetStats().framesPartial;
        if (now == partial || Story() == nullptr) return;
        partial = now;
        if (PageComplete())
            ++waiting;
        else if (WaitingForText())
            ++writing;
        else
            ++between;
    };
    ASSERT_TRUE(
        PlayOnUntil([&] { return StateId() == Scenario::StateChoice; }, [&] { ClickAt(512, 300); }, 60))
        << LogText();
    ASSERT_TRUE(RunUntil([&] { return ChoiceShown(); }, 60));
    ClickAt(700, 210);
    ASSERT_TRUE(PlayOnUntil([&] { return InEnding(); }, [&] { ClickAt(512, 300); }, 60)) << LogText();
    m_afterFrame = nullptr;
    const Platform::GraphicsDevice::Stats& stats = device->GetStats();
    EXPECT_EQ(stats.partialMismatches, 0u);
    // Enough of them to mean something; the story's full-screen effects (the night falling over the
    // park, the dream fog) are drawn whole.
    EXPECT_GT(stats.framesPartial, 150u);
    EXPECT_GT(writing, 20);
    EXPECT_GT(waiting, 20);
    EXPECT_GT(between, 0);
    for (const std::string& line : m_log.Lines()) ADD_FAILURE() << line;
}

TEST_P(PlayThrough, TheOtherChoiceByKeyboardLeadsToTheRoomEnding) {
    ASSERT_NO_FATAL_FAILURE(StartGame("TestScene"));
    ASSERT_TRUE(RunUntil([&] { return Story() != nullptr; }, 10));
    // Return turns the pages; the arrows and Return choose the seat beside Mira.
    ASSERT_TRUE(TurnPagesUntil([&] { return Showing<Scenes::CharacterSelectScene>(); },
                               [&] { Key(SDL_SCANCODE_RETURN); }, 40))
        << LogText();
    Key(SDL_SCANCODE_LEFT);
    Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(TurnPagesUntil([&] { return Speaker() == "ミラ" && Variable("ルート") == 2; },
                               [&] { Key(SDL_SCANCODE_RETURN); }, 6));
    // The notice shows until a key; then up to the choice.
    ASSERT_TRUE(TurnPagesUntil([&] { return Showing<Scenes::MessageBoardScene>(); },
                               [&] { Key(SDL_SCANCODE_RETURN); }, 20));
    ASSERT_TRUE(RunUntil([&] { return Near(Pixel(330, 440), 0xFFFFFCF0, 8); }, 120));
    Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(TurnPagesUntil([&] { return StateId() == Scenario::StateChoice; },
                               [&] { Key(SDL_SCANCODE_RETURN); }, 60));
    ASSERT_TRUE(RunUntil([&] { return ChoiceShown(); }, 60));
    Key(SDL_SCANCODE_DOWN);
    Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([&] { return WaitingForText(); }, 300)) << StateId();
    EXPECT_EQ(Variable("ルート"), 2);
    EXPECT_EQ(Variable("好感度"), 5);
    ASSERT_TRUE(TurnPagesUntil([&] { return Audio::SoundManager::instance->IsLoaded("Mira_004"); },
                               [&] { Key(SDL_SCANCODE_RETURN); }, 30));
    EXPECT_EQ(Variable("好感度"), 5);
    ASSERT_TRUE(TurnPagesUntil([&] { return InEnding(); }, [&] { Key(SDL_SCANCODE_RETURN); }, 10));
    EXPECT_TRUE(RunUntil([&] { return !InEnding(); }, 2000, 50));
    for (const std::string& line : m_log.Lines()) ADD_FAILURE() << line;
}

TEST_P(PlayThrough, ASlotSavedInTheStoryIsLoadedFromTheTitleAfterTheEndingThenAQuickSaveIsLoadedBack) {
    ASSERT_NO_FATAL_FAILURE(StartGame("TestScene"));
    Variable::PlayData::instance->givenName = "かなで";
    ASSERT_TRUE(RunUntil([&] { return Story() != nullptr; }, 10));
    // Fenna's first words, the school behind her; the place caption has gone again (no save keeps it)
    // and the page is whole.
    ASSERT_TRUE(TurnPagesUntil([&] { return Speaker() == "フェンナ"; }, [&] { ClickAt(512, 300); }, 6));
    ASSERT_TRUE(RunUntil([&] { return Near(Pixel(512, 60), 0xFFD0603A, 24); }, 60));
    RunUntil([] { return false; }, 300);
    ASSERT_TRUE(SaveLoadPageComplete());
    const SaveLoadPage saved = ReadSaveLoadPage();
    const int savedLine = Variable::PlayData::instance->scriptLine;
    const std::string savedBox = Story()->m_currentTextBoxName;
    const Platform::Image savedPicture = SaveLoadFrame();

    // The text box's save button opens the save screen on its first page, every slot empty.
    ClickAt(443, 551);
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::SaveLoadScene>(); }, 60)) << LogText();
    auto* screen = dynamic_cast<Scenes::SaveLoadScene*>(Scenes::SceneManager::instance->m_pCurrentScene);
    EXPECT_EQ(screen->m_currentPage, 0);
    EXPECT_EQ(screen->m_slots[2].m_saveTime, 0);
    // A free slot (the third box, "003") is written at once, without a question.
    const auto [slotX, slotY] = SaveSlotBox(2);
    ClickAt(slotX, slotY);
    RunUntil([] { return false; }, 30);
    EXPECT_EQ(Scenes::SceneManager::instance->m_pDialog, nullptr);
    EXPECT_EQ(Variable::Preference::instance->lastsaveid, 2);
    EXPECT_EQ(SaveQuery("SELECT scriptline FROM playdata WHERE id = 2"), savedLine);
    EXPECT_EQ(
        SaveQuery(
            "SELECT count(*) FROM playdata WHERE id = 2 AND scriptfile = 'prologue' AND textboxname = '" +
            savedBox + "' AND givenname = 'かなで' AND length(savedate) = 12"),
        1);
    EXPECT_EQ(SaveQuery("SELECT count(*) FROM objectdata WHERE playdata_id = 2 AND name = 'fenna'"), 1);
    EXPECT_EQ(SaveQuery("SELECT count(*) FROM accessorydata WHERE playdata_id = 2"), 1);
    EXPECT_EQ(SaveQuery("SELECT value FROM playvariable WHERE playdata_id = 2 AND name = '好感度'"), 0);
    // The slot's picture is the page shrunk to the thumbnail size: the sky and Fenna's hair.
    Platform::Image thumbnail;
    ASSERT_TRUE(Platform::Image::LoadFile(IO::SaveManager::instance->GetThumbnailPath(2), &thumbnail));
    ASSERT_EQ(thumbnail.Width(), 160);
    ASSERT_EQ(thumbnail.Height(), 90);
    for (const auto& [x, y] : {std::pair{600, 40}, std::pair{512, 60}})
        EXPECT_TRUE(Near(thumbnail.Pixel(x * 160 / 1024, y * 90 / 576), savedPicture.Pixel(x, y), 24)) << x;
    // The box shows it, with the date and the new-save badge.
    EXPECT_NE(screen->m_slots[2].m_saveTime, 0);
    EXPECT_EQ(screen->m_slots[2].m_isNew, 1);
    EXPECT_TRUE(Near(Pixel(28 + 2 * 196 + 12 + 94, 88 + 30 + 6), thumbnail.Pixel(94, 6), 8));
    EXPECT_TRUE(Near(Pixel(28 + 3 * 196 + 12 + 94, 88 + 30 + 6), 0xFF050810, 8));  // the empty "004"
    // The same slot again asks before it is overwritten.
    ClickAt(slotX, slotY);
    ASSERT_NE(Scenes::SceneManager::instance->m_pDialog, nullptr);
    EXPECT_EQ(Scenes::SceneManager::instance->m_pDialog->m_dialogName, "002");
    ASSERT_TRUE(AnswerSaveLoadYes());
    EXPECT_EQ(SaveQuery("SELECT count(*) FROM playdata WHERE id = 2"), 1);
    EXPECT_EQ(SaveQuery("SELECT scriptline FROM playdata WHERE id = 2"), savedLine);

    // Back to the story, on the same page.
    ClickAt(940, 528);
    ASSERT_TRUE(RunUntil([&] { return Story() != nullptr; }, 60));
    EXPECT_TRUE(SameSaveLoadPage(ReadSaveLoadPage(), saved));

    // On through the choice (Fenna's way) to the star ending, and from its end to the title.
    ASSERT_TRUE(
        PlayOnUntil([&] { return StateId() == Scenario::StateChoice; }, [&] { ClickAt(512, 300); }, 50))
        << LogText();
    ASSERT_TRUE(RunUntil([&] { return ChoiceShown(); }, 60));
    ClickAt(700, 210);
    ASSERT_TRUE(PlayOnUntil([&] { return InEnding(); }, [&] { ClickAt(512, 300); }, 70)) << LogText();
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::TitleScene>(); }, 3000, 50)) << LogText();
    EXPECT_TRUE(RunUntil([&] { return Near(Pixel(512, 4), 0xFF1A2050, 12); }, 60));

    // The title's load opens the same screen in load mode; the slot asks before it loads.
    ClickAt(512, 394);  // ロード
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::SaveLoadScene>(); }, 120)) << LogText();
    RunUntil([] { return false; }, 30);
    EXPECT_TRUE(Near(Pixel(218, 300), 0xFF1F5452, 12)) << std::hex << Pixel(218, 300);  // the load ground
    ClickAt(slotX, slotY);
    ASSERT_TRUE(AnswerSaveLoadYes());
    ASSERT_TRUE(RunUntil([&] { return SaveLoadPageComplete(); }, 600)) << LogText();
    RunUntil([] { return false; }, 30);
    EXPECT_TRUE(SameSaveLoadPage(ReadSaveLoadPage(), saved));
    EXPECT_TRUE(SameSaveLoadFrame(SaveLoadFrame(), savedPicture));
    EXPECT_EQ(Scenes::SceneManager::instance->m_scenes.size(), 1u);  // no title left underneath
    // The affection gauge shows what it showed at the save (the frame comparison leaves it out for
    // its flash, which only a choice starts).
    for (int x = 32; x < 184; x += 24)
        EXPECT_TRUE(Near(Pixel(x, 373), savedPicture.Pixel(x, 373), 8)) << "gauge at " << x;
    // The ending's affection and route are the saved page's again.
    EXPECT_EQ(Variable("好感度"), 0);
    EXPECT_EQ(Variable("ルート"), 0);

    // A quick save here, a page further on, and the quick-load list brings it back.
    ClickAt(550, 420);
    // The button's decide effect plays first.
    ASSERT_TRUE(RunUntil([] { return Variable::Preference::instance->lastquicksaveid == 101; }, 60));
    EXPECT_EQ(SaveQuery("SELECT scriptline FROM playdata WHERE id = 100"), savedLine);
    const SaveLoadPage quick = ReadSaveLoadPage();
    ClickAt(512, 300);
    ASSERT_TRUE(
        RunUntil([&] { return SaveLoadPageComplete() && ReadSaveLoadPage().line != quick.line; }, 600));
    ClickAt(640, 420);
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::QuickLoadScene>(); }, 60)) << LogText();
    auto* list = dynamic_cast<Scenes::QuickLoadScene*>(Scenes::SceneManager::instance->m_pCurrentScene);
    RunUntil([] { return false; }, 30);
    // The story stands still behind the list.
    EXPECT_TRUE(Near(Pixel(100, 40), savedPicture.Pixel(100, 40), 8));
    EXPECT_EQ(list->m_topOffset, 0);
    EXPECT_EQ(list->m_items[0]->m_isNew, 1);
    EXPECT_EQ(list->m_items[1]->m_saveTime, 0);
    ClickAt(446, 104);  // the first box: the quick save at 100
    ASSERT_TRUE(AnswerSaveLoadYes());
    ASSERT_TRUE(RunUntil([&] { return SaveLoadPageComplete(); }, 600)) << LogText();
    RunUntil([] { return false; }, 30);
    EXPECT_TRUE(SameSaveLoadPage(ReadSaveLoadPage(), quick));
    EXPECT_TRUE(SameSaveLoadFrame(SaveLoadFrame(), savedPicture));

    // The text box's load button loads the slot into the running story.
    ClickAt(523, 551);
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::SaveLoadScene>(); }, 60)) << LogText();
    ClickAt(slotX, slotY);
    ASSERT_TRUE(AnswerSaveLoadYes());
    ASSERT_TRUE(RunUntil([&] { return SaveLoadPageComplete(); }, 600)) << LogText();
    EXPECT_TRUE(SameSaveLoadPage(ReadSaveLoadPage(), saved));
    EXPECT_EQ(Scenes::SceneManager::instance->m_scenes.size(), 1u);
    for (const std::string& line : m_log.Lines()) ADD_FAILURE() << line;
    EXPECT_TRUE(m_messages.empty());
}

// The backlog over the story: opened by the text box's button over a dimmed still of the page, scrolled
// by the wheel and by its bar, a monologue read again, the voiced rows replayed, and a jump back to an
// earlier page.
TEST_P(PlayThrough, TheBacklogScrollsReplaysAndJumpsBackToAnEarlierPage) {
    ASSERT_NO_FATAL_FAILURE(StartGame("TestScene"));
    Variable::PlayData::instance->givenName = "かなで";
    Variable::PlayData::instance->familyName = "星野";
    ASSERT_TRUE(RunUntil([&] { return Story() != nullptr; }, 10));
    // The wheel turns the pages (a click on a character would replay her voice): through the first
    // day, Fenna's way at the choice, to the heroine's words in the park.
    const auto wheelDown = [&] {
        m_input->PushWheel(-1);
        Frame();
    };
    ASSERT_TRUE(PlayOnUntil([&] { return StateId() == Scenario::StateChoice; }, wheelDown, 70))
        << LogText() << " state " << StateId();
    ASSERT_TRUE(RunUntil([&] { return ChoiceShown(); }, 60)) << std::hex << Pixel(700, 210);
    ClickAt(700, 210);
    ASSERT_TRUE(
        TurnPagesUntil([&] { return Speaker() == "かなで" && Variable("ルート") == 1; }, wheelDown, 10))
        << LogText() << " state " << StateId();
    ASSERT_TRUE(RunUntil([&] { return PageComplete(); }, 400));
    const int pages = Scenario::HistoryManager::instance->GetCount();
    ASSERT_GT(pages, 8);
    const uint32_t storyPixel = Pixel(600, 40);

    ClickAt(683, 551);  // 履歴
    ASSERT_TRUE(RunUntil([&] { return Backlog() != nullptr; }, 60)) << LogText();
    Scenes::HistoryScene* backlog = Backlog();
    // The newest four pages, over the story's still under the screen's dark veil.
    EXPECT_EQ(backlog->m_topIndex, pages - 4);
    const auto dimmed = [](int story, int veil) { return (story * 22 + veil * 78) / 100; };
    const uint32_t veiled = 0xFF000000u | (dimmed(Red(storyPixel), 0x0A) << 16) |
                            (dimmed(Green(storyPixel), 0x10) << 8) | dimmed(Blue(storyPixel), 0x20);
    EXPECT_TRUE(RunUntil([&] { return Near(Pixel(600, 40), veiled, 12); }, 60))
        << std::hex << Pixel(600, 40) << " over " << storyPixel;
    // The last two rows: Fenna's words in the park (her red plate) and the heroine's answer (her pink
    // plate and the name the player gave her).
    const Scenes::HistoryDataParts& fennaRow = backlog->m_rows[2];
    const Scenes::HistoryDataParts& heroineRow = backlog->m_rows[3];
    EXPECT_EQ(fennaRow.m_speakerName, "フェンナ");
    EXPECT_EQ(heroineRow.m_speakerName, "__heroine__");
    EXPECT_EQ(heroineRow.m_nameText.m_text, "かなで");
    EXPECT_TRUE(Near(Pixel(56, 300 + 48), 0xFFD0603A, 16)) << std::hex << Pixel(56, 348);
    EXPECT_TRUE(Near(Pixel(56, 420 + 48), 0xFFE080B0, 16)) << std::hex << Pixel(56, 468);
    // Each row offers its voice exactly when its page was voiced; a voiced row replays it.
    int replayed = 0;
    for (int row = 0; row < Scenes::HistoryScene::kRowCount; ++row) {
        const std::string number = "0" + std::to_string(row);
        Objects::LayoutObject& parts = backlog->m_rows[row].m_layout;
        const std::string& voice = backlog->m_rows[row].m_voice;
        EXPECT_EQ(parts.FindPart("history_voice" + number)->m_visible, voice.empty() ? 0 : 1) << row;
        if (voice.empty()) continue;
        ASSERT_NO_FATAL_FAILURE(ClickLayoutPart(parts, "history_voice" + number));
        EXPECT_TRUE(RunUntil([&] { return backlog->m_playingVoice == voice; }, 60)) << voice;
        ++replayed;
    }
    EXPECT_GT(replayed, 0) << "Fenna's voiced words are among the newest pages";

    // The wheel turned up shows one page earlier.
    m_input->PushWheel(1);
    Frame();
    Frame();
    EXPECT_EQ(backlog->m_topIndex, pages - 5);
    // The bar's knob dragged to the top shows the first pages.
    Controls::Scrollbar* bar = backlog->m_pScrollbar;
    ASSERT_NE(bar, nullptr);
    const int knobX = static_cast<int>(bar->m_x) + bar->m_knobX + 8;
    const int knobY = static_cast<int>(bar->m_y) + bar->m_knobY + 20;
    m_input->PushMotion(knobX, knobY);
    Frame();
    m_input->PushButton(SDL_BUTTON_LEFT, true);
    Frame();
    for (int y = knobY - 40; y > static_cast<int>(bar->m_y) - 60; y -= 40) {
        m_input->PushMotion(knobX, y);
        Frame();
    }
    m_input->PushButton(SDL_BUTTON_LEFT, false);
    Frame();
    EXPECT_EQ(backlog->m_topIndex, 0);
    EXPECT_EQ(bar->GetPosition(), 0.0);
    // The story opens with a monologue: its row offers the button that reads it again in a box.
    ASSERT_EQ(backlog->m_rows[0].m_speakerName, "__monologue__");
    ASSERT_NO_FATAL_FAILURE(ClickLayoutPart(backlog->m_rows[0].m_layout, "history_monologue00"));
    ASSERT_TRUE(RunUntil([&] { return backlog->BoxState() == Objects::TextBox::kShown; }, 60));
    EXPECT_NE(backlog->m_historyBox.m_messageText.m_text.find("春の風"), std::string::npos);
    // The next click closes the box and reaches nothing under it.
    ClickAt(512, 300);
    ASSERT_TRUE(RunUntil([&] { return backlog->BoxState() == Objects::TextBox::kHidden; }, 60));
    EXPECT_EQ(Backlog(), backlog);

    // Back at the newest pages, Fenna's row returns the story to her page: the park again, her words,
    // and the heroine's answer on the next page.
    for (int i = 0; i < 8 && backlog->m_topIndex != pages - 4; ++i) {
        ASSERT_NO_FATAL_FAILURE(ClickLayoutPart(backlog->m_layout, "history_downdown"));
        RunUntil([&] { return backlog->m_topIndex == std::min(4 * (i + 1), pages - 4); }, 60);
    }
    ASSERT_EQ(backlog->m_topIndex, pages - 4);
    const std::string fennaText = fennaRow.m_text;
    ASSERT_NO_FATAL_FAILURE(ClickLayoutPart(backlog->m_rows[2].m_layout, "history_return02"));
    ASSERT_TRUE(RunUntil([&] { return Story() != nullptr && PageComplete(); }, 400)) << LogText();
    EXPECT_EQ(Speaker(), "フェンナ");
    EXPECT_NE(fennaText.find(Story()->GetCurrentTextBox()->m_messageText.m_text.substr(0, 8)),
              std::string::npos);
    EXPECT_EQ(Story()->m_pParent, nullptr);
    EXPECT_TRUE(RunUntil([&] { return Red(Pixel(600, 40)) > Blue(Pixel(600, 40)); }, 60))
        << "the park at sunset";
    // The backlog keeps the pages read, then the return point, then her page read again.
    ASSERT_EQ(Scenario::HistoryManager::instance->GetCount(), pages + 2);
    std::vector<Scenario::HistoryRecord*> records;
    Scenario::HistoryManager::instance->GetRecords(pages - 2, records);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[2]->speaker, "__sceneback__");
    EXPECT_EQ(records[3]->speaker, "フェンナ");
    EXPECT_EQ(records[3]->text, fennaText);
    for (Scenario::HistoryRecord* record : records) delete record;
    ASSERT_TRUE(TurnPagesUntil(
        [&] {
            return Speaker() == "フェンナ" && PageComplete() &&
                   Story()->GetCurrentTextBox()->m_messageText.m_text.find(fennaText.substr(0, 8)) ==
                       std::string::npos;
        },
        wheelDown, 4));

    // Opened again, the backlog marks the return point with its banner; its back button returns to
    // the page as it was.
    ClickAt(683, 551);
    ASSERT_TRUE(RunUntil([&] { return Backlog() != nullptr; }, 60));
    Frame();
    bool banner = false;
    for (Scenes::HistoryDataParts& shown : Backlog()->m_rows)
        if (shown.m_visible != 0 && shown.m_speakerName == "__sceneback__")
            banner = shown.m_layout.FindPart("history_rts1")->m_visible == 1;
    EXPECT_TRUE(banner);
    ASSERT_NO_FATAL_FAILURE(ClickLayoutPart(Backlog()->m_layout, "!_back"));
    ASSERT_TRUE(RunUntil([&] { return Story() != nullptr; }, 60));
    EXPECT_EQ(Speaker(), "フェンナ");
    for (const std::string& line : m_log.Lines()) ADD_FAILURE() << line;
    EXPECT_TRUE(m_messages.empty());
}

// The configuration screen from the title and from the text box: a volume changes the mixer at once,
// the message speed the very next page, and both are in the save database for the next start.
TEST_P(PlayThrough, TheConfigurationTakesEffectAtOnceAndIsKeptForTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(StartGame("TitleScene"));
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::TitleScene>(); }, 10));
    ASSERT_TRUE(RunUntil([&] { return Near(Pixel(512, 4), 0xFF1A2050, 12); }, 60));
    ClickAt(512, 444);  // 設定
    ASSERT_TRUE(RunUntil([&] { return Options() != nullptr; }, 120)) << LogText();
    Frame();
    Frame();
    Scenes::ConfigScene* options = Options();
    const int bgmBefore = Variable::Preference::instance->bgmvolume;
    ASSERT_NE(bgmBefore, 4);
    // The shown options, once the screen has faded in: the message speed's "普通" lit in gold.
    const Objects::Object* normal = options->m_layout.FindPart("config_message_normal");
    ASSERT_NE(normal, nullptr);
    const auto lit = [&](const Objects::Object* part) {
        return Near(Pixel(static_cast<int>(part->m_x) + 4, static_cast<int>(part->m_y) + 12), 0xFFE8C060, 24);
    };
    EXPECT_TRUE(RunUntil([&] { return lit(normal); }, 60));
    // The BGM's fifth step: the mixer and the stored options change at once.
    ASSERT_NO_FATAL_FAILURE(ClickLayoutPart(options->m_layout, "config_BGM_5"));
    ASSERT_TRUE(RunUntil([&] { return Variable::Preference::instance->bgmvolume == 4; }, 60));
    EXPECT_DOUBLE_EQ(Audio::SoundManager::instance->GetCategoryVolume(Audio::SoundKindBgm),
                     Variable::VolumeScale::StepFraction(4));
    EXPECT_EQ(SavedOption("bgmvolume"), 4);
    // The steps up to the fifth are lit, the sixth is not.
    const Objects::Object* fifth = options->m_layout.FindPart("config_BGM_5");
    const Objects::Object* sixth = options->m_layout.FindPart("config_BGM_6");
    EXPECT_TRUE(RunUntil(
        [&] {
            return Near(Pixel(static_cast<int>(fifth->m_x) + 4, static_cast<int>(fifth->m_y) + 12),
                        0xFFE8C060, 24) &&
                   Brightness(Pixel(static_cast<int>(sixth->m_x) + 4, static_cast<int>(sixth->m_y) + 12)) <
                       100;
        },
        60));
    // Leaving with a change asks whether to keep it.
    ASSERT_NO_FATAL_FAILURE(ClickLayoutPart(options->m_layout, "!_back"));
    ASSERT_NO_FATAL_FAILURE(AnswerConfirmation("AskSaveDialog", true));
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::TitleScene>(); }, 60));

    // The next start has the volume, in the mixer too; the story's text box opens the screen.
    ASSERT_NO_FATAL_FAILURE(StartAgainAfterShutDown("TestScene"));
    EXPECT_EQ(Variable::Preference::instance->bgmvolume, 4);
    ASSERT_TRUE(RunUntil([&] { return Story() != nullptr && WaitingForText(); }, 600));
    EXPECT_DOUBLE_EQ(Audio::SoundManager::instance->GetCategoryVolume(Audio::SoundKindBgm),
                     Variable::VolumeScale::StepFraction(4));
    // Frames from the first letter of the next page coming out until its first four have (each then
    // fades in on its own), at the speed chosen.
    const auto framesForNextPage = [&](const char* speed) {
        ClickAt(603, 551);  // 設定
        EXPECT_TRUE(RunUntil([&] { return Options() != nullptr; }, 120));
        Frame();
        ClickLayoutPart(Options()->m_layout, speed);
        ClickLayoutPart(Options()->m_layout, "!_back");
        AnswerConfirmation("AskSaveDialog", true);
        EXPECT_TRUE(RunUntil([&] { return Story() != nullptr && PageComplete(); }, 60));
        RunUntil([] { return false; }, 20);  // the change of screens' fade keeps input closed
        const std::string page = Story()->GetCurrentTextBox()->m_messageText.m_text;
        m_input->PushWheel(-1);
        EXPECT_TRUE(RunUntil(
            [&] {
                const std::string& shown = Story()->GetCurrentTextBox()->m_messageText.m_text;
                return !shown.empty() && shown != page;
            },
            400));
        const Objects::DecorativeText& message = Story()->GetCurrentTextBox()->m_messageText;
        EXPECT_TRUE(RunUntil([&] { return message.m_revealedCount > 0; }, 400));
        const int letters = std::min(static_cast<int>(message.m_letters.size()), 4);
        int frames = 0;
        while (message.m_revealedCount < letters && frames < 400) {
            Frame();
            ++frames;
        }
        m_input->PushWheel(-1);  // the rest of the page at once
        Frame();
        return frames;
    };
    ASSERT_TRUE(RunUntil([&] { return PageComplete(); }, 1000));
    const int slow = framesForNextPage("config_message_slow");
    EXPECT_EQ(Variable::Preference::instance->messagespeed, 3);
    EXPECT_EQ(SavedOption("messagespeed"), 3);
    const int whole = framesForNextPage("config_message_all");
    EXPECT_EQ(Variable::Preference::instance->messagespeed, 0);
    EXPECT_EQ(SavedOption("messagespeed"), 0);
    EXPECT_GT(slow, 30);
    EXPECT_EQ(whole, 0) << "the whole page at once";

    ASSERT_NO_FATAL_FAILURE(StartAgainAfterShutDown("TitleScene"));
    EXPECT_EQ(Variable::Preference::instance->messagespeed, 0);
    EXPECT_EQ(Variable::Preference::instance->bgmvolume, 4);
    for (const std::string& line : m_log.Lines()) ADD_FAILURE() << line;
    EXPECT_TRUE(m_messages.empty());
}

// A new game from the title to the room ending, back to the title, and the program ended through the
// confirmation of the title's last entry.
TEST_P(PlayThrough, FromTheTitleToTheRoomEndingAndOutThroughTheGameEndConfirmation) {
    ASSERT_NO_FATAL_FAILURE(StartGame("TitleScene"));
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::TitleScene>(); }, 10));
    ASSERT_TRUE(RunUntil([&] { return Near(Pixel(512, 4), 0xFF1A2050, 12); }, 60));
    ClickAt(512, 344);  // はじめから
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::NameEntryScene>(); }, 120));
    Frame();
    ClickAt(400, 444);  // 決定, with the names last given
    ASSERT_TRUE(RunUntil([&] { return Story() != nullptr; }, 120)) << LogText();
    const auto wheelDown = [&] {
        m_input->PushWheel(-1);
        Frame();
    };
    ASSERT_TRUE(PlayOnUntil([&] { return StateId() == Scenario::StateChoice; }, wheelDown, 90));
    ASSERT_TRUE(RunUntil([&] { return ChoiceShown(); }, 60));
    Key(SDL_SCANCODE_DOWN);
    Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([&] { return WaitingForText(); }, 300)) << StateId();
    EXPECT_EQ(Variable("ルート"), 2);
    ASSERT_TRUE(PlayOnUntil([&] { return InEnding(); }, wheelDown, 70));
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::TitleScene>(); }, 2000, 50)) << LogText();
    // The title again, faded in; its last entry asks before the program ends.
    ASSERT_TRUE(RunUntil([&] { return Near(Pixel(512, 4), 0xFF1A2050, 12); }, 120));
    ClickAt(512, 544);  // ゲーム終了
    ASSERT_NO_FATAL_FAILURE(AnswerConfirmation("GameEnd", true));
    EXPECT_TRUE(RunUntil([&] { return !m_loop->IsRunning(); }, 60));
    for (const std::string& line : m_log.Lines()) ADD_FAILURE() << line;
    EXPECT_TRUE(m_messages.empty());
}

// The same road by keys alone: the menus' entries and the confirmation's answers walked to with the
// arrows and taken with Enter, the names typed, the pages turned with Enter.
TEST_P(PlayThrough, ByKeysAloneFromTheTitleToTheRoomEndingAndOutThroughTheGameEndConfirmation) {
    ASSERT_NO_FATAL_FAILURE(StartGame("TitleScene"));
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::TitleScene>(); }, 10));
    ASSERT_TRUE(RunUntil([&] { return Near(Pixel(512, 4), 0xFF1A2050, 12); }, 60));
    auto* title = dynamic_cast<Scenes::TitleScene*>(Scenes::SceneManager::instance->m_pCurrentScene);
    // The first entry, with its highlight beside it as under the pointer.
    Key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(KeyFocus(title->m_layout), "title_Start");
    EXPECT_EQ(title->m_layout.FindPart("apple_Start")->m_visible, 1);
    EXPECT_EQ(title->m_layout.FindPart("apple_Load")->m_visible, 0);
    Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::NameEntryScene>(); }, 120));
    Frame();
    auto* entry = dynamic_cast<Scenes::NameEntryScene*>(Scenes::SceneManager::instance->m_pCurrentScene);
    // The family name first, Tab to the given name; then down to 決定.
    TestSupport::TextEvents text(m_app.m_pMainWnd->GetWindow().Id(), *m_app.m_pMainWnd);
    Retype(text, "ほしの", 3);
    Key(SDL_SCANCODE_TAB);
    EXPECT_EQ(entry->givenNameEdit.m_active, 1);
    EXPECT_EQ(entry->familyNameEdit.m_active, 0);
    Retype(text, "すず", 4);
    EXPECT_EQ(entry->familyNameEdit.GetText(), "ほしの");
    EXPECT_EQ(entry->givenNameEdit.GetText(), "すず");
    Key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(KeyFocus(entry->m_layout), "nameentry_ok");
    Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([&] { return Story() != nullptr; }, 120)) << LogText();
    EXPECT_EQ(Variable::PlayData::instance->givenName, "すず");
    EXPECT_EQ(Variable::PlayData::instance->familyName, "ほしの");

    const auto enter = [&] { Key(SDL_SCANCODE_RETURN); };
    ASSERT_TRUE(PlayOnUntil([&] { return StateId() == Scenario::StateChoice; }, enter, 90, true))
        << LogText();
    EXPECT_EQ(Variable("ルート"), 1) << "the seat beside Fenna";
    ASSERT_TRUE(RunUntil([&] { return ChoiceShown(); }, 60));
    Key(SDL_SCANCODE_DOWN);
    Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([&] { return WaitingForText(); }, 300)) << StateId();
    EXPECT_EQ(Variable("ルート"), 2);
    ASSERT_TRUE(PlayOnUntil([&] { return InEnding(); }, enter, 70, true)) << LogText();
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::TitleScene>(); }, 2000, 50)) << LogText();
    ASSERT_TRUE(RunUntil([&] { return Near(Pixel(512, 4), 0xFF1A2050, 12); }, 120));

    // Up goes round to the last entry. The confirmation takes the keys while it is open: the title
    // under it keeps its focus, and "no" leaves the title as it was.
    title = dynamic_cast<Scenes::TitleScene*>(Scenes::SceneManager::instance->m_pCurrentScene);
    const auto askGameEnd = [&] {
        Key(SDL_SCANCODE_RETURN);
        Objects::Dialog* dialog = WaitForConfirmation("GameEnd");
        RunUntil([] { return false; }, 4);
        return dialog;
    };
    Key(SDL_SCANCODE_UP);
    EXPECT_EQ(KeyFocus(title->m_layout), "title_GameEnd");
    Objects::Dialog* dialog = askGameEnd();
    ASSERT_NE(dialog, nullptr);
    Key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(KeyFocus(dialog->m_layout), "adv_yes");
    Key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(KeyFocus(dialog->m_layout), "adv_no");
    EXPECT_EQ(KeyFocus(title->m_layout), "title_GameEnd");
    Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([] { return Scenes::SceneManager::instance->m_pDialog == nullptr; }, 60));
    EXPECT_TRUE(Showing<Scenes::TitleScene>());
    EXPECT_TRUE(m_loop->IsRunning());
    dialog = askGameEnd();
    ASSERT_NE(dialog, nullptr);
    Key(SDL_SCANCODE_LEFT);
    EXPECT_EQ(KeyFocus(dialog->m_layout), "adv_no");
    Key(SDL_SCANCODE_LEFT);
    EXPECT_EQ(KeyFocus(dialog->m_layout), "adv_yes");
    Key(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(RunUntil([&] { return !m_loop->IsRunning(); }, 60));
    for (const std::string& line : m_log.Lines()) ADD_FAILURE() << line;
    EXPECT_TRUE(m_messages.empty());
}

// ジャンプ from a page of the first day to the choice, a save there, and loads of it from the story and,
// after a restart, from the title: each resumes at the choice over the school, not at the page where the
// jump began, and the pages after the choice clear one by one as in a play without the load.
TEST_P(PlayThrough, ASaveAtTheChoiceReachedByJumpingLoadsAtTheChoice) {
    ASSERT_NO_FATAL_FAILURE(StartGame("TestScene"));
    Variable::PlayData::instance->givenName = "かなで";
    ASSERT_TRUE(RunUntil([&] { return Story() != nullptr; }, 10));
    ASSERT_TRUE(PlayOnUntil([&] { return OnPage("帰りに公園に"); }, [&] { ClickAt(512, 300); }, 40))
        << LogText();
    ClickAt(850, 422);  // ジャンプ
    ASSERT_TRUE(RunUntil([&] { return StateId() == Scenario::StateChoice && ChoiceShown(); }, 600))
        << LogText();
    RunUntil([] { return false; }, 30);
    const Platform::Image atChoice = SaveLoadFrame();
    const auto sameSchool = [&](const char* road) {
        for (const auto& [x, y] :
             {std::pair{100, 40}, std::pair{512, 20}, std::pair{100, 250}, std::pair{960, 60}})
            EXPECT_TRUE(Near(Pixel(x, y), atChoice.Pixel(x, y), 8)) << road << " (" << x << ", " << y << ")";
    };
    ClickAt(443, 551);  // セーブ
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::SaveLoadScene>(); }, 60)) << LogText();
    const auto [slotX, slotY] = SaveSlotBox(4);
    ClickAt(slotX, slotY);
    RunUntil([] { return false; }, 30);
    ASSERT_EQ(SaveQuery("SELECT count(*) FROM playdata WHERE id = 4"), 1);
    ClickAt(940, 528);
    ASSERT_TRUE(RunUntil([&] { return Story() != nullptr; }, 60));

    // After a load the choice comes again by itself; chosen, the next pages each show one speaker's
    // page alone.
    const auto loadedAtTheChoice = [&](const char* road) {
        ASSERT_TRUE(RunUntil([&] { return StateId() == Scenario::StateChoice && ChoiceShown(); }, 600))
            << road << ": " << LogText() << " state " << StateId() << " speaker "
            << Platform::TextCodec::Cp932ToUtf8(Speaker());
        RunUntil([] { return false; }, 30);
        sameSchool(road);
        ClickAt(700, 210);
        std::string previous;
        for (int page = 0; page < 3; ++page) {
            ASSERT_TRUE(RunUntil([&] { return PageComplete(); }, 600)) << road << " page " << page;
            const std::string text = Story()->GetCurrentTextBox()->m_messageText.m_text;
            EXPECT_TRUE(Speaker() == "フェンナ" || Speaker() == "かなで" || Speaker().empty())
                << road << " page " << page << ": " << Platform::TextCodec::Cp932ToUtf8(Speaker());
            if (!previous.empty()) {
                EXPECT_EQ(text.find(previous), std::string::npos) << road << " page " << page;
            }
            previous = text;
            ClickAt(512, 300);
        }
    };
    RunUntil([] { return false; }, 60);  // the return's fade
    ClickAt(523, 551);                   // ロード
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::SaveLoadScene>(); }, 60)) << LogText();
    RunUntil([] { return false; }, 30);
    ClickAt(slotX, slotY);
    ASSERT_TRUE(AnswerSaveLoadYes());
    ASSERT_NO_FATAL_FAILURE(loadedAtTheChoice("from the story"));

    ASSERT_NO_FATAL_FAILURE(StartAgainAfterShutDown("TitleScene"));
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::TitleScene>(); }, 10));
    ASSERT_TRUE(RunUntil([&] { return Near(Pixel(512, 4), 0xFF1A2050, 12); }, 60));
    ClickAt(512, 394);  // ロード
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::SaveLoadScene>(); }, 120)) << LogText();
    RunUntil([] { return false; }, 30);
    ClickAt(slotX, slotY);
    ASSERT_TRUE(AnswerSaveLoadYes());
    ASSERT_NO_FATAL_FAILURE(loadedAtTheChoice("from the title"));
}

// ジャンプ on the evening's first page stops at the notice board, which ends the jump: the two girls then
// stand in front of the school, as without the jump, not on the black the jump left behind.
TEST_P(PlayThrough, AJumpEndedByTheNoticeBoardLeavesTheSchoolBehindTheGirls) {
    ASSERT_NO_FATAL_FAILURE(StartGame("TestScene"));
    Variable::PlayData::instance->givenName = "かなで";
    ASSERT_TRUE(RunUntil([&] { return Story() != nullptr; }, 10));
    ASSERT_TRUE(PlayOnUntil([&] { return OnPage("あっという間に"); }, [&] { ClickAt(512, 300); }, 40))
        << LogText();
    RunUntil([] { return false; }, 30);
    const Platform::Image school = SaveLoadFrame();
    ClickAt(850, 422);  // ジャンプ
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::MessageBoardScene>(); }, 600)) << LogText();
    ASSERT_TRUE(PlayOnUntil([&] { return OnPage("帰りに公園に"); }, [&] { ClickAt(512, 300); }, 5))
        << LogText();
    RunUntil([] { return false; }, 30);
    // Points of the school that neither girl nor the place caption covers.
    for (const auto& [x, y] :
         {std::pair{1000, 20}, std::pair{1000, 300}, std::pair{512, 10}, std::pair{20, 300}})
        EXPECT_TRUE(Near(Pixel(x, y), school.Pixel(x, y), 8)) << "(" << x << ", " << y << ")";
}

INSTANTIATE_TEST_SUITE_P(Storages, PlayThrough,
                         testing::Values(Storage{"LooseTree", 0}, Storage{"Archives", 2}),
                         [](const testing::TestParamInfo<Storage>& info) {
                             return std::string(info.param.name);
                         });

// The kinds of moment a player saves at, each reached the way a player reaches it.
enum class SavePointKind {
    kChoiceByClicks,
    kChoiceBySkip,
    kAfterMessageBoard,
    kAfterCharacterSelect,
    kEventPicture,
};
struct SavePoint {
    const char* name;
    SavePointKind kind;
    int pack = 0;  // the loose tree
};

// A save at one kind of moment, loaded into the running story and, after a restart, from the title:
// each load shows the page, the pictures, the text box, the gauge and the name plate of the moment of
// the save, and the next three pages come as in the play that went on without the load.
class SaveLoadPoints : public StoryPlay<SavePoint> {
protected:
    // What is seen at a moment of the story: the page (or the choice) and the whole picture.
    struct Moment {
        SaveLoadPage page;
        std::string box;
        bool choice = false;
        Platform::Image picture;
    };
    // The choice menu is open and waits for the player.
    bool ChoiceUp() const {
        if (StateId() != Scenario::StateChoice) return false;
        const Objects::SelectObject* menu = Story()->m_conductor.GetCurrentChoiceMenu();
        return menu != nullptr && menu->GetState() == Objects::SelectObject::kOpen;
    }
    bool AtMoment() { return SaveLoadPageComplete() || ChoiceUp(); }
    bool CaptionShown() const {
        std::vector<Objects::Object*> objects;
        Story()->m_objectManager.GetLayerObjects(Objects::Layers::UI, objects);
        for (Objects::Object* object : objects)
            if (auto* place = dynamic_cast<Objects::Place*>(object);
                place != nullptr && place->m_state != Objects::Place::kIdle)
                return true;
        return false;
    }
    Moment Take() {
        RunUntil([] { return false; }, 120);  // fades, the place caption and the voice's start
        Moment moment;
        moment.page = ReadSaveLoadPage();
        moment.box = Story()->m_currentTextBoxName;
        moment.choice = ChoiceUp();
        moment.picture = SaveLoadFrame();
        return moment;
    }
    static ::testing::AssertionResult SameMoment(const Moment& actual, const Moment& expected) {
        if (actual.choice != expected.choice)
            return ::testing::AssertionFailure() << (actual.choice ? "a choice" : "a page") << " instead of "
                                                 << (expected.choice ? "a choice" : "a page");
        if (actual.box != expected.box)
            return ::testing::AssertionFailure()
                   << "text box " << actual.box << ", saved in " << expected.box;
        if (auto same = SameSaveLoadPage(actual.page, expected.page); !same) return same;
        if (auto same = SameSaveLoadFrame(actual.picture, expected.picture); !same) return same;
        // The affection gauge, which the frame comparison leaves out for its flash.
        for (int x = 32; x < 184; x += 24)
            if (!Near(actual.picture.Pixel(x, 373), expected.picture.Pixel(x, 373), 8))
                return ::testing::AssertionFailure() << "the gauge differs at " << x;
        return ::testing::AssertionSuccess();
    }
    // The player's next step: the first choice box when the choice is up, a click on the page otherwise;
    // then on to the next page or choice, past the story's own screens.
    void Step() {
        if (ChoiceUp())
            ClickAt(700, 210);
        else
            ClickAt(512, 300);
        ASSERT_TRUE(PlayOnUntil([&] { return AtMoment(); }, [&] { ClickAt(512, 300); }, 5)) << LogText();
    }
    std::vector<Moment> NextMoments() {
        std::vector<Moment> moments;
        for (int i = 0; i < 3; ++i) {
            Step();
            if (HasFatalFailure()) break;
            moments.push_back(Take());
        }
        return moments;
    }
    void Reach(SavePointKind kind) {
        const auto click = [&] { ClickAt(512, 300); };
        switch (kind) {
            case SavePointKind::kChoiceByClicks:
                ASSERT_TRUE(PlayOnUntil([&] { return ChoiceUp(); }, click, 60)) << LogText();
                break;
            case SavePointKind::kChoiceBySkip:
                ASSERT_TRUE(PlayOnUntil([&] { return OnPage("帰りに公園に"); }, click, 40)) << LogText();
                // The configuration's skip of unread text as well: these pages are read for the first time.
                Variable::Preference::instance->skipmode = 1;
                ClickAt(700, 422);  // スキップ
                ASSERT_TRUE(RunUntil([&] { return ChoiceUp(); }, 600)) << LogText();
                break;
            case SavePointKind::kAfterMessageBoard:
                ASSERT_TRUE(PlayOnUntil([&] { return OnPage("帰りに公園に"); }, click, 40)) << LogText();
                break;
            case SavePointKind::kAfterCharacterSelect:
                ASSERT_TRUE(PlayOnUntil([&] { return OnPage("となり同士"); }, click, 40)) << LogText();
                break;
            case SavePointKind::kEventPicture:
                // Fenna's route to the star ending: the shooting star laid over the night sky's event
                // picture, after the movie.
                ASSERT_TRUE(PlayOnUntil([&] { return ChoiceUp(); }, click, 60)) << LogText();
                ClickAt(700, 210);
                ASSERT_TRUE(PlayOnUntil([&] { return OnPage("見て、流れ星"); }, click, 60)) << LogText();
                // The place's caption is gone, as it is when a loaded game shows the page again.
                ASSERT_TRUE(RunUntil([&] { return !CaptionShown(); }, 600));
                break;
        }
    }
    // Loads slot `slot` through the save screen that is opening, and waits for the story's moment: the
    // choice when `choice`.
    void LoadSlot(int slot, bool choice) {
        ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::SaveLoadScene>(); }, 120)) << LogText();
        RunUntil([] { return false; }, 30);
        const auto [x, y] = SaveSlotBox(slot);
        ClickAt(x, y);
        ASSERT_TRUE(AnswerSaveLoadYes());
        // A choice opens by itself over the page before it.
        ASSERT_TRUE(RunUntil([&] { return Story() != nullptr && (choice ? ChoiceUp() : AtMoment()); }, 600))
            << LogText();
    }
    void ExpectResumed(const char* road, const Moment& saved, const std::vector<Moment>& after) {
        EXPECT_TRUE(SameMoment(Take(), saved)) << road;
        EXPECT_EQ(Scenes::SceneManager::instance->m_scenes.size(), 1u) << road;
        const std::vector<Moment> next = NextMoments();
        ASSERT_EQ(next.size(), after.size()) << road;
        for (size_t i = 0; i < next.size(); ++i)
            EXPECT_TRUE(SameMoment(next[i], after[i])) << road << ", page " << i + 1 << " after the load";
    }
};

TEST_P(SaveLoadPoints, ALoadResumesAtTheMomentOfTheSaveAndPlaysOnAsWithoutIt) {
    constexpr int kSlot = 6;
    ASSERT_NO_FATAL_FAILURE(StartGame("TestScene"));
    Variable::PlayData::instance->givenName = "かなで";
    ASSERT_TRUE(RunUntil([&] { return Story() != nullptr; }, 10));
    ASSERT_NO_FATAL_FAILURE(Reach(GetParam().kind));
    const Moment saved = Take();

    ClickAt(443, 551);  // セーブ
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::SaveLoadScene>(); }, 60)) << LogText();
    RunUntil([] { return false; }, 30);
    const auto [slotX, slotY] = SaveSlotBox(kSlot);
    ClickAt(slotX, slotY);
    RunUntil([] { return false; }, 30);
    ASSERT_EQ(SaveQuery("SELECT count(*) FROM playdata WHERE id = " + std::to_string(kSlot)), 1);
    ClickAt(940, 528);  // back to the story
    ASSERT_TRUE(RunUntil([&] { return Story() != nullptr && AtMoment(); }, 120)) << LogText();
    RunUntil([] { return false; }, 120);  // the return's fade
    EXPECT_TRUE(SameSaveLoadPage(ReadSaveLoadPage(), saved.page)) << "back from the save screen";

    // The play without a load, from the moment on.
    const std::vector<Moment> after = NextMoments();
    ASSERT_FALSE(HasFatalFailure());

    ClickAt(523, 551);  // ロード
    ASSERT_NO_FATAL_FAILURE(LoadSlot(kSlot, saved.choice));
    ASSERT_NO_FATAL_FAILURE(ExpectResumed("from the story", saved, after));

    ASSERT_NO_FATAL_FAILURE(StartAgainAfterShutDown("TitleScene"));
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::TitleScene>(); }, 10));
    ASSERT_TRUE(RunUntil([&] { return Near(Pixel(512, 4), 0xFF1A2050, 12); }, 60));
    ClickAt(512, 394);  // ロード
    ASSERT_NO_FATAL_FAILURE(LoadSlot(kSlot, saved.choice));
    ASSERT_NO_FATAL_FAILURE(ExpectResumed("from the title", saved, after));
    EXPECT_TRUE(m_messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Moments, SaveLoadPoints,
    testing::Values(SavePoint{"ChoiceByClicks", SavePointKind::kChoiceByClicks},
                    SavePoint{"ChoiceBySkip", SavePointKind::kChoiceBySkip},
                    SavePoint{"AfterMessageBoard", SavePointKind::kAfterMessageBoard},
                    SavePoint{"AfterCharacterSelect", SavePointKind::kAfterCharacterSelect},
                    SavePoint{"OverAnEventPicture", SavePointKind::kEventPicture}),
    [](const testing::TestParamInfo<SavePoint>& info) { return std::string(info.param.name); });

}  // namespace
