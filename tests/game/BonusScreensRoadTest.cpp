// The bonus screens played by the real program the way a player reaches them: the story played to the
// star ending, then the title's おまけ, now offered, leads to the bonus menu, the CG gallery (the
// ending's picture opens in the viewer, a locked one does not), the viewer's displays and speaking
// regions, the information page (a stand-in opener first on PATH records what it is given) and back to
// the title; once more by keys alone where the screens take keys. Each step checks the current scene,
// pixels of the frame and what the save database holds. It runs on the loose resource tree and on the
// packed archives (scripts included).
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/app/MainFrame.h"
#include "engine/app/QuelmarApp.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/SelectObject.h"
#include "engine/objects/TextBox.h"
#include "engine/objects/controls/Button.h"
#include "engine/platform/Clock.h"
#include "engine/platform/EventLoop.h"
#include "engine/platform/Image.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/TextCodec.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/SceneManager.h"
#include "engine/screens/CharacterSelectScene.h"
#include "engine/screens/EndingScene.h"
#include "engine/screens/EventGraphicItem.h"
#include "engine/screens/MovieScene.h"
#include "engine/screens/SpecialEventGraphicViewScene.h"
#include "engine/screens/SpecialGraphicScene.h"
#include "engine/screens/SpecialInformationScene.h"
#include "engine/screens/SpecialMenuScene.h"
#include "engine/screens/TitleScene.h"
#include "game/scenes/FennaFennaScenarioScene.h"
#include "game/scenes/MessageBoardScene.h"
#include "tests/support/InjectedInput.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SampleGameCopy.h"
#include "tests/support/SchemaDataBase.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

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
::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance) {
    // Alpha is left out of the comparison. The channels are ints, so the differences can go below
    // zero and both directions are tested; a difference equal to the tolerance still passes. A red
    // of 0x1A with tolerance 12 accepts 14 to 38.
    for (const auto& [a, e] :
         {std::pair{Red(actual), Red(expected)}, std::pair{Green(actual), Green(expected)},
          std::pair{Blue(actual), Blue(expected)}})
        if (a - e > tolerance || e - a > tolerance)
            return ::testing::AssertionFailure()
                   << std::hex << "0x" << actual << " is not near 0x" << expected;
    return ::testing::AssertionSuccess();
}

// Gives null when the current scene is of another class, so it serves both as a question and as
// access to the scene's members.
template <typename SceneClass>
SceneClass* Showing() {
    return dynamic_cast<SceneClass*>(Scenes::SceneManager::instance->m_pCurrentScene);
}

// The name becomes the last part of the test's name, and pack is written into the copied game's
// Pack setting: 0 for loose files, 2 for archives.
struct Storage {
    const char* name;
    int pack;
};

