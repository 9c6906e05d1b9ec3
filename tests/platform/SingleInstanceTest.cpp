#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "engine/platform/SingleInstance.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kId = "{0F7E3A52-9C41-4D8B-B2E6-51A0C9D47E3B}";

// What a second start of the game does, in a process of its own: 0 when the first copy answered, 2
// when one holds the lock but did not answer within `waitMs`, 1 when it found none. `first`, when
// given, answers while the second start waits, as the running game's idle loop does, and `raises`
// counts the requests it took.
int StartSecondCopy(const std::string& title, Platform::SingleInstance* first = nullptr,
                    int* raises = nullptr, int waitMs = 20000) {
    const pid_t pid = fork();
    if (pid == 0) {
        Platform::SingleInstance second;
        const auto result = second.Acquire(kId, title, waitMs);
        _exit(result == Platform::SingleInstance::Result::AlreadyRunning ? 0
              : result == Platform::SingleInstance::Result::NoAnswer     ? 2
                                                                         : 1);
    }
    int status = 0;
    for (;;) {
        if (first != nullptr && first->TakeRaiseRequest() && raises != nullptr) ++*raises;
        const pid_t ended = waitpid(pid, &status, first != nullptr ? WNOHANG : 0);
        if (ended == pid) break;
        if (ended < 0) return -1;
        usleep(1000);  // the idle loop's pace; the second start waits far longer than this
    }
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

    int raises = 0;
    EXPECT_EQ(StartSecondCopy("FENNA=FENNA", &first, &raises), 0);
    EXPECT_EQ(raises, 1);
    EXPECT_FALSE(first.TakeRaiseRequest());  // one request, taken once

    EXPECT_EQ(StartSecondCopy("FENNA=FENNA", &first, &raises), 0);
    EXPECT_EQ(StartSecondCopy("FENNA=FENNA", &first, &raises), 0);
    EXPECT_EQ(raises, 3);
}

// A running copy that cannot answer (a long step, a message box) leaves the second start to say so.
TEST_F(SingleInstanceTest, ASecondCopyThatGetsNoAnswerSaysSo) {
    Platform::SingleInstance first;
    ASSERT_EQ(first.Acquire(kId, "FENNA=FENNA"), Platform::SingleInstance::Result::First);
    EXPECT_EQ(StartSecondCopy("FENNA=FENNA", nullptr, nullptr, 100), 2);
    EXPECT_TRUE(first.TakeRaiseRequest());  // it was asked all the same
}

// Inside one process the lock is held once: a second object is turned away at once, without asking.
TEST_F(SingleInstanceTest, ASecondObjectOfTheSameProcessIsTurnedAway) {
    Platform::SingleInstance first;
    ASSERT_EQ(first.Acquire(kId, "FENNA=FENNA"), Platform::SingleInstance::Result::First);
    Platform::SingleInstance second;
    EXPECT_EQ(second.Acquire(kId, "FENNA=FENNA"), Platform::SingleInstance::Result::AlreadyRunning);
    EXPECT_FALSE(first.TakeRaiseRequest());
    first.Release();
    EXPECT_EQ(second.Acquire(kId, "FENNA=FENNA"), Platform::SingleInstance::Result::First);
}

// The window system shows a message box from a forked child that inherits every file of the game. When
// the game is killed while such a box is up, that child lives on: it must hold neither the lock nor
// the socket that answers, so the next start is the running copy.
TEST_F(SingleInstanceTest, AChildLeftByAKilledCopyKeepsNothingOfTheInstance) {
    TestSupport::WaitingChild game([](const TestSupport::WaitingChild::Ready& ready) {
        Platform::SingleInstance first;
        if (first.Acquire(kId, "FENNA=FENNA") != Platform::SingleInstance::Result::First) _exit(1);
        const pid_t box = fork();
        if (box == 0)
            for (;;) pause();
        ready(box);
        for (;;) pause();  // the game, holding the lock, until it is killed
    });
    const pid_t box = game.ReadyValue();
    ASSERT_GT(box, 0);
    game.Kill();
    ASSERT_EQ(kill(box, 0), 0);  // the box's child lives on

    Platform::SingleInstance next;
    EXPECT_EQ(next.Acquire(kId, "FENNA=FENNA"), Platform::SingleInstance::Result::First);
    int raises = 0;
    EXPECT_EQ(StartSecondCopy("FENNA=FENNA", &next, &raises), 0);
    EXPECT_EQ(raises, 1);
    kill(box, SIGKILL);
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
    int raises = 0;
    EXPECT_EQ(StartSecondCopy("FENNA=FENNA", &next, &raises), 0);
    EXPECT_EQ(raises, 1);
}

TEST_F(SingleInstanceTest, WithoutARuntimeFolderTheUserIdKeepsUsersApart) {
    TestSupport::ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    TestSupport::ScopedEnvironment tmp("TMPDIR", m_folder.Path().string());
    Platform::SingleInstance first;
    ASSERT_EQ(first.Acquire(kId, "FENNA=FENNA"), Platform::SingleInstance::Result::First);
    EXPECT_EQ(std::filesystem::path(first.LockPath()).parent_path(), m_folder.Path());
    EXPECT_NE(first.LockPath().find("-" + std::to_string(getuid()) + "-"), std::string::npos);
    EXPECT_EQ(StartSecondCopy("FENNA=FENNA", &first), 0);
}

TEST_F(SingleInstanceTest, AnUnusableFolderDoesNotStopTheGame) {
    TestSupport::ScopedEnvironment missing("XDG_RUNTIME_DIR", m_folder.Path().string() + "/missing");
    Platform::SingleInstance first;
    EXPECT_EQ(first.Acquire(kId, "FENNA=FENNA"), Platform::SingleInstance::Result::Unavailable);
    EXPECT_FALSE(first.TakeRaiseRequest());
}

}  // namespace
