#include <gtest/gtest.h>

#include "engine/core/setting/SettingManager.h"

namespace {

// The sample game's checked-in preference file must load whole, with the values the game is built for.
TEST(SamplePreferenceTest, SampleFileLoadsEveryRecord) {
    Setting::SettingManager manager;
    ASSERT_NO_THROW(manager.LoadFromFolder(QUELMAR_SOURCE_DIR "/sample/"));

    const auto& system = manager.System;
    EXPECT_EQ(system.Window.Size.Width, 1024);
    EXPECT_EQ(system.Window.Size.Height, 576);
    EXPECT_EQ(system.Window.Title, "FENNA=FENNA サンプル");
    EXPECT_EQ(system.GameFps, 60);
    EXPECT_EQ(system.Pack, 1);
    EXPECT_EQ(system.DebugWindow, 0);
    EXPECT_EQ(system.CompanyName, "Torvane");
    EXPECT_EQ(system.ProductName, "FennaFenna");
    EXPECT_EQ(system.Version, 100);
    EXPECT_EQ(system.StartSceneName, "LogoScene");
    EXPECT_EQ(system.DefaultFont.Name, "メイリオ");
    EXPECT_EQ(system.BackgroundColor, 0xFF000000u);

    EXPECT_EQ(manager.Position.CharacterCenter.X, 512);
    EXPECT_EQ(manager.Dialog.Messages.End, "ゲームを終了しますか？");
    EXPECT_EQ(manager.Dialog.Messages.Title, "タイトルに戻りますか？");
    EXPECT_EQ(manager.Voice.CharacterVoiceName.size(), 3u);
    // The story's two boxes by the names the story scene gives them, the backlog's, then the two of
    // the scene replay.
    ASSERT_EQ(manager.TextBox.TextBox.size(), 5u);
    EXPECT_EQ(manager.TextBox.TextBox[0].Type, "dialogue");
    EXPECT_EQ(manager.TextBox.TextBox[0].Object, "textbox");
    EXPECT_EQ(manager.TextBox.TextBox[1].Type, "monologue");
    EXPECT_EQ(manager.TextBox.TextBox[2].Type, "history");
    EXPECT_EQ(manager.TextBox.TextBox[3].Type, "memory_dialogue");
    EXPECT_EQ(manager.TextBox.TextBox[3].Object, "memory_textbox");
    EXPECT_EQ(manager.TextBox.TextBox[4].Type, "memory_monologue");
    EXPECT_EQ(manager.TextBox.TextBox[0].Font.Size, 22);
    // The last record, read only when every record before it was complete.
    EXPECT_EQ(manager.TextEdit.TextureFile, "UI\\name_entry.png");
    EXPECT_EQ(manager.TextEdit.BaseSize.Width, 400);
}

}  // namespace
