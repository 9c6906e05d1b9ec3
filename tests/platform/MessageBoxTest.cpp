#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/MessageBox.h"
#include "tests/support/ChildProcess.h"

namespace {

TEST(MessageBox, WithoutADisplayTheTextGoesToStandardErrorAsUtf8) {
    // The offscreen driver of the test runs shows no boxes.
    testing::internal::CaptureStderr();
    Platform::ShowMessageBox(Platform::MessageBoxIcon::Error, "FENNA=FENNA", "設定ファイルが不正です。");
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("FENNA=FENNA"), std::string::npos);
    EXPECT_NE(printed.find("\xE8\xA8\xAD\xE5\xAE\x9A"), std::string::npos) << printed;  // 設定 in UTF-8
}

TEST(MessageBox, AHandlerReceivesTheBoxInstead) {
    Platform::MessageBoxIcon icon = Platform::MessageBoxIcon::Information;
    std::string title;
    std::string text;
    Platform::SetMessageBoxHandler(
        [&](Platform::MessageBoxIcon i, const std::string& t, const std::string& x) {
            icon = i;
            title = t;
            text = x;
        });
    testing::internal::CaptureStderr();
    Platform::ShowMessageBox(Platform::MessageBoxIcon::Error, "T", "本文");
    const std::string printed = testing::internal::GetCapturedStderr();
    Platform::SetMessageBoxHandler({});
    EXPECT_EQ(icon, Platform::MessageBoxIcon::Error);
    EXPECT_EQ(title, "T");
    EXPECT_EQ(text, "本文");
    EXPECT_TRUE(printed.empty());
}

// True while the process exists and is no zombie.
bool Alive(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// SIGTERM while a box is up: the box goes, with the helper its toolkit started (SDL's X11 box forks
// once more), and the game gets the signal as its end request, so that its normal shut-down runs.
TEST(MessageBox, SigtermTakesTheBoxDownAndReachesTheGamesShutDown) {
    TestSupport::WaitingChild game([](const TestSupport::WaitingChild::Ready& ready) {
        Platform::CatchEndSignals();
        Platform::SetMessageBoxBody(
            [&ready](Platform::MessageBoxIcon, const std::string&, const std::string&) {
                const pid_t helper = fork();
                if (helper == 0)
                    for (;;) pause();
                ready(helper);
                for (;;) pause();  // a box nobody closes
                return true;
            });
        Platform::ShowMessageBox(Platform::MessageBoxIcon::Error, "T", "x");
        _exit(Platform::TakeEndSignal() ? 7 : 8);
    });
    const pid_t helper = game.ReadyValue();
    ASSERT_GT(helper, 0);
    EXPECT_TRUE(Alive(helper));
    const int status = game.WaitForEnd(SIGTERM, 20000);
    ASSERT_NE(status, -1) << "SIGTERM did not end the box";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << status;
    bool gone = false;
    for (int waited = 0; waited < 20000 && !gone; ++waited) {
        gone = !Alive(helper);
        if (!gone) usleep(1000);
    }
    EXPECT_TRUE(gone) << "the box's helper outlived the game";
}

// A box closed by the player: the game goes on, and what the body said is the box's result.
TEST(MessageBox, ABoxThatCannotShowWritesToStandardError) {
    const int result = TestSupport::RunInChild([] {
        Platform::SetMessageBoxBody(
            [](Platform::MessageBoxIcon, const std::string& title, const std::string& text) {
                return title == "T" && text == "\xE6\x9C\xAC";  // 本 in UTF-8: shown
            });
        testing::internal::CaptureStderr();
        Platform::ShowMessageBox(Platform::MessageBoxIcon::Error, "T", "本");
        Platform::ShowMessageBox(Platform::MessageBoxIcon::Error, "T", "other");
        const std::string printed = testing::internal::GetCapturedStderr();
        Platform::SetMessageBoxBody({});
        return printed == "T: other\n" ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
}

TEST(MessageBox, TheGamesEndSignalHandlingComesBackAfterTheBox) {
    const int result = TestSupport::RunInChild([] {
        Platform::CatchEndSignals();
        Platform::SetMessageBoxHandler(
            [](Platform::MessageBoxIcon, const std::string&, const std::string&) {});
        Platform::ShowMessageBox(Platform::MessageBoxIcon::Error, "T", "x");
        raise(SIGTERM);  // caught: the loop would now shut the game down
        return Platform::TakeEndSignal() ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
}

}  // namespace