// Holds one running program per test, with its own game folder, player folder and opener, so that
// neither saved progress nor opened addresses carry over to another test.
class BonusRoad : public testing::TestWithParam<Storage> {
protected:
    void SetUp() override {
        // The desktop's opener stands in here: it writes each argument it is given on a line of its own.
        m_bin.Write("xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" +
                                    (m_bin.Path() / "opened.txt").string() + "'; done\n");
        // The shell script needs the execute right, or it could not be started as a program.
        fs::permissions(m_bin.Path() / "xdg-open", fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        m_path.emplace("PATH", m_bin.Path().string() + ":" + (path != nullptr ? path : "/usr/bin:/bin"));
        TestSupport::CopySampleGame(
            m_game, {{"StartSceneName", "TestScene"}, {"Pack", std::to_string(GetParam().pack)}});
        // The manual the information page opens lies in the game's own folder.
        fs::create_directories(m_game.Path() / "Manual");
        fs::copy_file(fs::path(QUELMAR_BINARY_DIR) / "game" / "Manual" / "manual.html",
                      m_game.Path() / "Manual" / "manual.html");
        // The handler writes into this fixture, so TearDown has to take it away again before the
        // fixture is gone.
        Platform::SetMessageBoxHandler([this](Platform::MessageBoxIcon, const std::string&,
                                              const std::string& text) { m_messages.push_back(text); });
        TestSupport::RegisterAgainWhenTaken();
        m_app.m_executablePath = (m_game.Path() / "Module" / "FennaFenna").string();
        // If the program does not start, the test body is skipped but TearDown still runs, which
        // is why it checks the main window for null.
        ASSERT_TRUE(m_app.InitInstance());
        const uint32_t window = m_app.m_pMainWnd->GetWindow().Id();
        m_loop = std::make_unique<Platform::EventLoop>(window);
        m_app.m_pMainWnd->SetEventLoop(m_loop.get());
        auto devices = std::make_unique<TestSupport::InjectedInput>(window);
        // The plain pointer is kept before the devices are handed to the input manager, which owns
        // them from then on. It is good for as long as the manager keeps them.
        m_input = devices.get();
        ASSERT_TRUE(Input::InputManager::instance->Initialize(std::move(devices)));
        // Drops events that piled up while the window was being opened, so they do not mix with
        // the injected ones in the first frames.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // The window holds a plain pointer to the loop, and m_loop is destroyed before m_app
        // because it is declared after it. The pointer is therefore taken away while both still
        // exist.
        if (m_app.m_pMainWnd != nullptr) m_app.m_pMainWnd->SetEventLoop(nullptr);
        m_app.ExitInstance();
        Platform::SetMessageBoxHandler({});
    }

    // Moves the clock first and then lets the loop make one pass, so the program sees the new time
    // in that pass.
    void Frame(uint32_t milliseconds = 16) {
        m_clock.Advance(milliseconds);
        m_loop->RunOnce(m_app);
    }
    // Asks before each frame and once more after the last. A condition that already holds costs no
    // frame, and one that comes true in the final frame still counts.
    bool RunUntil(const std::function<bool()>& done, int frames, uint32_t milliseconds = 16) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frame(milliseconds);
        }
        return done();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Motion, press and release each get a frame of their own, so the program sees the pointer
    // arrive before the button goes down and sees it held before it is let go.
    void ClickAt(int x, int y) {
        m_input->PushMotion(x, y);
        Frame();
        m_input->PushButton(SDL_BUTTON_LEFT, true);
        Frame();
        m_input->PushButton(SDL_BUTTON_LEFT, false);
        Frame();
    }
    void RightClickAt(int x, int y) {
        m_input->PushMotion(x, y);
        Frame();
        m_input->PushButton(SDL_BUTTON_RIGHT, true);
        Frame();
        m_input->PushButton(SDL_BUTTON_RIGHT, false);
        Frame();
    }
    // Press and release fall into separate frames, so the key is seen down for one frame and up in
    // the next.
    void Key(SDL_Scancode key) {
        m_input->PushKey(key, true);
        Frame();
        m_input->PushKey(key, false);
        Frame();
    }
    // Down until the arrows have lit the button `name` of the current screen; whether they did.
    bool FocusByKeys(const std::string& name) {
        // Looks before it presses, so a button that is already lit costs no key. With nothing lit,
        // the Down key is pressed as well, and the number of tries is limited so that a missing
        // name ends in false and not in an endless loop.
        for (int i = 0; i < 16; ++i) {
            const Controls::Button* focused =
                Scenes::SceneManager::instance->m_pCurrentScene->m_layout.FocusedButton();
            if (focused != nullptr && focused->m_name == name) return true;
            Key(SDL_SCANCODE_DOWN);
        }
        return false;
    }
    void ClickPart(const std::string& name) {
        const Objects::Object* part =
            Scenes::SceneManager::instance->m_pCurrentScene->m_layout.FindPart(name);
        // An assertion in a helper ends the helper alone; the test goes on, and its next wait for
        // a scene then fails.
        ASSERT_NE(part, nullptr) << name;
        // The layout hands out a const part, while its size is asked for through the non-const
        // object. Nothing is changed through the pointer.
        auto* object = const_cast<Objects::Object*>(part);
        ClickAt(static_cast<int>(part->m_x) + object->GetWidth() / 2,
                static_cast<int>(part->m_y) + object->GetHeight() / 2);
    }
    // Reads the whole screen back. Pixel does so for each single point, so a test that compares
    // many points or two moments keeps a Picture instead.
    Platform::Image Picture() {
        Platform::Image picture;
        Drawing::DirectXGraphics::instance->CaptureScreenImage(&picture);
        return picture;
    }
    uint32_t Pixel(int x, int y) { return Picture().Pixel(x, y); }

