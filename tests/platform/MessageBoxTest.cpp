#include <gtest/gtest.h>

#include "engine/platform/MessageBox.h"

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

}  // namespace
