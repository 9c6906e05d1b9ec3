/*
 * Checks how the sample game starts, turns away a second copy and shuts down, with the event loop
 * turned by hand. The fixture starts the app in a private folder and joins it to a loop made for
 * its main window. A test then posts a close request, or calls the app or the scene manager, and
 * reads the window, the loop and the scene manager's static instance after the next turn. The last
 * two tests build their own surroundings: a child process that holds the instance lock, and a
 * copied game folder without pictures.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/app/MainFrame.h"
#include "engine/core/app/QuelmarApp.h"
#include "engine/platform/Application.h"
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
    // Boxes are caught from the first moment of start-up, so the handler is set before
    // InitInstance. If a check fails here the test body is skipped, and TearDown has to cope with
    // whatever was made so far.
    void SetUp() override {
        Platform::SetMessageBoxHandler([this](Platform::MessageBoxIcon, const std::string&,
                                              const std::string& text) { m_boxes.push_back(text); });
        m_app.m_executablePath = std::string(QUELMAR_BINARY_DIR) + "/game/Module/FennaFenna";
        ASSERT_TRUE(m_app.InitInstance());
        ASSERT_NE(m_app.m_pMainWnd, nullptr);
        // The loop is tied to this window's id, the same id that the tests pass to
        // PostCloseRequest.
        m_loop = std::make_unique<Platform::EventLoop>(m_app.m_pMainWnd->GetWindow().Id());
        m_app.m_pMainWnd->SetEventLoop(m_loop.get());
    }
    // The frame holds a plain pointer to the loop, so it is cleared before the engine shuts down
    // and before m_loop is destroyed. The handler captures this fixture and must not outlive it.
    void TearDown() override {
        if (m_app.m_pMainWnd != nullptr) m_app.m_pMainWnd->SetEventLoop(nullptr);
        m_app.ExitInstance();
        Platform::SetMessageBoxHandler({});
    }

    TestSupport::LogCapture m_log;
    // Has to stay above the two variables, whose initialisers read its path, and above the app,
    // which must find both variables already set.
    TestSupport::TempDir m_folder;
    TestSupport::ScopedEnvironment m_runtime{"XDG_RUNTIME_DIR", m_folder.Path().string()};
    TestSupport::ScopedEnvironment m_data{"XDG_DATA_HOME", m_folder.Path().string()};
    std::vector<std::string> m_boxes;
    CQuelmarApp m_app;
    std::unique_ptr<Platform::EventLoop> m_loop;
};

TEST_F(SampleGame, StartsWithTheSamplePreferencesAndAFixedClientArea) {
    // front() is reached only on failure, when there is at least one box to show.
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
    EXPECT_TRUE(m_app.m_pMainWnd->IsOpen());
    int width = 0;
    int height = 0;
    m_app.m_pMainWnd->GetWindow().GetClientSize(&width, &height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 576);
    EXPECT_FALSE(m_app.m_pMainWnd->GetWindow().TitleUtf8().empty());
    EXPECT_FALSE(m_log.Contains("window icon")) << "the icon beside the program is shown";
    m_loop->RunOnce(m_app);
    EXPECT_TRUE(m_loop->IsRunning());
}

TEST_F(SampleGame, TheCloseBoxAsksTheCurrentSceneAndClosesOnlyAfterYes) {
    Scenes::SceneManager* scenes = Scenes::SceneManager::instance;
    ASSERT_NE(scenes, nullptr);
    // The scene counts its questions here through the pointer it is given, so 1 means asked once.
    int asked = 0;
    scenes->m_pCurrentScene = new TestSupport::AskingScene(&asked);  // owned by the scene manager

    Platform::PostCloseRequest(m_app.m_pMainWnd->GetWindow().Id());
    // This turn delivers the request and puts the question; the window stays open until the answer
    // comes.
    m_loop->RunOnce(m_app);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(m_app.m_pMainWnd->IsOpen());
    EXPECT_TRUE(m_loop->IsRunning());

    // The player said yes: the scene asks the frame to close, which happens at the loop's next turn.
    scenes->m_requestClose();
    EXPECT_TRUE(m_app.m_pMainWnd->IsOpen());
    m_loop->RunOnce(m_app);
    // Still 1, so the agreed close does not put the question a second time.
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(m_app.m_pMainWnd->IsOpen());
    EXPECT_FALSE(m_loop->IsRunning());
    EXPECT_EQ(Scenes::SceneManager::instance, nullptr);
}

TEST_F(SampleGame, AnEndRequestClosesWithoutAskingTheScene) {
    Scenes::SceneManager* scenes = Scenes::SceneManager::instance;
    ASSERT_NE(scenes, nullptr);
    int asked = 0;
    scenes->m_pCurrentScene = new TestSupport::AskingScene(&asked);  // owned by the scene manager

    // Goes straight to the app and bypasses the scene, unlike a close request posted to the
    // window.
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
    // Clears whatever start-up made current, so that there is no scene to ask and one turn closes
    // the game.
    scenes->m_pCurrentScene = nullptr;
    Platform::PostCloseRequest(m_app.m_pMainWnd->GetWindow().Id());
    m_loop->RunOnce(m_app);
    EXPECT_FALSE(m_app.m_pMainWnd->IsOpen());
    EXPECT_FALSE(m_loop->IsRunning());
}

TEST_F(SampleGame, ASecondCopyInTheSameSessionEndsAtOnce) {
    CQuelmarApp second;
    second.m_executablePath = m_app.m_executablePath;
    // The fixture's app holds the instance lock in the shared runtime folder, so this start
    // returns false and leaves its main window pointer null. ExitInstance is still called on it
    // and must not touch the running copy.
    EXPECT_FALSE(second.InitInstance());
    EXPECT_EQ(second.m_pMainWnd, nullptr);
    second.ExitInstance();
    EXPECT_TRUE(m_app.m_pMainWnd->IsOpen());
}

// A running copy that cannot answer (it shows a message box): a second start says why it opens nothing.
TEST(SecondStart, ARunningCopyThatDoesNotAnswerIsReported) {
    TestSupport::TempDir player;
    // Comes before the child, so that both processes look for the lock in one folder.
    TestSupport::ScopedEnvironment runtime{"XDG_RUNTIME_DIR", player.Path().string()};
    TestSupport::WaitingChild first([](const TestSupport::WaitingChild::Ready& ready) {
        Platform::SingleInstance instance;
        ready(instance.Acquire(CQuelmarApp::kInstanceId, CQuelmarApp::kTitle) ==
              Platform::SingleInstance::Result::First);
        // Keeps the child inside this function: returning would destroy instance and give up the
        // lock that the second start has to meet.
        for (;;) pause();  // never back in its idle loop
    });
    ASSERT_EQ(first.ReadyValue(), 1);

    TestSupport::MessageBoxCapture boxes;
    CQuelmarApp second;
    second.m_executablePath = std::string(QUELMAR_BINARY_DIR) + "/game/Module/FennaFenna";
    // Nobody answers, so this wait is used up in full and is kept at 100 ms.
    second.m_instanceAnswerWaitMs = 100;
    EXPECT_FALSE(second.InitInstance());
    EXPECT_EQ(second.m_pMainWnd, nullptr);
    second.ExitInstance();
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
    // Subfolders, pictures and the program itself are left out; the other files beside the program
    // are copied.
    for (const fs::directory_entry& entry : fs::directory_iterator(sample / "Module"))
        if (entry.is_regular_file() && entry.path().extension() != ".png" &&
            entry.path().filename() != "FennaFenna")
            fs::copy_file(entry.path(), game.Path() / "Module" / entry.path().filename());
    // Stands where the program would be. Its path, not its content, tells the app which folder is
    // the game's.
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
    // The text matches when Folder() ends with a slash, as the relative path follows it directly.
    EXPECT_TRUE(log.Contains("window icon not loaded (" + game.Folder() + "Module/FennaFenna.png)"));
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    app.ExitInstance();
    // Taken out while boxes still exists, because the handler writes to it by reference.
    Platform::SetMessageBoxHandler({});
}

}  // namespace