    // Null while another screen covers the story, such as the notice board or the movie, so
    // callers test it before they look at the conductor.
    Scenes::FennaFennaScenarioScene* Story() const { return Showing<Scenes::FennaFennaScenarioScene>(); }
    bool WaitingForText() const {
        return Story() != nullptr && Story()->m_conductor.stateId == Scenario::StateTextWait;
    }
    // Turns the story's pages with clicks until `done`, passing its own screens on the way: the seat
    // beside Fenna, the notice board, the movie, and the first answer of the choice (Fenna's route).
    bool PlayUntil(const std::function<bool()>& done, int steps) {
        for (int step = 0; step < steps; ++step) {
            // Each step waits up to 600 frames, 9.6 seconds on the clock, for something that can
            // be answered, and then answers one thing. If nothing turns up in that time the story
            // is stuck and the result is false.
            if (!RunUntil(
                    [&] {
                        return done() || WaitingForText() || Showing<Scenes::CharacterSelectScene>() ||
                               Showing<Scenes::MessageBoardScene>() || Showing<Scenes::MovieScene>() ||
                               (Story() != nullptr && Story()->m_conductor.stateId == Scenario::StateChoice);
                    },
                    600))
                return false;
            if (done()) return true;
            // The story's own screens are asked about first, because Story() is null while one of
            // them is showing. When none of them is, the wait above ended on a text or a choice,
            // so the story is there for the branches that use it.
            if (Showing<Scenes::CharacterSelectScene>()) {
                ClickAt(262, 340);
                // The result is not looked at: if the screen is still there, the next step finds
                // it and clicks once more.
                RunUntil([] { return !Showing<Scenes::CharacterSelectScene>(); }, 200);
            } else if (Showing<Scenes::MessageBoardScene>()) {
                // Waits until the pale paper of the board is drawn before clicking, for at most
                // 120 frames.
                RunUntil([&] { return Near(Pixel(330, 440), 0xFFFFFCF0, 8); }, 120);
                ClickAt(512, 300);
                RunUntil([] { return !Showing<Scenes::MessageBoardScene>(); }, 200);
            } else if (Showing<Scenes::MovieScene>()) {
                ClickAt(512, 300);
                RunUntil([] { return !Showing<Scenes::MovieScene>(); }, 200);
            } else if (Story()->m_conductor.stateId == Scenario::StateChoice) {
                const Objects::SelectObject* menu = Story()->m_conductor.GetCurrentChoiceMenu();
                // The choice is clicked after the menu reports that it is open, and ten more
                // frames pass before the pointer goes to the first answer.
                RunUntil([&] { return menu != nullptr && menu->GetState() == Objects::SelectObject::kOpen; },
                         120);
                Frames(10);
                ClickAt(700, 210);
                RunUntil([&] { return Story()->m_conductor.stateId != Scenario::StateChoice; }, 300);
            } else {
                ClickAt(512, 300);
            }
        }
        // The last step may have set off what is waited for, so it gets 400 more frames to come
        // true.
        return RunUntil(done, 400);
    }

    // Searches below the player's folder by file name, so the test does not depend on which
    // subfolder the program chooses. The path is empty if there is no such file yet.
    fs::path SaveDataBase() const {
        for (const auto& entry : fs::recursive_directory_iterator(m_player.Path()))
            if (entry.path().filename() == "savedata.qmed") return entry.path();
        return {};
    }
    // Reads the file through a connection of its own and so sees what has been written to disk,
    // where SystemValue reads the running program's memory. A database that cannot be opened gives
    // -1, which none of the expected values equals.
    long long SavedSystemVariable(const std::string& name) const {
        SQLite::Connection connection;
        if (connection.OpenExisting(SaveDataBase().c_str(), false) == 0) return -1;
        return TestSupport::QueryInt(connection,
                                     "SELECT value FROM systemvariable WHERE name = '" + name + "'");
    }
    int SystemValue(const std::string& name) const {
        return Variable::SystemVariableManager::instance->GetValue(name);
    }
    // Empty until the opener has run for the first time. The script appends, so the text grows
    // during a test, one argument to a line.
    std::string Opened() const {
        const fs::path file = m_bin.Path() / "opened.txt";
        return fs::exists(file) ? TestSupport::ReadFile(file) : std::string();
    }
    // The program's log, but the one line each for the menu's entries whose screens are not part of
    // this program.
    void ExpectCleanLog() const {
        // Each unexpected line becomes a failure of its own, so the report shows all of them and
        // not just the first.
        for (const std::string& line : m_log.Lines())
            if (line.find("special menu: no screen") == std::string::npos) ADD_FAILURE() << line;
        EXPECT_TRUE(m_messages.empty());
    }

