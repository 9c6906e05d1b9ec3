/*
 * Checks the debug log window: when it opens, what its text holds, where it stands, and how it
 * shows variables. Lines go in through the free functions Debug::Log and Debug::LogText and are
 * read back from the dialog's m_log. Lines written while there is no debug manager are kept aside,
 * and the next CreateDebugWindow shows or drops them, so both fixtures first clear what earlier
 * tests left. Timed work and the removal of a closed window happen in the manager's OnIdle, which
 * the tests call with a manual clock.
 */
#include <gtest/gtest.h>

#include "engine/app/MainFrame.h"
#include "engine/core/debug/DebugDlg.h"
#include "engine/core/debug/DebugManager.h"
#include "engine/core/debug/Log.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/core/variable/VariableManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DisplayModes.h"
#include "engine/platform/EventLoop.h"

namespace {

// The main window is created hidden and the manager lives for the whole test, while the debug
// window appears when a test calls Open.
class DebugLog : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_frame.GetWindow().Create({.titleUtf8 = "game", .visible = false}, &error)) << error;
    }
    void Open(int setting) {
        // The setting is written first because CreateDebugWindow goes by it: 0 leaves m_pDebugDlg
        // null, 1 makes the window.
        m_settings.System.DebugWindow = setting;
        m_manager.CreateDebugWindow();
    }

    Platform::ManualClock m_clock{1000};
    CMainFrame m_frame;
    Setting::SettingManager m_settings;
    // What tests before this one wrote without a debug manager is not this test's log.
    const bool m_earlierLinesDropped = (Debug::TakeEarlyLines(), true);
    // Declared last, so it is built after the early lines were taken away and destroyed before the
    // settings, the frame and the clock.
    Debug::DebugManager m_manager;
};

// The failures of start-up come before the debug manager (a damaged archive, the preference file):
// they open the log once the window is there, once only, and go with the setting off.
class EarlyLog : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_frame.GetWindow().Create({.titleUtf8 = "game", .visible = false}, &error)) << error;
        Debug::TakeEarlyLines();
    }
    // Plays one whole life of a debug manager and returns its log. The manager is local, so each
    // call starts a new one, and the text is copied out before it is destroyed. The line "after"
    // is written live and shows where the early lines end.
    std::string OpenedLog(int setting) {
        m_settings.System.DebugWindow = setting;
        Debug::DebugManager manager;
        manager.CreateDebugWindow();
        if (manager.m_pDebugDlg == nullptr) return "(no window)";
        Debug::LogText("after");
        return manager.m_pDebugDlg->m_log;
    }

    CMainFrame m_frame;
    Setting::SettingManager m_settings;
};

TEST_F(EarlyLog, LinesWrittenBeforeTheDebugManagerOpenTheLogOnce) {
    Debug::Log("archive %s: entry count %u does not fit its index", "Sound.zfa", 9u);
    Debug::LogText("open save db error");
    EXPECT_EQ(OpenedLog(1),
              "archive Sound.zfa: entry count 9 does not fit its index\r\nopen save db error\r\nafter\r\n");
    // Lines of a debug manager's own lifetime are not kept for the next one.
    EXPECT_EQ(OpenedLog(1), "after\r\n");
}

TEST_F(EarlyLog, WithTheSettingOffEarlyLinesAreDroppedForGood) {
    Debug::LogText("dropped");
    // The manager without a window still uses up the early lines, so the next one finds nothing
    // but its own "after". This call returns before it writes that line.
    EXPECT_EQ(OpenedLog(0), "(no window)");
    EXPECT_EQ(OpenedLog(1), "after\r\n");
}

TEST_F(DebugLog, WithTheSettingOffThereIsNoWindowAndLinesAreDropped) {
    Open(0);
    EXPECT_EQ(m_manager.m_pDebugDlg, nullptr);
    Debug::Log("dropped %d", 1);
    // An idle pass must not open a window that the setting has turned off.
    m_manager.OnIdle(m_clock.Now());
    EXPECT_EQ(m_manager.m_pDebugDlg, nullptr);
}

TEST_F(DebugLog, LinesAreAppendedWithALineEnd) {
    Open(1);
    ASSERT_NE(m_manager.m_pDebugDlg, nullptr);
    EXPECT_TRUE(m_manager.m_pDebugDlg->m_log.empty());
    Debug::Log("texture not found: %s", "bg01.png");
    Debug::LogText("already ends\n");
    Debug::LogText("");
    // A line end is added whatever the text holds: "already ends\n" becomes "already ends\n\r\n",
    // and the empty text becomes a bare "\r\n".
    EXPECT_EQ(m_manager.m_pDebugDlg->m_log, "texture not found: bg01.png\r\nalready ends\n\r\n\r\n");
    m_manager.m_pDebugDlg->OnClearLog();
    EXPECT_TRUE(m_manager.m_pDebugDlg->m_log.empty());
    Debug::LogText("after clearing");
    EXPECT_EQ(m_manager.m_pDebugDlg->m_log, "after clearing\r\n");
}

