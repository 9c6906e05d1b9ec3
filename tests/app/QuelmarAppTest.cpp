/*
 * Runs the sample game inside the test process, from start-up to shut-down, and checks what each
 * way of ending it does. The fixture starts the app and then attaches an event loop built on the
 * main window's id; tests post requests or call the scene manager, and turn the loop by hand to
 * let the effects happen. A derived fixture adds two scenes, a manual clock and mouse input for
 * answering dialogs. Two tests stand apart from the fixtures because they need a refused start or
 * a game folder without its icon. The scene manager is reached through a static instance pointer,
 * which is null again after the game has closed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/app/MainFrame.h"
#include "engine/app/QuelmarApp.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/Dialog.h"
#include "engine/objects/MouseDecorater.h"
#include "engine/objects/controls/Button.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/EventLoop.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/SingleInstance.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"
#include "tests/support/AskingScene.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

namespace {

// The built sample game, with the player's folders and the instance lock in a folder of the test's.
class SampleGame : public testing::Test {
protected:
    // The message box handler goes in before InitInstance, so a box raised during start-up lands
    // in m_boxes. The loop comes after it because it needs the id of a window that InitInstance
    // makes. A fatal check here skips the test body, but TearDown still runs.
    void SetUp() override {
        Platform::SetMessageBoxHandler([this](Platform::MessageBoxIcon, const std::string&,
                                              const std::string& text) { m_boxes.push_back(text); });
        // The app is told which program file it belongs to, since the process that really runs is
        // the test's own executable.
        m_app.m_executablePath = std::string(QUELMAR_BINARY_DIR) + "/game/Module/FennaFenna";
        ASSERT_TRUE(m_app.InitInstance());
        ASSERT_NE(m_app.m_pMainWnd, nullptr);
        m_loop = std::make_unique<Platform::EventLoop>(m_app.m_pMainWnd->GetWindow().Id());
        m_app.m_pMainWnd->SetEventLoop(m_loop.get());
    }
    // Also runs after a failed SetUp, when there may be no main window, hence the null check. The
    // frame lets go of the loop before ExitInstance, and the handler, which captures this fixture,
    // is taken out last so that no later box is written into a destroyed object.
    void TearDown() override {
        if (m_app.m_pMainWnd != nullptr) m_app.m_pMainWnd->SetEventLoop(nullptr);
        m_app.ExitInstance();
        Platform::SetMessageBoxHandler({});
    }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The folder exists before the two variables that name it, and both variables are set
    // before the app is constructed and restored after it is destroyed.
    TestSupport::LogCapture m_log;
    TestSupport::TempDir m_folder;
    TestSupport::ScopedEnvironment m_runtime{"XDG_RUNTIME_DIR", m_folder.Path().string()};
    TestSupport::ScopedEnvironment m_data{"XDG_DATA_HOME", m_folder.Path().string()};
    std::vector<std::string> m_boxes;
    CQuelmarApp m_app;
    std::unique_ptr<Platform::EventLoop> m_loop;
};

TEST_F(SampleGame, StartsWithTheSamplePreferencesAndAFixedClientArea) {
    // The text after << is evaluated when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
    EXPECT_TRUE(m_app.m_pMainWnd->IsOpen());
    int width = 0;
    int height = 0;
    m_app.m_pMainWnd->GetWindow().GetClientSize(&width, &height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 576);
    EXPECT_FALSE(m_app.m_pMainWnd->GetWindow().TitleUtf8().empty());
    // The search takes in every message about the icon, such as the "window icon not loaded" line
    // that a missing picture gives.
    EXPECT_FALSE(m_log.Contains("window icon")) << "the icon beside the program is shown";
    // A turn with nothing posted must leave the loop running, otherwise the closing tests would
    // prove nothing.
    m_loop->RunOnce(m_app);
    EXPECT_TRUE(m_loop->IsRunning());
}

TEST_F(SampleGame, TheCloseBoxAsksTheCurrentSceneAndClosesOnlyAfterYes) {
    Scenes::SceneManager* scenes = Scenes::SceneManager::instance;
    ASSERT_NE(scenes, nullptr);
    int asked = 0;
    scenes->m_pCurrentScene = new TestSupport::AskingScene(&asked);  // owned by the scene manager

    // Posting alone changes nothing here; the request reaches the scene during the next RunOnce.
    Platform::PostCloseRequest(m_app.m_pMainWnd->GetWindow().Id());
    m_loop->RunOnce(m_app);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(m_app.m_pMainWnd->IsOpen());
    EXPECT_TRUE(m_loop->IsRunning());

    // The player said yes: the scene asks the frame to close, which happens at the loop's next turn.
    scenes->m_requestClose();
    EXPECT_TRUE(m_app.m_pMainWnd->IsOpen());
    m_loop->RunOnce(m_app);
    // The count stays at 1: the second turn carries out the close that was agreed and does not ask
    // the scene again.
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(m_app.m_pMainWnd->IsOpen());
    EXPECT_FALSE(m_loop->IsRunning());
    // From here on the local pointer scenes must not be used, as the manager has gone with the
    // engine.
    EXPECT_EQ(Scenes::SceneManager::instance, nullptr);
}

TEST_F(SampleGame, AnEndRequestClosesWithoutAskingTheScene) {
    Scenes::SceneManager* scenes = Scenes::SceneManager::instance;
    ASSERT_NE(scenes, nullptr);
    int asked = 0;
    scenes->m_pCurrentScene = new TestSupport::AskingScene(&asked);  // owned by the scene manager

    // This calls the app directly instead of posting to the window. One turn is then enough to
    // close the game, and the count of 0 shows that the scene had no say.
    m_app.OnEndRequest();
    m_loop->RunOnce(m_app);
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(m_app.m_pMainWnd->IsOpen());
    EXPECT_FALSE(m_loop->IsRunning());
    EXPECT_EQ(Scenes::SceneManager::instance, nullptr);
}

TEST_F(SampleGame, WithoutACurrentSceneTheCloseBoxCloses) {
    Scenes::SceneManager* scenes = Scenes::SceneManager::instance;
    ASSERT_NE(scenes, nullptr);
    // Set to null by hand, so the test does not depend on which scene start-up made current. With
    // no scene to ask, the first turn closes the window.
    scenes->m_pCurrentScene = nullptr;
    Platform::PostCloseRequest(m_app.m_pMainWnd->GetWindow().Id());
    m_loop->RunOnce(m_app);
    EXPECT_FALSE(m_app.m_pMainWnd->IsOpen());
    EXPECT_FALSE(m_loop->IsRunning());
}

// Both apps look for the instance lock under the same XDG_RUNTIME_DIR, and the fixture's app
// already holds it. InitInstance of the second returns false without making a main window, and its
// ExitInstance must leave the first game's window open.
TEST_F(SampleGame, ASecondCopyInTheSameSessionEndsAtOnce) {
    CQuelmarApp second;
    second.m_executablePath = m_app.m_executablePath;
    EXPECT_FALSE(second.InitInstance());
    EXPECT_EQ(second.m_pMainWnd, nullptr);
    second.ExitInstance();
    EXPECT_TRUE(m_app.m_pMainWnd->IsOpen());
}

TEST_F(SampleGame, TheDesignedCursorHasItsThreePictures) {
    const Input::MouseDecorater* cursor = Input::MouseDecorater::instance;
    ASSERT_NE(cursor, nullptr);
    // Fatal, so a wrong count stops the test before the pictures are looked at one by one.
    ASSERT_EQ(cursor->m_images.size(), 3u);
    for (const Objects::BoardObject* image : cursor->m_images) EXPECT_NE(image->m_pBoard, nullptr);
}

// A screen of the sample game registered as the scene manager registers every scene; the title
// screen is another of them.
class PlayScene : public Scenes::Scene {};
// Two separate types, though both are empty, let dynamic_cast tell which scene is current.
class TitleScene : public Scenes::Scene {};

// The running sample game with two registered scenes, the play screen current, and frames driven by
// the test's clock; the player answers the sample's dialog with the mouse through the scene manager.
class SampleGameDialog : public SampleGame {
protected:
    // The base goes first because the scene manager exists after InitInstance. A fatal failure in
    // the base leaves only the base's SetUp, so the instance is checked again before use.
    void SetUp() override {
        SampleGame::SetUp();
        m_scenes = Scenes::SceneManager::instance;
        ASSERT_NE(m_scenes, nullptr);
        // Factories are stored under the scene's name, and both are in place before CreateScene
        // looks up the first. The return type is spelled out because the lambda would otherwise
        // return a PlayScene pointer.
        m_scenes->m_sceneFactories["PlayScene"] = []() -> Scenes::Scene* { return new PlayScene(); };
        m_scenes->m_sceneFactories["TitleScene"] = []() -> Scenes::Scene* { return new TitleScene(); };
        m_scenes->m_pCurrentScene = m_scenes->CreateScene("PlayScene");
        Frames(2);
    }

    // Runs `count` turns of the loop, each with a frame due.
    void Frames(int count) {
        // Stops early once the game has ended: a yes to GameEnd closes the loop somewhere within
        // the 20 turns Answer asks for, and the rest are skipped.
        for (int i = 0; i < count && m_loop->IsRunning(); ++i) {
            // Each turn moves the clock by 40 ms, so Frames(2) covers 80 ms and Frames(20) covers
            // 800 ms without real waiting.
            m_clock.Advance(40);
            m_loop->RunOnce(m_app);
        }
    }

    // Presses and releases the left button over the dialog's part, then lets its zoom and the answer run.
    void Answer(const char* part) {
        // A fatal check leaves this helper but not the test that called it, which goes on to its
        // own checks.
        ASSERT_NE(m_scenes->m_pDialog, nullptr);
        // The cast gives null both for a part that is missing and for one that is not a button, so
        // the next check covers both cases.
        auto* button = dynamic_cast<Controls::Button*>(m_scenes->m_pDialog->m_layout.FindPart(part));
        ASSERT_NE(button, nullptr) << part << " is in the sample's dialog layout";
        // Ten units in from the top left corner, to land inside the button and not on its edge. A
        // button at 300, 200 is pressed at 310, 210. Press and release share this point.
        const Input::Point at{static_cast<int>(button->m_x) + 10, static_cast<int>(button->m_y) + 10};
        m_scenes->OnMouseMove(at);
        m_scenes->OnLeftButtonDown(at);
        m_scenes->OnLeftButtonUp(at);
        Frames(20);
    }

    // Built before SetUp runs, so the manual clock is already there when the game starts.
    Platform::ManualClock m_clock{100000};
    Scenes::SceneManager* m_scenes = nullptr;
};

TEST_F(SampleGameDialog, TheCloseBoxAsksGameEndAndNoGoesBackToTheGame) {
    // Kept to compare addresses at the end: after a no, the very same scene object must be
    // current, not a new one of the same type.
    Scenes::Scene* play = m_scenes->m_pCurrentScene;
    Platform::PostCloseRequest(m_app.m_pMainWnd->GetWindow().Id());
    Frames(2);
    ASSERT_NE(m_scenes->m_pDialog, nullptr);
    EXPECT_EQ(m_scenes->m_pDialog->m_dialogName, "GameEnd");
    EXPECT_FALSE(m_scenes->m_pDialog->m_layout.m_children.empty()) << "the sample's dialog layout";

    Answer("adv_no");
    EXPECT_EQ(m_scenes->m_pDialog, nullptr);
    EXPECT_TRUE(m_app.m_pMainWnd->IsOpen());
    EXPECT_TRUE(m_loop->IsRunning());
    EXPECT_EQ(m_scenes->m_pCurrentScene, play);
}

TEST_F(SampleGameDialog, YesToGameEndEndsTheProgramThroughItsShutDown) {
    Platform::PostCloseRequest(m_app.m_pMainWnd->GetWindow().Id());
    Frames(2);
    Answer("adv_yes");
    // The checks go through the app and the static instance, because m_scenes points to a manager
    // that no longer exists after a yes.
    EXPECT_FALSE(m_app.m_pMainWnd->IsOpen());
    EXPECT_FALSE(m_loop->IsRunning());
    EXPECT_EQ(Scenes::SceneManager::instance, nullptr) << "the engine went through its normal shut-down";
}

TEST_F(SampleGameDialog, YesToTitleGoesToTheRegisteredTitleScene) {
    m_scenes->m_pCurrentScene->AskTitle();
    Frames(2);
    ASSERT_NE(m_scenes->m_pDialog, nullptr);
    EXPECT_EQ(m_scenes->m_pDialog->m_dialogName, "Title");
    Answer("adv_yes");
    EXPECT_EQ(m_scenes->m_pDialog, nullptr);
    EXPECT_NE(dynamic_cast<TitleScene*>(m_scenes->m_pCurrentScene), nullptr);
    // One scene left means that the old one was removed when the title scene came in, not merely
    // covered by it.
    EXPECT_EQ(m_scenes->m_scenes.size(), 1u) << "the play screen is gone";
    EXPECT_TRUE(m_app.m_pMainWnd->IsOpen());
}

// A running copy that cannot answer (it shows a message box): a second start says why it opens nothing.
TEST(SecondStart, ARunningCopyThatDoesNotAnswerIsReported) {
    TestSupport::TempDir player;
    // Set before the child is started, so that the child and the second app look for the lock in
    // the same folder.
    TestSupport::ScopedEnvironment runtime{"XDG_RUNTIME_DIR", player.Path().string()};
    TestSupport::WaitingChild first([](const TestSupport::WaitingChild::Ready& ready) {
        Platform::SingleInstance instance;
        // The comparison reaches the parent as 1 when the child got the lock; with another value
        // the test stops, as there would be no first copy to run into.
        ready(instance.Acquire(CQuelmarApp::kInstanceId, CQuelmarApp::kTitle) ==
              Platform::SingleInstance::Result::First);
        // pause() returns after a handled signal, hence the loop. As the function does not return,
        // instance stays alive and keeps the lock.
        for (;;) pause();  // never back in its idle loop
    });
    ASSERT_EQ(first.ReadyValue(), 1);

    TestSupport::MessageBoxCapture boxes;
    CQuelmarApp second;
    second.m_executablePath = std::string(QUELMAR_BINARY_DIR) + "/game/Module/FennaFenna";
    // The child does not answer, so the whole wait runs out; 100 ms keeps that short.
    second.m_instanceAnswerWaitMs = 100;
    EXPECT_FALSE(second.InitInstance());
    EXPECT_EQ(second.m_pMainWnd, nullptr);
    second.ExitInstance();
    // Fatal, because the next lines index the first box.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].title, "FENNA=FENNA");
    EXPECT_NE(boxes.Boxes()[0].text.find("応答がありません"), std::string::npos);
}

// A copy of the sample game whose icon is gone: the loss is logged and the game starts all the same.
TEST(GameWithoutIcon, StartsWithTheDefaultIcon) {
    namespace fs = std::filesystem;
    const fs::path sample = fs::path(QUELMAR_BINARY_DIR) / "game";
    TestSupport::TempDir game;
    fs::create_directories(game.Path() / "Module");
    // Copies the plain files of the folder but not the pictures or the program: gamedata.qmed
    // comes along, FennaFenna.png stays behind.
    for (const fs::directory_entry& entry : fs::directory_iterator(sample / "Module"))
        if (entry.is_regular_file() && entry.path().extension() != ".png" &&
            entry.path().filename() != "FennaFenna")
            fs::copy_file(entry.path(), game.Path() / "Module" / entry.path().filename());
    // An empty file is enough, since the program is not run from here; its path is what leads the
    // app to this folder.
    game.Write("Module/FennaFenna", "");
    fs::create_directory_symlink(sample / "Resource", game.Path() / "Resource");

    TestSupport::TempDir player;
    TestSupport::ScopedEnvironment runtime{"XDG_RUNTIME_DIR", player.Path().string()};
    TestSupport::ScopedEnvironment data{"XDG_DATA_HOME", player.Path().string()};
    std::vector<std::string> boxes;
    Platform::SetMessageBoxHandler([&boxes](Platform::MessageBoxIcon, const std::string&,
                                            const std::string& text) { boxes.push_back(text); });
    TestSupport::LogCapture log;
    CQuelmarApp app;
    app.m_executablePath = (game.Path() / "Module" / "FennaFenna").string();
    EXPECT_TRUE(app.InitInstance());
    ASSERT_NE(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(app.m_pMainWnd->IsOpen());
    // The icon's path is the program's path with ".png" added, which is why the program path had
    // to point into the copy.
    EXPECT_TRUE(log.Contains("window icon not loaded (" + game.Folder() + "Module/FennaFenna.png)"));
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    app.ExitInstance();
    // The handler holds a reference to the local boxes, so it is removed before that vector goes
    // out of scope.
    Platform::SetMessageBoxHandler({});
}

}  // namespace
