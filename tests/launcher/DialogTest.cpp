// The launcher's window in this process, on SDL's offscreen driver: the frame it draws and how its
// loop answers events put into SDL's queue, with a stand-in opener first on PATH. The leak check of
// the test program covers the window's own code here.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "launcher/Layout.h"
#include "launcher/Pictures.h"
#include "launcher/SetupLauncherDlg.h"
#include "tests/launcher/XSession.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class Dialog : public testing::Test {
protected:
    void SetUp() override {
        // SDL counts the starts of a subsystem, and TearDown gives this one back. A dialog is a
        // local of its test, so it is destroyed before TearDown shuts the video down.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // $0 is the script's own path, so the log lands beside it as xdg-open.log. "$*" puts the
        // arguments on one line, and >> appends, so openers that run at the same time each add a
        // line instead of replacing the other's.
        const fs::path opener = temp.Write("bin/xdg-open", "#!/bin/sh\necho \"$*\" >> \"$0.log\"\n");
        fs::permissions(opener, fs::perms::owner_all);
        log = opener.string() + ".log";
        // The value is copied into a string before setenv, which may invalidate the pointer getenv
        // returned.
        const char* path = getenv("PATH");
        savedPath = path != nullptr ? path : "";
        setenv("PATH", ((temp.Path() / "bin").string() + ":" + savedPath).c_str(), 1);
    }
    // WNOHANG keeps this from blocking: waitpid returns 0 while the remaining children still run
    // and -1 when there are none, and both end the loop.
    void TearDown() override {
        // The openers the window left running are this process's children now.
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        setenv("PATH", savedPath.c_str(), 1);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    static void Push(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
    // Press and release differ by 10 pixels but stay on the same button. Button 2 starts at (200,
    // 293), so it is pressed at (210, 303) and let go at (220, 313).
    void Click(int index) {
        const Launcher::Rect& rect = layout.buttons[static_cast<size_t>(index)];
        Push(SDL_MOUSEBUTTONDOWN, rect.x + 10, rect.y + 10);
        Push(SDL_MOUSEBUTTONUP, rect.x + 20, rect.y + 20);
    }
    static void Key(SDL_Keycode key) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.sym = key;
            SDL_PushEvent(&event);
        }
    }
    // Reads the log again on each try, because the openers write it from processes of their own.
    // The lines are cleared first so that a second reading doesn't count them twice. count is a
    // minimum: further lines are returned too, and an unexpected opening shows up in the
    // comparison.
    std::vector<std::string> Opened(size_t count) const {
        std::vector<std::string> lines;
        LauncherTest::WaitFor([&] {
            lines.clear();
            std::istringstream in(TestSupport::ReadFile(log));
            for (std::string line; std::getline(in, line);) lines.push_back(line);
            return lines.size() >= count;
        });
        return lines;
    }

    TestSupport::TempDir temp;
    std::string log;
    std::string savedPath;
    const Launcher::DialogLayout layout = Launcher::LayOut(Launcher::kTitleSize, Launcher::kButtonSize);
    const CWDXSetupLauncherDlg::Targets targets{
        "/media/ディスク/game.deb", {"maker.test", "fonts.test", "F1"}, ""};
};

