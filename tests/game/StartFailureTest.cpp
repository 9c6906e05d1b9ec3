// The built sample game started on preferences that leave it nothing to show: it says why in its
// start-failure box and ends with a non-zero status, instead of a black window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/QuelmarApp.h"
#include "engine/platform/MessageBox.h"
#include "tests/support/SampleGameCopy.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

namespace {

// One row of the table below. The sample game is copied with the settings changed and, for some
// rows, its preference file replaced whole; the start must then fail, with the reason in the last
// box. A firstBoxPart also means that two boxes are expected instead of one.
struct StartCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> settings;
    const char* preferenceFile;  // replaces Preference.xml when not null
    // Kept beside the pointer because the length can't be told from a null pointer or an empty
    // text: a null pointer leaves the copied file alone, while "" with size 0 replaces it with an
    // empty file.
    size_t preferenceSize;
    const char* reason;        // in the last box
    const char* firstBoxPart;  // in the first box when there are two, else null
};

TEST(StartFailure, AGameWithNothingToShowSaysWhyAndEndsWithAFailure) {
    // Declared before the table because a row keeps the pointer from c_str(), which holds only as
    // long as this string lives.
    const std::string garbage(64, '\xff');
    const StartCase cases[] = {
        {"a start scene no screen has",
         {{"StartSceneName", "NoSuchScene"}},
         nullptr,
         0,
         "開始画面「NoSuchScene」がありません。",
         nullptr},
        {"no start scene", {{"StartSceneName", ""}}, nullptr, 0, "StartSceneName", nullptr},
        {"an empty preference file",
         {},
         "",
         0,
         "画面の大きさ 0×0 で描画できません。",
         "設定ファイルが不正です"},
        {"a game size of 0", {{"Width", "0"}}, nullptr, 0, "画面の大きさ 0×576 で描画できません。", nullptr},
        {"a game size below 0",
         {{"Height", "-5"}},
         nullptr,
         0,
         "画面の大きさ 1024×-5 で描画できません。",
         nullptr},
        {"a game size beyond the device",
         {{"Width", "1000000"}},
         nullptr,
         0,
         "画面の大きさ 1000000×576 で描画できません。",
         nullptr},
        {"a preference file of 0xFF bytes",
         {},
         garbage.c_str(),
         garbage.size(),
         "画面の大きさ 0×0 で描画できません。",
         "設定ファイルが不正です"},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::TempDir game;
        TestSupport::CopySampleGame(game, c.settings);
        // Must follow the copy, which puts the sample's own files in place; written earlier, the
        // replacement could be overwritten by them.
        if (c.preferenceFile != nullptr)
            game.Write("Module/Preference.xml", std::string(c.preferenceFile, c.preferenceSize));
        TestSupport::TempDir player;
        TestSupport::ScopedEnvironment runtime{"XDG_RUNTIME_DIR", player.Path().string()};
        TestSupport::ScopedEnvironment data{"XDG_DATA_HOME", player.Path().string()};
        std::vector<std::string> boxes;
        // The handler holds a reference to this round's vector, so it is taken out again below,
        // before an assertion can leave the test and destroy the vector.
        Platform::SetMessageBoxHandler([&boxes](Platform::MessageBoxIcon, const std::string&,
                                                const std::string& text) { boxes.push_back(text); });
        TestSupport::RegisterAgainWhenTaken();
        CQuelmarApp app;
        app.m_executablePath = (game.Path() / "Module" / "FennaFenna").string();
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        EXPECT_EQ(app.ExitInstance(), 1);
        Platform::SetMessageBoxHandler({});
        // An assertion that stops the test, because front() and back() below must not be called on
        // an empty vector.
        ASSERT_EQ(boxes.size(), c.firstBoxPart != nullptr ? 2u : 1u);
        if (c.firstBoxPart != nullptr) {
            EXPECT_NE(boxes.front().find(c.firstBoxPart), std::string::npos);
        }
        // rfind with position 0 can match only at the very start, so this asks for the box to
        // begin with the sentence, not merely to hold it.
        EXPECT_EQ(boxes.back().rfind("ゲームを開始できません。\n", 0), 0u) << boxes.back();
        EXPECT_NE(boxes.back().find(c.reason), std::string::npos) << boxes.back();
        EXPECT_EQ(boxes.back().find("OLE"), std::string::npos);
    }
}

}  // namespace
