#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/SingleInstance.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kId = "{0F7E3A52-9C41-4D8B-B2E6-51A0C9D47E3B}";

// What a second start of the game does, in a process of its own: 0 when it found the first copy.
int StartSecondCopy(const std::string& title) {
    const pid_t pid = fork();
    if (pid == 0) {
        Platform::SingleInstance second;
        const auto result = second.Acquire(kId, title);
        _exit(result == Platform::SingleInstance::Result::AlreadyRunning ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SingleInstanceTest : public testing::Test {
protected:
    TestSupport::TempDir m_folder;
    TestSupport::ScopedEnvironment m_runtime{"XDG_RUNTIME_DIR", m_folder.Path().string()};
};

TEST_F(SingleInstanceTest, ASecondCopyFindsTheFirstAndAsksItToRaiseItsWindow) {
    Platform::SingleInstance first;
    ASSERT_EQ(first.Acquire(kId, "FENNA=FENNA"), Platform::SingleInstance::Result::First);
    EXPECT_FALSE(first.TakeRaiseRequest());

    EXPECT_EQ(StartSecondCopy("FENNA=FENNA"), 0);
    EXPECT_TRUE(first.TakeRaiseRequest());
    EXPECT_FALSE(first.TakeRaiseRequest());  // one request, taken once

    EXPECT_EQ(StartSecondCopy("FENNA=FENNA"), 0);
    EXPECT_EQ(StartSecondCopy("FENNA=FENNA"), 0);
    EXPECT_TRUE(first.TakeRaiseRequest());
}

TEST_F(SingleInstanceTest, TheFilesLieInThePerUserFolderAndAreTheOwnersOnly) {
    Platform::SingleInstance first;
    ASSERT_EQ(first.Acquire(kId, "FENNA=FENNA"), Platform::SingleInstance::Result::First);
    EXPECT_EQ(std::filesystem::path(first.LockPath()).parent_path(), m_folder.Path());
    EXPECT_NE(first.LockPath().find(kId), std::string::npos);
    struct stat info {};
    ASSERT_EQ(stat(first.LockPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u);
    ASSERT_EQ(stat(first.SocketPath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 077, 0u);
}

TEST_F(SingleInstanceTest, AnotherTitleIsAnotherGame) {
    Platform::SingleInstance first;
    ASSERT_EQ(first.Acquire(kId, "FENNA=FENNA"), Platform::SingleInstance::Result::First);
    EXPECT_EQ(StartSecondCopy("\x83\x5C\x83\x74\x83\x67"), 1);  // a title holding a 0x5C trail byte
    EXPECT_FALSE(first.TakeRaiseRequest());
}

TEST_F(SingleInstanceTest, TheLockIsFreeAgainOnceTheFirstCopyEnds) {
    {
        Platform::SingleInstance first;
        ASSERT_EQ(first.Acquire(kId, "FENNA=FENNA"), Platform::SingleInstance::Result::First);
    }
    EXPECT_EQ(StartSecondCopy("FENNA=FENNA"), 1);
    Platform::SingleInstance again;
    EXPECT_EQ(again.Acquire(kId, "FENNA=FENNA"), Platform::SingleInstance::Result::First);
}

TEST_F(SingleInstanceTest, AStaleSocketOfAnEndedCopyIsReplaced) {
    std::string socketPath;
    {
        Platform::SingleInstance first;
        ASSERT_EQ(first.Acquire(kId, "FENNA=FENNA"), Platform::SingleInstance::Result::First);
        socketPath = first.SocketPath();
    }
    m_folder.Write(std::filesystem::path(socketPath).filename().string(), "left behind");
    Platform::SingleInstance next;
    ASSERT_EQ(next.Acquire(kId, "FENNA=FENNA"), Platform::SingleInstance::Result::First);
    EXPECT_EQ(StartSecondCopy("FENNA=FENNA"), 0);
    EXPECT_TRUE(next.TakeRaiseRequest());
}

TEST_F(SingleInstanceTest, WithoutARuntimeFolderTheUserIdKeepsUsersApart) {
    TestSupport::ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    TestSupport::ScopedEnvironment tmp("TMPDIR", m_folder.Path().string());
    Platform::SingleInstance first;
    ASSERT_EQ(first.Acquire(kId, "FENNA=FENNA"), Platform::SingleInstance::Result::First);
    EXPECT_EQ(std::filesystem::path(first.LockPath()).parent_path(), m_folder.Path());
    EXPECT_NE(first.LockPath().find("-" + std::to_string(getuid()) + "-"), std::string::npos);
    EXPECT_EQ(StartSecondCopy("FENNA=FENNA"), 0);
}

TEST_F(SingleInstanceTest, AnUnusableFolderDoesNotStopTheGame) {
    TestSupport::ScopedEnvironment missing("XDG_RUNTIME_DIR", m_folder.Path().string() + "/missing");
    Platform::SingleInstance first;
    EXPECT_EQ(first.Acquire(kId, "FENNA=FENNA"), Platform::SingleInstance::Result::Unavailable);
    EXPECT_FALSE(first.TakeRaiseRequest());
}

}  // namespace