    // From the start of the story to the title after the star ending, which offers the bonus menu.
    void PlayToTheTitleAfterTheEnding() {
        ASSERT_TRUE(RunUntil([&] { return Story() != nullptr; }, 60));
        ASSERT_TRUE(PlayUntil([&] { return Showing<Scenes::EndingScene>() != nullptr; }, 200));
        EXPECT_EQ(SystemValue("FF_ED01"), 1);
        EXPECT_EQ(SystemValue("ev_starlight"), 1) << "the ending's picture was shown";
        // The ending runs at 50 ms a frame, which gives it up to 100 seconds on the clock within
        // 2000 frames.
        ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::TitleScene>() != nullptr; }, 2000, 50));
        // The title is the current scene before its picture need be fully in view, so a point near
        // the top edge is waited for.
        ASSERT_TRUE(RunUntil([&] { return Near(Pixel(512, 4), 0xFF1A2050, 12); }, 120));
        // The same two values were checked in memory during the ending; here they must also have
        // reached the save file.
        EXPECT_EQ(SavedSystemVariable("FF_ED01"), 1);
        EXPECT_EQ(SavedSystemVariable("ev_starlight"), 1);
        auto* special = dynamic_cast<Controls::Button*>(
            Showing<Scenes::TitleScene>()->m_layout.FindPart("title_Special"));
        ASSERT_NE(special, nullptr);
        EXPECT_EQ(special->m_enabled, 1) << "an ending has been seen";
    }

    // The order of these members matters. The player's folder must exist before the two
    // environment entries that name it, and both entries and the log capture come before the
    // program, so they are in place when it is built and outlast it when it is destroyed.
    Platform::ManualClock m_clock{1000};
    TestSupport::TempDir m_game;
    TestSupport::TempDir m_player;
    TestSupport::TempDir m_bin;
    TestSupport::ScopedEnvironment m_runtime{"XDG_RUNTIME_DIR", m_player.Path().string()};
    TestSupport::ScopedEnvironment m_data{"XDG_DATA_HOME", m_player.Path().string()};
    std::optional<TestSupport::ScopedEnvironment> m_path;
    TestSupport::LogCapture m_log;
    CQuelmarApp m_app;
    std::unique_ptr<Platform::EventLoop> m_loop;
    TestSupport::InjectedInput* m_input = nullptr;
    std::vector<std::string> m_messages;
};

