// The built game on a real X server (Xvfb), looked at and closed from outside as a desktop would:
// its window's title and class properties, and its window destroyed by another program. Skipped
// where Xvfb, xdotool or xprop is not installed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "engine/core/sqlite/Connection.h"
#include "tests/support/GameProcess.h"
#include "tests/support/SchemaDataBase.h"
#include "tests/support/TempDir.h"
#include "tests/support/XServer.h"

namespace {

namespace fs = std::filesystem;

// UTF-8 text as the X tools print it (this file's plain literals are engine text, CP932).
std::string Utf8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

class ProgramOnX11 : public testing::Test {
protected:
    void SetUp() override {
        if (const std::string missing = TestSupport::XServer::Missing(); !missing.empty())
            GTEST_SKIP() << missing;
        ASSERT_TRUE(fs::exists(TestSupport::kProgram));
        ASSERT_TRUE(m_server.Start());
    }
    void TearDown() override {
        if (m_game > 0 && TestSupport::WaitForExit(m_game, 0) == -1) {
            kill(m_game, SIGKILL);
            waitpid(m_game, nullptr, 0);
        }
    }
    // Starts the game on the server and waits for its window; its id as xdotool writes it.
    std::string Start() {
        m_game =
            TestSupport::StartGame(m_folder.Path(), {"SDL_VIDEODRIVER=x11", "DISPLAY=" + m_server.Display(),
                                                     "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0"});
        if (m_game <= 0) return "0";
        return std::to_string(m_server.WaitForWindow("--class FennaFenna"));
    }

    TestSupport::XServer m_server;
    TestSupport::TempDir m_folder;
    pid_t m_game = -1;
};

// Window managers and task bars read the title from either property, and match the window to its
// desktop entry by its class.
TEST_F(ProgramOnX11, TheTitleIsReadableInEitherPropertyAndTheClassIsTheGamesName) {
    const std::string window = Start();
    ASSERT_NE(window, "0") << "no window of class FennaFenna";
    const std::string title = Utf8(u8"FENNA=FENNA サンプル");
    EXPECT_EQ(m_server.Run("xprop -id " + window + " WM_NAME"),
              "WM_NAME(COMPOUND_TEXT) = \"" + title + "\"\n");
    EXPECT_EQ(m_server.Run("xprop -id " + window + " WM_ICON_NAME"),
              "WM_ICON_NAME(COMPOUND_TEXT) = \"" + title + "\"\n");
    EXPECT_EQ(m_server.Run("xprop -id " + window + " _NET_WM_NAME"),
              "_NET_WM_NAME(UTF8_STRING) = \"" + title + "\"\n");
    EXPECT_EQ(m_server.Run("xprop -id " + window + " WM_CLASS"),
              "WM_CLASS(STRING) = \"FennaFenna\", \"FennaFenna\"\n");
}

// `xdotool windowclose` destroys the window under the game: it ends through its normal shut-down,
// with status 0, and the shut-down's work (here: forgetting the quick saves) is done.
TEST_F(ProgramOnX11, AWindowDestroyedFromOutsideEndsTheGameThroughItsShutDown) {
    // A first run makes the save database; then a quick save is on record, which only the shut-down
    // forgets.
    std::string window = Start();
    ASSERT_NE(window, "0");
    m_server.Run("xdotool windowclose " + window);
    ASSERT_EQ(TestSupport::WaitForExit(m_game, 60), 0);
    const fs::path save = TestSupport::FindSaveDataBase(m_folder.Path());
    ASSERT_FALSE(save.empty());
    {
        SQLite::Connection connection;
        ASSERT_NE(connection.OpenExisting(save.c_str(), false), 0);
        TestSupport::ExecuteScript(connection, "UPDATE systemdata SET lastquicksaveid = 3;");
    }

    window = Start();
    ASSERT_NE(window, "0");
    m_server.Run("xdotool windowclose " + window);
    EXPECT_EQ(TestSupport::WaitForExit(m_game, 60), 0);
    SQLite::Connection connection;
    ASSERT_NE(connection.OpenExisting(save.c_str(), false), 0);
    EXPECT_EQ(TestSupport::QueryInt(connection, "SELECT lastquicksaveid FROM systemdata"), 0);
}

}  // namespace
