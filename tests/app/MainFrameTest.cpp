/*
 * Checks the frame's own duties one by one, without starting the whole engine: passing messages to
 * listeners, publishing its instance, setting the window icon, answering a close request and
 * reacting to a change of focus. Each group builds only the objects it needs, calls the frame's
 * handlers directly and reads the result from a journal, the log, the event loop or the graphics
 * parameters. The frame is not handed the preferences, graphics or scene manager; it finds them
 * through their static instances, so a test controls them simply by keeping such objects alive or
 * leaving them out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/MainFrame.h"
#include "engine/core/variable/Preference.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/platform/Application.h"
#include "engine/platform/EventLoop.h"
#include "engine/platform/Image.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"
#include "tests/support/AskingScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Writes each message as "name message wParam lParam" in decimal. The journal pointer has to be
// set before the first message, as Make does.
struct Listener : CMainFrame::IMessageListener {
    std::string name;
    std::vector<std::string>* journal = nullptr;
    // Runs in the middle of the delivery, after the message is noted, so a test can change the
    // listener list while the frame is going through it.
    std::function<void()> onMessage;
    void OnMessage(CMainFrame*, uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        journal->push_back(name + " " + std::to_string(message) + " " + std::to_string(wParam) + " " +
                           std::to_string(lParam));
        if (onMessage) onMessage();
    }
};

class MessageListeners : public testing::Test {
protected:
    // The frame is given the listener's address, so a test keeps the returned object in a local of
    // its own and registers that.
    Listener Make(const std::string& name) {
        Listener listener;
        listener.name = name;
        listener.journal = &m_journal;
        return listener;
    }

    CMainFrame m_frame;
    std::vector<std::string> m_journal;
};

TEST_F(MessageListeners, AListenerAddedTwiceHearsEachMessageOnce) {
    Listener a = Make("a");
    m_frame.AddMessageListener(258, &a);
    m_frame.AddMessageListener(258, &a);
    // 0x1E0001 is 30 * 65536 + 1 = 1966081, the last number in the journal line.
    m_frame.PreTranslateMessage(258, 65, 0x1E0001);
    EXPECT_EQ(m_journal, (std::vector<std::string>{"a 258 65 1966081"}));
}

TEST_F(MessageListeners, OnlyTheListenersOfTheMessageHearItInTheOrderAdded) {
    Listener a = Make("a");
    Listener b = Make("b");
    Listener c = Make("c");
    // b is added before a, so the expected order can come only from the order of adding, not from
    // the names; c listens to another message and must stay silent.
    m_frame.AddMessageListener(271, &b);
    m_frame.AddMessageListener(271, &a);
    m_frame.AddMessageListener(270, &c);
    m_frame.PreTranslateMessage(271, 0, 8);
    // No listener was ever added for 999, so the lookup has to cope with a message that has no
    // entry.
    m_frame.PreTranslateMessage(999, 0, 0);
    EXPECT_EQ(m_journal, (std::vector<std::string>{"b 271 0 8", "a 271 0 8"}));
}

TEST_F(MessageListeners, RemovingAnUnknownListenerOrMessageChangesNothing) {
    Listener a = Make("a");
    Listener stranger = Make("stranger");
    m_frame.AddMessageListener(258, &a);
    m_frame.RemoveMessageListener(258, &stranger);
    // a is known, but under 258 only; asking for 270 must neither remove it there nor leave an
    // empty entry for 270 behind.
    m_frame.RemoveMessageListener(270, &a);
    EXPECT_EQ(m_frame.m_messageListeners.size(), 1u);
    EXPECT_EQ(m_frame.m_messageListeners.count(270), 0u);
    m_frame.PreTranslateMessage(258, 8, 0);
    EXPECT_EQ(m_journal.size(), 1u);
}

TEST_F(MessageListeners, TheLastRemovalErasesTheMessage) {
    Listener a = Make("a");
    Listener b = Make("b");
    m_frame.AddMessageListener(258, &a);
    m_frame.AddMessageListener(258, &b);
    m_frame.RemoveMessageListener(258, &a);
    // The entry has to stay while b is still in it; only the removal of the last listener erases
    // it.
    ASSERT_EQ(m_frame.m_messageListeners.count(258), 1u);
    m_frame.RemoveMessageListener(258, &b);
    EXPECT_TRUE(m_frame.m_messageListeners.empty());
    m_frame.PreTranslateMessage(258, 8, 0);
    EXPECT_TRUE(m_journal.empty());
}

TEST_F(MessageListeners, AListenerMayTakeItselfOffWhileBeingTold) {
    Listener a = Make("a");
    Listener b = Make("b");
    // The removal changes the list during its own delivery; b, the next in line, must still hear
    // message 1, and a must be gone by message 2.
    a.onMessage = [&] { m_frame.RemoveMessageListener(258, &a); };
    m_frame.AddMessageListener(258, &a);
    m_frame.AddMessageListener(258, &b);
    m_frame.PreTranslateMessage(258, 1, 0);
    m_frame.PreTranslateMessage(258, 2, 0);
    EXPECT_EQ(m_journal, (std::vector<std::string>{"a 258 1 0", "b 258 1 0", "b 258 2 0"}));
}

TEST(MainFrame, IsPublishedWhileItLives) {
    {
        // The block ends the frame before the second check, which expects the pointer to be
        // cleared and not left on a dead object.
        CMainFrame frame;
        EXPECT_EQ(CMainFrame::instance, &frame);
    }
    EXPECT_EQ(CMainFrame::instance, nullptr);
}

// A frame whose window is open, with the window system started as the program starts it.
class FrameIcon : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Platform::StartVideo());
        std::string error;
        // The window is created hidden; an icon needs a window, not a visible one.
        ASSERT_TRUE(m_frame->GetWindow().Create({.titleUtf8 = "icon", .visible = false}, &error)) << error;
    }
    void TearDown() override {
        // The frame goes first, because its window has to be destroyed while the video system
        // still runs.
        m_frame.reset();
        Platform::StopVideo();
    }

    TestSupport::TempDir m_dir;
    // Held by pointer so that TearDown can end it before the video stops; as a plain member it
    // would live until after TearDown.
    std::unique_ptr<CMainFrame> m_frame = std::make_unique<CMainFrame>();
};

TEST_F(FrameIcon, TakesItsIconFromAPictureAndLogsAMissingOrBrokenOne) {
    const std::string good = m_dir.Folder() + "good.png";
    ASSERT_TRUE(Platform::Image(32, 32, 0xFF2F80D0u).SavePng(good));
    // The file begins with the PNG signature but has no chunks after it, so it is recognised as a
    // PNG and fails only in decoding.
    const std::string broken = m_dir.Write("broken.png", "\x89PNG\r\n\x1a\n but nothing after").string();
    const std::string missing = m_dir.Folder() + "missing.png";
    for (const std::string& path : {missing, broken}) {
        // A new capture for each path, so the line logged for the missing file cannot satisfy the
        // check for the broken one.
        TestSupport::LogCapture log;
        EXPECT_FALSE(m_frame->SetIconFromFile(path)) << path;
        EXPECT_TRUE(log.Contains("window icon not loaded (" + path + ")")) << path;
    }
    TestSupport::LogCapture log;
    EXPECT_TRUE(m_frame->SetIconFromFile(good));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(m_frame->IsOpen());
}

TEST_F(FrameIcon, WithoutAWindowTheIconIsRefused) {
    const std::string good = m_dir.Folder() + "good.png";
    ASSERT_TRUE(Platform::Image(32, 32, 0xFF2F80D0u).SavePng(good));
    // The picture itself is good, so the refusal can come only from the missing window; the log
    // then says "not set" where an unreadable picture gives "not loaded".
    m_frame->GetWindow().Destroy();
    TestSupport::LogCapture log;
    EXPECT_FALSE(m_frame->SetIconFromFile(good));
    EXPECT_TRUE(log.Contains("window icon not set (" + good + ")"));
}

// One row gives the state before the close request and what must follow: how often the scene is
// asked and whether the event loop stops.
struct CloseCase {
    const char* name;
    bool withScene;
    int closeAllowed;
    int expectedQuestions;
    bool expectClosed;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class CloseRequest : public testing::TestWithParam<CloseCase> {};

TEST_P(CloseRequest, GoesThroughTheCurrentScene) {
    const CloseCase& c = GetParam();
    Scenes::SceneManager scenes;
    int asked = 0;
    // Without a scene the manager's current scene stays null, and the frame has to decide alone.
    if (c.withScene)
        scenes.m_pCurrentScene = new TestSupport::AskingScene(&asked);  // owned by the scene manager
    Platform::EventLoop loop(0);
    CMainFrame frame;
    frame.SetEventLoop(&loop);
    // Set by hand, in place of the scene's consent that would otherwise set it.
    frame.m_bCloseAllowed = c.closeAllowed;

    frame.OnClose();
    EXPECT_EQ(asked, c.expectedQuestions);
    EXPECT_EQ(!loop.IsRunning(), c.expectClosed);
    // The frame keeps a bare pointer to the loop, so it is taken back before the two locals end.
    frame.SetEventLoop(nullptr);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloseRequest,
    testing::Values(CloseCase{"AsksTheSceneAndStaysOpen", true, 0, 1, false},
                    CloseCase{"ClosesOnceAllowed", true, 1, 0, true},
                    // Nothing could ever allow the close without a scene: the program closes at once.
                    CloseCase{"ClosesWithoutAScene", false, 0, 0, true}),
    [](const testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

class Activation : public testing::Test {
protected:
    void SetUp() override {
        m_graphics.m_gameWidth = 1024;
        m_graphics.m_gameHeight = 576;
        // The graphics report each change of their parameters through this callback, so counting
        // the calls counts the resets without a real device or window.
        m_graphics.m_onParametersChanged = [this] { ++m_resets; };
    }

    // Declared before the frame, so the preferences and graphics exist when it is built and
    // outlive it, as members are destroyed in reverse order.
    Variable::Preference m_preference;
    Drawing::DirectXGraphics m_graphics;
    CMainFrame m_frame;
    int m_resets = 0;
};

TEST_F(Activation, LosingTheFocusInFullScreenReturnsToAWindowAndTurnsThePreferenceOff) {
    m_preference.fullscreen = 1;
    // Windowed is 0 here, with a back buffer of the screen's size; the reset must put in the
    // game's 1024, not keep 1920.
    m_graphics.m_presentParameters = {0, 1920, 1080};
    m_frame.OnActivateApp(false);
    EXPECT_EQ(m_resets, 1);
    EXPECT_EQ(m_graphics.m_presentParameters.Windowed, 1);
    EXPECT_EQ(m_graphics.m_presentParameters.BackBufferWidth, 1024);
    EXPECT_EQ(m_preference.fullscreen, 0);
}

// The return to a window still happens, hence the one reset; only the change of the preference is
// left out once the close is allowed.
TEST_F(Activation, OnceClosingIsAllowedThePreferenceIsKept) {
    m_preference.fullscreen = 1;
    m_frame.m_bCloseAllowed = 1;
    m_frame.OnActivateApp(false);
    EXPECT_EQ(m_resets, 1);
    EXPECT_EQ(m_preference.fullscreen, 1);
}

// One counter covers three calls: losing the focus in a window, then gaining it and being
// activated in full screen. Any reset among them would show at the end.
TEST_F(Activation, InAWindowOrWhenGainingTheFocusNothingChanges) {
    m_preference.fullscreen = 0;
    m_frame.OnActivateApp(false);
    m_preference.fullscreen = 1;
    m_frame.OnActivateApp(true);
    m_frame.OnActivate();  // full screen: nothing to bring back
    EXPECT_EQ(m_resets, 0);
    EXPECT_EQ(m_preference.fullscreen, 1);
}

TEST_F(Activation, GainingTheFocusInAWindowOfTheWrongSizeResetsToTheGameSize) {
    m_preference.fullscreen = 0;
    // No window open: its client size reads 0 x 0, unlike the game size.
    m_frame.OnActivate();
    EXPECT_EQ(m_resets, 1);
}

// Neither object is made here, so both instance pointers are null and the handlers must return
// without reading through them; the last check also shows that the frame makes no preferences
// itself.
TEST(ActivationWithoutEngine, DoesNothingBeforeThePreferencesAndGraphicsExist) {
    CMainFrame frame;
    frame.OnActivateApp(false);
    frame.OnActivate();
    EXPECT_EQ(Variable::Preference::instance, nullptr);
}

}  // namespace
