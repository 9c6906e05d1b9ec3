#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kProgram = std::string(QUELMAR_BINARY_DIR) + "/game/Module/FennaFenna";

// Starts the built game headless, with the player's folders and the instance lock in `folder`.
pid_t StartGame(const fs::path& folder) {
    std::vector<std::string> variables = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                          "XDG_RUNTIME_DIR=" + folder.string(),
                                          "XDG_DATA_HOME=" + folder.string()};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (text.rfind("SDL_", 0) != 0 && text.rfind("XDG_", 0) != 0) variables.push_back(text);
    }
    std::vector<char*> envp;
    for (std::string& text : variables) envp.push_back(text.data());
    envp.push_back(nullptr);
    std::string program = kProgram;
    char* argv[] = {program.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, kProgram.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
    return pid;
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
