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
#include "tests/support/SchemaDataBase.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kProgram = std::string(QUELMAR_BINARY_DIR) + "/game/Module/FennaFenna";

// Starts the built game headless, with the player's folders and the instance lock in `folder`;
// `extra` ("NAME=value") replaces what the test's own environment says. With `errors` the game's
// standard error goes to that file.
pid_t StartGame(const fs::path& folder, const std::vector<std::string>& extra = {},
                const fs::path& errors = {}) {
    const auto replaced = [&extra](const std::string& text) {
        for (const std::string& own : extra)
            if (text.compare(0, own.find('=') + 1, own, 0, own.find('=') + 1) == 0) return true;
        return false;
    };
    std::vector<std::string> variables;
    for (const std::string& text :
         std::vector<std::string>{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                  "XDG_RUNTIME_DIR=" + folder.string(), "XDG_DATA_HOME=" + folder.string()})
        if (!replaced(text)) variables.push_back(text);
    variables.insert(variables.end(), extra.begin(), extra.end());
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (text.rfind("SDL_", 0) != 0 && text.rfind("XDG_", 0) != 0 && !replaced(text))
            variables.push_back(text);
    }
    std::vector<char*> envp;
    for (std::string& text : variables) envp.push_back(text.data());
    envp.push_back(nullptr);
    std::string program = kProgram;
    char* argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errors.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const int started = posix_spawn(&pid, kProgram.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return started == 0 ? pid : -1;
}

// The exit status once the process has ended within `seconds`; -1 while it still runs.
int WaitForExit(pid_t pid, int seconds) {
    for (int i = 0; i < seconds * 100; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

bool HasSocket(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".sock") return true;
    return false;
}

// The player's save database under `folder`, empty when the game has not made one.
fs::path FindSaveDataBase(const fs::path& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().filename() == "savedata.qmed") return entry.path();
    return {};
}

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