TEST_F(DebugLog, OpensAtTheRightEdgeOfTheGameWindowAndDrawsJapanese) {
    Open(1);
    ASSERT_NE(m_manager.m_pDebugDlg, nullptr);
    int mainX = 0;
    int mainY = 0;
    m_frame.GetWindow().GetPosition(&mainX, &mainY);
    int x = 0;
    int y = 0;
    m_manager.m_pDebugDlg->Window().GetPosition(&x, &y);
    // Beside the game window, or as far right as the display lets the whole window stand.
    // (The headless display has no panels and its origin at 0, 0.)
    Platform::DisplayMode display;
    ASSERT_TRUE(Platform::GetDesktopDisplayMode(m_frame.GetWindow(), &display));
    // Width of the debug window that both checks below use. With the game window at 0 on a display
    // 1920 wide, x may be 1024, as 1024 + 434 = 1458 still fits. On one 1280 wide, x has to be
    // 1280 - 434 = 846.
    const int width = 434;
    EXPECT_TRUE(x >= mainX + 1024 || x + width == display.width) << x;
    EXPECT_LE(x + width, display.width);
    EXPECT_EQ(y, mainY);
    Debug::LogText("スクリプトが見つかりません");
    m_manager.m_pDebugDlg->SetScriptPosition("シナリオ01.qm", 42);
    EXPECT_EQ(m_manager.m_pDebugDlg->m_scriptLine, "42");
    // Drawing Japanese text and a script name has no result to compare; the check is that the
    // window is still there afterwards.
    m_manager.OnIdle(m_clock.Now());  // draws
    EXPECT_NE(m_manager.m_pDebugDlg, nullptr);
}

TEST_F(DebugLog, AfterThePlayerClosesTheWindowLinesAreDroppedAndTheGameGoesOn) {
    Open(1);
    ASSERT_NE(m_manager.m_pDebugDlg, nullptr);
    // Stands in for the game. Close and end requests share one counter, so a count of 0 shows that
    // neither of them reached it.
    struct Quiet : Platform::EventHandler {
        int closes = 0;
        void OnCloseRequest() override { ++closes; }
        void OnEndRequest() override { ++closes; }
        void OnDeactivateApp() override {}
        void OnActivate() override {}
        void OnRawMessage(const Platform::RawMessage&) override {}
        void OnExposed() override {}
        void OnIdle() override {}
        uint32_t IdleWaitMilliseconds() override { return 0; }
    } game;
    // The loop belongs to the game window, while the request below carries the debug window's id.
    // A mix-up between the two would raise the counter or stop the loop.
    Platform::EventLoop loop(m_frame.GetWindow().Id());
    // The debug window's close box closes the debug window only, never the game.
    Platform::PostCloseRequest(m_manager.m_pDebugDlg->Window().Id());
    loop.RunOnce(game);
    EXPECT_EQ(game.closes, 0);
    EXPECT_TRUE(loop.IsRunning());
    // The pointer is expected to be null after this idle pass, so code that keeps the dialog's
    // address must not use it later.
    m_manager.OnIdle(m_clock.Now());
    EXPECT_EQ(m_manager.m_pDebugDlg, nullptr);
    // Logging without a window must be harmless, and the idle pass after it must not bring the
    // window back.
    Debug::LogText("nobody sees this");
    m_manager.OnIdle(m_clock.Now());
    EXPECT_EQ(m_manager.m_pDebugDlg, nullptr);
}

TEST_F(DebugLog, ChosenVariablesShowTheirValuesWithinThreeHundredMilliseconds) {
    SQLite::Connection game;
    const std::string path = std::string(QUELMAR_BINARY_DIR) + "/game/Module/gamedata.qmed";
    ASSERT_EQ(game.OpenExisting(path.c_str(), true), 1);
    Variable::SystemVariableManager system;
    system.Initialize(game);
    Variable::VariableManager play;
    play.Initialize(game);
    Open(1);
    ASSERT_NE(m_manager.m_pDebugDlg, nullptr);
    Debug::DebugDlg& dialog = *m_manager.m_pDebugDlg;
    Platform::DebugWindow& window = dialog.Window();

    // Picker 0 gets a system variable, picker 1 a name that does not exist and picker 3 a play
    // variable; picker 2 is left alone on purpose.
    window.SelectPicker(0, "シーン回想01");
    window.SelectPicker(1, "no such variable");
    window.SelectPicker(3, "日付");
    system.SetValue("シーン回想01", 2);
    // The clock starts at 1000, so this pass runs at 1299, one millisecond before the values are
    // due. The next runs at 1300 and fills them in.
    m_clock.Advance(299);
    m_manager.OnIdle(m_clock.Now());
    EXPECT_EQ(dialog.PickerValue(0), "");  // the timer has not run yet
    m_clock.Advance(1);
    m_manager.OnIdle(m_clock.Now());
    EXPECT_EQ(window.PickerSelection(0), "シーン回想01");
    EXPECT_EQ(dialog.PickerValue(0), "2");
    // An unknown name is not taken as a choice, and its value reads "0", just like the picker that
    // was not used.
    EXPECT_EQ(window.PickerSelection(1), "");
    EXPECT_EQ(dialog.PickerValue(1), "0");  // a name that is not there
    EXPECT_EQ(dialog.PickerValue(2), "0");  // no choice
    EXPECT_EQ(dialog.PickerValue(3), "1");

    play.SetValue("日付", 5);
    // A changed value shows up after another full 300 ms, here at 1600, and not at the moment it
    // is set.
    m_clock.Advance(300);
    m_manager.OnIdle(m_clock.Now());
    EXPECT_EQ(dialog.PickerValue(3), "5");
}

}  // namespace