TEST_P(BonusRoad, FromTheEndingThroughTheBonusScreensBackToTheTitle) {
    // A fatal failure inside the helper would end just the helper; this wrapper ends the test as
    // well, instead of looking for the bonus menu on the wrong screen.
    ASSERT_NO_FATAL_FAILURE(PlayToTheTitleAfterTheEnding());

    // The bonus menu over the title: its entries, the description strip following the pointer.
    ClickPart("title_Special");
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::SpecialMenuScene>() != nullptr; }, 60));
    // The pointer is kept to show later that leaving a bonus screen returns to this same menu
    // object and not to a new one.
    Scenes::SpecialMenuScene* menu = Showing<Scenes::SpecialMenuScene>();
    Frames(20);
    // Taken before the pointer moves onto the entry, as the unlit state that the second picture is
    // compared with.
    const Platform::Image still = Picture();
    EXPECT_TRUE(Near(still.Pixel(600, 138), 0xFF1E2A52, 16)) << "the gallery's entry";
    m_input->PushMotion(600, 138);
    Frames(3);
    EXPECT_EQ(menu->descriptionCell, 18);
    const Platform::Image hovered = Picture();
    EXPECT_TRUE(Near(hovered.Pixel(600, 138), 0xFF3A5A9A, 16)) << "lit under the pointer";
    int changed = 0;
    // Counts the points that differ along one row of the description strip, 640 in all. More than
    // 20 means that other writing is shown, without fixing what it says.
    for (int x = 192; x < 832; ++x) changed += still.Pixel(x, 483) != hovered.Pixel(x, 483) ? 1 : 0;
    EXPECT_GT(changed, 20) << "the strip describes the entry";

    // The CG gallery: the ending's picture, new, beside locked ones.
    ClickAt(600, 138);
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::SpecialGraphicScene>() != nullptr; }, 60));
    Scenes::SpecialGraphicScene* gallery = Showing<Scenes::SpecialGraphicScene>();
    Frames(20);
    ASSERT_EQ(gallery->items.size(), 10u);
    // Index 2 is the frame whose left edge is at x 430, on which the following clicks and pixels
    // are based; the one at x 62 stays locked.
    EXPECT_EQ(gallery->items[2]->m_eventName, "ev_starlight");
    EXPECT_TRUE(Near(Pixel(62 + 20, 110 + 20), 0xFF20284A, 12)) << "a locked frame";
    // The thumbnail is a scaled picture, so the check asks for more blue than red and not for an
    // exact colour.
    EXPECT_GT(Blue(Pixel(430 + 80, 110 + 20)), Red(Pixel(430 + 80, 110 + 20))) << "the night sky's thumbnail";
    // The badge sticks out over the frame's upper right corner, from 118 to the right and 6 above;
    // the point read is 556, 114.
    EXPECT_TRUE(Near(Pixel(430 + 118 + 8, 110 - 6 + 10), 0xFFE0B040, 24)) << "its new badge";

    ClickAt(62 + 80, 110 + 50);
    // That nothing happens cannot be waited for, so a fixed number of frames passes before the
    // gallery is checked to be still there.
    Frames(20);
    EXPECT_EQ(Showing<Scenes::SpecialGraphicScene>(), gallery) << "a locked picture does not open";

    // The viewer: the ending's picture, then its second display; in click mode its regions speak.
    ClickAt(430 + 80, 110 + 50);
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::SpecialEventGraphicViewScene>() != nullptr; }, 60));
    Scenes::SpecialEventGraphicViewScene* viewer = Showing<Scenes::SpecialEventGraphicViewScene>();
    Frames(20);
    // The value was 1 when the story had shown the picture and becomes 2 once it is opened here.
    // The vanished badge and the saved value are checked against this further down.
    EXPECT_EQ(SystemValue("ev_starlight"), 2);
    EXPECT_TRUE(Near(Pixel(440, 400), 0xFFF0C8A0, 12)) << "Fenna under the stars";
    EXPECT_EQ(viewer->displayCount, 2);
    ClickPart("Illust_next");
    // Displays are counted from 0, so 1 is the second of the two.
    ASSERT_TRUE(RunUntil([&] { return viewer->currentDisplay == 1; }, 30));
    Frames(5);
    EXPECT_TRUE(Near(Pixel(530, 250), 0xFFF0C8A0, 12)) << "her wish, close up";
    ClickAt(930, 536);  // the voice button in the corner
    ASSERT_TRUE(RunUntil([&] { return viewer->clickMode == 1; }, 30));
    ClickAt(530, 300);
    // The voice file being loaded is the sign that the click hit a speaking region.
    EXPECT_TRUE(Audio::SoundManager::instance->IsLoaded("Fenna_007"));
    // In click mode the right button ends the mode and leaves the viewer open, while on the
    // information page further down it leaves the screen.
    RightClickAt(530, 300);
    EXPECT_EQ(viewer->clickMode, 0) << "a right click leaves click mode";
    ClickAt(977, 490);  // back
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::SpecialGraphicScene>() == gallery; }, 60));
    Frames(20);
    EXPECT_FALSE(Near(Pixel(430 + 118 + 8, 110 - 6 + 10), 0xFFE0B040, 24)) << "no longer new";

    // The second page, and back to the menu.
    ClickPart("sp_gallery_02");
    ASSERT_TRUE(RunUntil([&] { return gallery->currentPage == 1; }, 30));
    // The items are those of the page being shown: ten on the first, two on the second.
    EXPECT_EQ(gallery->items.size(), 2u);
    ClickPart("!_back");
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::SpecialMenuScene>() == menu; }, 60));

    // The information page: its buttons hand the page's address and the manual to the opener.
    ClickAt(560, 426);
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::SpecialInformationScene>() != nullptr; }, 60));
    Frames(20);
    EXPECT_TRUE(Near(Pixel(512, 190), 0xFF1E2A52, 16));
    ClickAt(512, 190);
    // The opener is a process of its own and runs in real time, not on the test's clock, so its
    // output is waited for over many frames.
    ASSERT_TRUE(RunUntil([&] { return Opened() == "https://fennafenna.example/\n"; }, 600)) << Opened();
    ClickAt(512, 366);
    // The path is resolved before comparing, since the temporary folder may be reached through a
    // link. As the script appends, the page's address still stands in front of it.
    const std::string manual = fs::canonical(m_game.Path() / "Manual" / "manual.html").string();
    ASSERT_TRUE(RunUntil([&] { return Opened() == "https://fennafenna.example/\n" + manual + "\n"; }, 600))
        << Opened();
    EXPECT_NE(Showing<Scenes::SpecialInformationScene>(), nullptr) << "the game keeps running in its window";

    // Back to the menu by a right click, and to the title with its back button.
    RightClickAt(100, 300);
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::SpecialMenuScene>() == menu; }, 60));
    ClickPart("!_back");
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::TitleScene>() != nullptr; }, 60));
    Frames(10);
    // The value set in the viewer must be in the file by the time the title is back.
    EXPECT_EQ(SavedSystemVariable("ev_starlight"), 2) << "opened in the gallery";
    ExpectCleanLog();
}

