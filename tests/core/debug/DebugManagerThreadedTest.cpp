/*
 * Checks that log lines written on worker threads reach the debug window's log through the main
 * thread's idle pass.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/app/MainFrame.h"
#include "engine/core/debug/DebugDlg.h"
#include "engine/core/debug/DebugManager.h"
#include "engine/core/debug/Log.h"
#include "engine/core/setting/SettingManager.h"

namespace {

TEST(DebugLogThreads, LinesFromOtherThreadsArriveAtTheMainThreadsNextIdlePass) {
    CMainFrame frame;
    std::string error;
    ASSERT_TRUE(frame.GetWindow().Create({.titleUtf8 = "game", .visible = false}, &error)) << error;
    Setting::SettingManager settings;
    settings.System.DebugWindow = 1;
    Debug::TakeEarlyLines();  // what tests before this one wrote without a debug manager
    Debug::DebugManager manager;
    manager.CreateDebugWindow();
    ASSERT_NE(manager.m_pDebugDlg, nullptr);

    std::thread first([] {
        for (int i = 0; i < 50; ++i) Debug::Log("worker a %d", i);
    });
    std::thread second([] {
        for (int i = 0; i < 50; ++i) Debug::Log("worker b %d", i);
    });
    first.join();
    second.join();
    // Both workers have finished, yet the log is still empty: their lines wait until OnIdle runs
    // here.
    EXPECT_TRUE(manager.m_pDebugDlg->m_log.empty());
    manager.OnIdle(0);
    const std::string& log = manager.m_pDebugDlg->m_log;
    EXPECT_NE(log.find("worker a 49\r\n"), std::string::npos);
    EXPECT_NE(log.find("worker b 0\r\n"), std::string::npos);
    size_t lines = 0;
    // Counts the line ends, moving 2 characters past each one found. Two threads with 50 lines
    // each must give 100, so a lost or doubled line shows.
    for (size_t at = log.find("\r\n"); at != std::string::npos; at = log.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(lines, 100u);
}

}  // namespace
