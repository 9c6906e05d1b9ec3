#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/sqlite/Connection.h"
#include "tests/support/GameProcess.h"
#include "tests/support/SchemaDataBase.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

using TestSupport::FindSaveDataBase;
using TestSupport::HasSocket;
using TestSupport::kProgram;
using TestSupport::StartGame;
using TestSupport::WaitForExit;

// Starts the game in `folder`, waits until it holds its instance lock, and ends it with `signal`.
int RunUntilSignal(const fs::path& folder, int signal) {
    // System libraries keep allocations to the end of a whole game's run, which a sanitised build
    // would report as leaks and turn into a failing exit; the engine's own leaks are caught in-process.
    const pid_t game = StartGame(folder, {"ASAN_OPTIONS=detect_leaks=0:abort_on_error=0"});
    if (game <= 0) return -1;
    for (int i = 0; i < 3000 && !HasSocket(folder); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    kill(game, signal);
    const int status = WaitForExit(game, 60);
    if (status == -1) {
        kill(game, SIGKILL);
        waitpid(game, nullptr, 0);
    }
    return status;
}

TEST(Program, LogoutShutDownAndCtrlCEndTheGameThroughItsShutDown) {
    ASSERT_TRUE(fs::exists(kProgram));
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        TestSupport::TempDir folder;
        // The first run makes the save database; then a quick save is on record, which only the
        // shut-down forgets.
        ASSERT_EQ(RunUntilSignal(folder.Path(), SIGTERM), 0);
        const fs::path save = FindSaveDataBase(folder.Path());
        ASSERT_FALSE(save.empty());
        {
            SQLite::Connection connection;
            ASSERT_NE(connection.OpenExisting(save.c_str(), false), 0);
            TestSupport::ExecuteScript(connection, "UPDATE systemdata SET lastquicksaveid = 3;");
            ASSERT_EQ(TestSupport::QueryInt(connection, "SELECT lastquicksaveid FROM systemdata"), 3);
        }
        EXPECT_EQ(RunUntilSignal(folder.Path(), signal), 0);
        SQLite::Connection connection;
        ASSERT_NE(connection.OpenExisting(save.c_str(), false), 0);
        EXPECT_EQ(TestSupport::QueryInt(connection, "SELECT lastquicksaveid FROM systemdata"), 0);
    }
}

TEST(Program, WithoutADisplayTheGameSaysItCannotOpenItsWindowAndFails) {
    ASSERT_TRUE(fs::exists(kProgram));
    TestSupport::TempDir folder;
    const fs::path errors = folder.Path() / "stderr.txt";
    // No driver asked for and no display to find: SDL's fallback draws nowhere.
    const pid_t game = StartGame(
        folder.Path(),
        {"SDL_VIDEODRIVER=", "DISPLAY=", "WAYLAND_DISPLAY=", "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0"},
        errors);
    ASSERT_GT(game, 0);
    const int status = WaitForExit(game, 60);
    if (status == -1) {
        kill(game, SIGKILL);
        waitpid(game, nullptr, 0);
    }
    EXPECT_EQ(status, 1);
    EXPECT_NE(TestSupport::ReadFile(errors).find("cannot open the game window"), std::string::npos)
        << TestSupport::ReadFile(errors);
}

TEST(Program, ASecondStartFindsTheRunningGameAndEnds) {
    ASSERT_TRUE(fs::exists(kProgram));
    TestSupport::TempDir folder;
    const pid_t first = StartGame(folder.Path());
    ASSERT_GT(first, 0);
    for (int i = 0; i < 3000 && !HasSocket(folder.Path()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(HasSocket(folder.Path()));

    const pid_t second = StartGame(folder.Path());
    ASSERT_GT(second, 0);
    EXPECT_EQ(WaitForExit(second, 30), 0);
    // The first copy is still running after the second has gone.
    EXPECT_EQ(WaitForExit(first, 0), -1);

    kill(first, SIGTERM);
    EXPECT_NE(WaitForExit(first, 30), -1);
}

}  // namespace