TEST_F(Dialog, DrawsItsPicturesInItsFirstFrame) {
    CWDXSetupLauncherDlg dialog(targets);
    std::string error;
    ASSERT_TRUE(dialog.OnInitDialog(&error)) << error;
    // The frame is there before RunModalLoop has run, so OnInitDialog itself has to draw it.
    EXPECT_EQ(dialog.FramesShown(), 1);
    int width = 0, height = 0;
    SDL_GetWindowSize(dialog.Window(), &width, &height);
    EXPECT_EQ(width, 500);
    EXPECT_EQ(height, 383);
    EXPECT_STREQ(SDL_GetWindowTitle(dialog.Window()), "FENNA=FENNA体験版");
    // This surface belongs to the window and must not be freed here; only the converted copy made
    // from it below is.
    SDL_Surface* shown = SDL_GetWindowSurface(dialog.Window());
    ASSERT_NE(shown, nullptr);
    // One pixel of each picture against the picture itself: the title's middle, each button's middle.
    const auto pictureAt = [](int number, int x, int y) {
        const Launcher::EmbeddedPicture* picture = Launcher::FindPicture(number);
        SDL_Surface* surface =
            SDL_LoadBMP_RW(SDL_RWFromConstMem(picture->bytes, static_cast<int>(picture->size)), 1);
        Uint32 value = 0;
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        // pitch is in bytes and a pixel has four, so pitch / 4 is the step from one row to the
        // next. The mask drops the alpha byte, which may differ between the window and a bitmap of
        // the same colour.
        value = static_cast<const Uint32*>(converted->pixels)[y * converted->pitch / 4 + x] & 0xffffff;
        SDL_FreeSurface(converted);
        SDL_FreeSurface(surface);
        return value;
    };
    SDL_Surface* frame = SDL_ConvertSurfaceFormat(shown, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(frame, nullptr);
    const auto frameAt = [&](int x, int y) {
        return static_cast<const Uint32*>(frame->pixels)[y * frame->pitch / 4 + x] & 0xffffff;
    };
    EXPECT_EQ(frameAt(248, 120), pictureAt(Launcher::kTitlePicture, 248, 120));
    // The title is 497 pixels wide and the client area 500, so columns 497 to 499 beside it show
    // the bare face.
    EXPECT_EQ(frameAt(498, 10), 0x08071au) << "the dialog's face beside the title picture";
    for (size_t i = 0; i < Launcher::kButtons.size(); ++i) {
        const Launcher::Rect& rect = layout.buttons[i];
        EXPECT_EQ(frameAt(rect.x + 50, rect.y + 34), pictureAt(Launcher::kButtons[i].normal, 50, 34)) << i;
    }
    SDL_FreeSurface(frame);
}

TEST_F(Dialog, ItsButtonsOpenTheirTargetsKeysAreIgnoredAndExitEndsWithOk) {
    CWDXSetupLauncherDlg dialog(targets);
    std::string error;
    ASSERT_TRUE(dialog.OnInitDialog(&error)) << error;
    // The first two buttons both open the package, which is why its path appears twice among the
    // four lines expected below.
    Click(0);
    Click(1);
    Click(2);
    Click(3);
    Key(SDLK_RETURN);
    Key(SDLK_ESCAPE);
    Key(SDLK_KP_ENTER);
    // The exit button covers x 400 to 499 and y 293 to 382. The release at y 100 is over the
    // title, so the loop must go on to the full click that follows.
    Push(SDL_MOUSEBUTTONDOWN, 450, 330);  // exit pressed, let go off it: nothing
    Push(SDL_MOUSEBUTTONUP, 450, 100);
    Click(4);
    EXPECT_EQ(dialog.RunModalLoop(), IDOK);
    // The openers run on their own and may write in any order.
    std::vector<std::string> opened = Opened(4);
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened,
              (std::vector<std::string>{"/media/ディスク/game.deb", "/media/ディスク/game.deb",
                                        "https://maker.test/fenna/", "https://maker.test/fenna/support/"}));
}

TEST_F(Dialog, SpaceOnTheFocusedButtonActsAndTheCloseBoxEndsWithCancel) {
    CWDXSetupLauncherDlg dialog(targets);
    std::string error;
    ASSERT_TRUE(dialog.OnInitDialog(&error)) << error;
    Key(SDLK_SPACE);  // no button has the focus yet
    // The first Tab focuses button 0, so three of them reach button 2.
    Key(SDLK_TAB);
    Key(SDLK_TAB);
    Key(SDLK_TAB);
    Key(SDLK_SPACE);  // the web site button
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    // The event names the dialog's own window. It is queued after the space key, so the page is
    // opened before the loop ends.
    close.window.windowID = SDL_GetWindowID(dialog.Window());
    SDL_PushEvent(&close);
    EXPECT_EQ(dialog.RunModalLoop(), IDCANCEL);
    EXPECT_EQ(Opened(1), (std::vector<std::string>{"https://maker.test/fenna/"}));
}

}  // namespace
