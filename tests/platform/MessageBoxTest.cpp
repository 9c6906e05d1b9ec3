#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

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

// The game catches the end signals to shut down from its loop, which cannot run while a modal box
// is up: then SIGTERM must end the game at once, and the game's own handling comes back afterwards.
TEST(MessageBox, SigtermEndsAGameWhoseBoxIsShowing) {
    TestSupport::WaitingChild game([](const TestSupport::WaitingChild::Ready& ready) {
        Platform::CatchEndSignals();
        Platform::SetMessageBoxHandler(
            [&ready](Platform::MessageBoxIcon, const std::string&, const std::string&) {
                ready(1);
                for (;;) pause();  // a box nobody closes
            });
        Platform::ShowMessageBox(Platform::MessageBoxIcon::Error, "T", "x");
    });
    ASSERT_EQ(game.ReadyValue(), 1);
    // A game that ignores the signal is ended by the test after a while, and the test fails.
    const int status = game.WaitForEnd(SIGTERM, 20000);
    ASSERT_NE(status, -1) << "SIGTERM did not end the game";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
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