TEST_P(BonusRoad, ByKeysAloneFromTheTitleThroughTheMenuAndTheInformationPage) {
    ASSERT_NO_FATAL_FAILURE(PlayToTheTitleAfterTheEnding());
    ASSERT_TRUE(FocusByKeys("title_Special"));
    Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::SpecialMenuScene>() != nullptr; }, 60));
    Frames(20);

    ASSERT_TRUE(FocusByKeys("sp_menu_graphic"));
    // The strip shows the same cell, 18, when the entry is lit by keys as it does under the
    // pointer.
    EXPECT_EQ(Showing<Scenes::SpecialMenuScene>()->descriptionCell, 18) << "the lit entry is described";
    Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::SpecialGraphicScene>() != nullptr; }, 60));
    Scenes::SpecialGraphicScene* gallery = Showing<Scenes::SpecialGraphicScene>();
    Frames(20);
    // With keys the page is turned by the arrow button, where the other test clicks the second
    // page's own button.
    ASSERT_TRUE(FocusByKeys("save_load_down"));
    Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([&] { return gallery->currentPage == 1; }, 30));
    ASSERT_TRUE(FocusByKeys("!_back"));
    Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::SpecialMenuScene>() != nullptr; }, 60));
    Frames(20);

    ASSERT_TRUE(FocusByKeys("sp_menu_information"));
    Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::SpecialInformationScene>() != nullptr; }, 60));
    Frames(20);
    ASSERT_TRUE(FocusByKeys("info_support"));
    Key(SDL_SCANCODE_RETURN);
    // Each test has its own opener file, so this address must be its whole content.
    ASSERT_TRUE(RunUntil([&] { return Opened() == "https://fennafenna.example/support/\n"; }, 600))
        << Opened();
    ASSERT_TRUE(FocusByKeys("!_back"));
    Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::SpecialMenuScene>() != nullptr; }, 60));
    Frames(20);
    ASSERT_TRUE(FocusByKeys("!_back"));
    Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([&] { return Showing<Scenes::TitleScene>() != nullptr; }, 60));
    ExpectCleanLog();
}

// Runs both tests once per storage.
INSTANTIATE_TEST_SUITE_P(Storages, BonusRoad,
                         testing::Values(Storage{"LooseTree", 0}, Storage{"Archives", 2}),
                         [](const testing::TestParamInfo<Storage>& info) {
                             // GoogleTest allows just letters, digits and underscores in this
                             // name, so a Storage name must keep to them and be unique.
                             return std::string(info.param.name);
                         });

}  // namespace
