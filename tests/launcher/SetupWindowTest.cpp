// The real Setup program on an X server of the test's own (Xvfb), driven from outside with xdotool:
// its window, its pictures on the screen, what each button opens (a stand-in xdg-open first on PATH
// writes down what it is given), the keys it ignores, the font question and how it ends.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "launcher/Addresses.h"
#include "launcher/Layout.h"
#include "launcher/Pictures.h"
#include "tests/launcher/XSession.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using LauncherTest::ChildProgram;
using LauncherTest::Rgb;
using LauncherTest::WaitFor;
using LauncherTest::WindowInfo;
using LauncherTest::XServer;

constexpr const char* kCaption = "FENNA=FENNA体験版";
constexpr Rgb kFace{0x08, 0x07, 0x1a};

// The stand-in opener: it appends its argument count and its arguments, one a line, to $OPEN_LOG,
// and while the file $OPEN_HOLD exists it waits (an opener that takes its time).
constexpr const char* kStandInOpener =
    "#!/bin/sh\n"
    "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } >> \"$OPEN_LOG\"\n"
    "while [ -n \"$OPEN_HOLD\" ] && [ -e \"$OPEN_HOLD\" ]; do sleep 0.05; done\n";

// A picture's pixels as the screen should show them.
std::vector<Rgb> PicturePixels(int number) {
    std::vector<Rgb> pixels;
    const Launcher::EmbeddedPicture* picture = Launcher::FindPicture(number);
    if (picture == nullptr) return pixels;
    SDL_Surface* loaded =
        SDL_LoadBMP_RW(SDL_RWFromConstMem(picture->bytes, static_cast<int>(picture->size)), 1);
    if (loaded == nullptr) return pixels;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (surface == nullptr) return pixels;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const unsigned char*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) pixels.push_back({row[3 * x], row[3 * x + 1], row[3 * x + 2]});
    }
    SDL_FreeSurface(surface);
    return pixels;
}

class SetupWindow : public testing::Test {
protected:
    void SetUp() override {
        if (LauncherTest::FindOnPath("Xvfb").empty())
            GTEST_SKIP() << "no Xvfb (scripts/install-deps.sh installs it)";
        ASSERT_FALSE(LauncherTest::FindOnPath("xdotool").empty())
            << "scripts/install-deps.sh installs xdotool";
        server = std::make_unique<XServer>();
        ASSERT_TRUE(server->Started()) << "Xvfb did not start";
        const fs::path opener = temp.Write("bin/xdg-open", kStandInOpener);
        fs::permissions(opener, fs::perms::owner_all);
        log = temp.Path() / "opened.txt";
        hold = temp.Path() / "hold";
    }

    // A fontconfig configuration whose fonts do or do not include the face Setup looks for: the
    // system's, with a rule that names every font also after that face.
    std::string FontConfiguration(bool withTheFace) {
        std::string rules;
        if (withTheFace)
            rules =
                "<match target=\"scan\"><edit name=\"family\" "
                "mode=\"append\"><string>メイリオ</string></edit>"
                "</match>\n";
        const fs::path file =
            temp.Write(withTheFace ? "fonts-with.conf" : "fonts-without.conf",
                       "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>/usr/share/fonts</dir>\n"
                       "<cachedir>" +
                           (temp.Path() / (withTheFace ? "cache-with" : "cache-without")).string() +
                           "</cachedir>\n" + rules + "</fontconfig>\n");
        return file.string();
    }

    // Starts `program` (Setup, or a copy of it) on the test's display.
    std::unique_ptr<ChildProgram> Start(const std::string& program, bool withTheFace) {
        const char* path = getenv("PATH");
        return std::make_unique<ChildProgram>(
            program,
            std::vector<std::string>{
                "DISPLAY=" + server->DisplayName(),
                "PATH=" + (temp.Path() / "bin").string() + ":" + (path != nullptr ? path : "/usr/bin:/bin"),
                "OPEN_LOG=" + log.string(), "OPEN_HOLD=" + hold.string(),
                "FONTCONFIG_FILE=" + FontConfiguration(withTheFace), "SDL_VIDEODRIVER=x11",
                // The X and D-Bus libraries SDL loads keep and unload allocations that a leak
                // check at the program's end cannot tell from ours; the headless tests check
                // the launcher's own code for leaks.
                "ASAN_OPTIONS=detect_leaks=0"});
    }

    // The launcher's main window (the one of `pid` that is 500 wide), once it shows.
    std::optional<WindowInfo> MainWindow(pid_t pid) {
        for (const WindowInfo& window : server->Windows())
            if (window.pid == pid && window.title == kCaption && window.width == 500) return window;
        return std::nullopt;
    }

    WindowInfo WaitForMainWindow(ChildProgram& setup) {
        std::optional<WindowInfo> window;
        EXPECT_TRUE(
            WaitFor([&] { return (window = MainWindow(setup.Pid())).has_value() || !setup.Running(); }));
        return window.value_or(WindowInfo{});
    }

    // The other window with the launcher's caption: the font question.
    std::optional<WindowInfo> Question(Window main) {
        for (const WindowInfo& window : server->Windows())
            if (window.id != main && window.title == kCaption) return window;
        return std::nullopt;
    }

    // Whether the screen shows picture `number` at `rect` of the window.
    bool Shows(const WindowInfo& window, const Launcher::Rect& rect, int number) {
        return server->Grab(window.x + rect.x, window.y + rect.y, rect.width, rect.height) ==
               PicturePixels(number);
    }

    // The same, but for the pixels under `cover` (a window over it, with a margin for its frame).
    bool ShowsAround(const WindowInfo& window, const Launcher::Rect& rect, int number,
                     const WindowInfo& cover) {
        const std::vector<Rgb> shown =
            server->Grab(window.x + rect.x, window.y + rect.y, rect.width, rect.height);
        const std::vector<Rgb> expected = PicturePixels(number);
        if (shown.size() != expected.size()) return false;
        const Launcher::Rect covered{cover.x - window.x - rect.x - 4, cover.y - window.y - rect.y - 4,
                                     cover.width + 8, cover.height + 8};
        size_t compared = 0;
        for (int y = 0; y < rect.height; ++y)
            for (int x = 0; x < rect.width; ++x) {
                if (covered.Contains(x, y)) continue;
                const size_t at =
                    static_cast<size_t>(y) * static_cast<size_t>(rect.width) + static_cast<size_t>(x);
                if (!(shown[at] == expected[at])) return false;
                ++compared;
            }
        return compared > 0;
    }

    bool ShowsButton(const WindowInfo& window, int index, bool pressed) {
        const Launcher::ButtonPictures& pictures = Launcher::kButtons[static_cast<size_t>(index)];
        return Shows(window, layout.buttons[static_cast<size_t>(index)],
                     pressed ? pictures.pressed : pictures.normal);
    }

    // What the stand-in opener was given, one entry per start, each its arguments.
    std::vector<std::vector<std::string>> Opened() const {
        std::vector<std::vector<std::string>> calls;
        std::ifstream in(log);
        std::string line;
        while (std::getline(in, line)) {
            std::vector<std::string> arguments(static_cast<size_t>(std::stoi(line)));
            for (std::string& argument : arguments) std::getline(in, argument);
            calls.push_back(arguments);
        }
        return calls;
    }

    bool WaitForOpened(size_t count) {
        return WaitFor([&] { return Opened().size() >= count; });
    }

    // Moves the pointer to (x, y) of the window.
    void PointAt(const WindowInfo& window, int x, int y) {
        ASSERT_TRUE(
            server->Xdotool({"mousemove", std::to_string(window.x + x), std::to_string(window.y + y)}));
    }

    void Centre(const WindowInfo& window, int index) {
        const Launcher::Rect& rect = layout.buttons[static_cast<size_t>(index)];
        PointAt(window, rect.x + rect.width / 2, rect.y + rect.height / 2);
    }

    bool EndedWithZero(ChildProgram& setup) {
        if (!WaitFor([&] { return !setup.Running(); })) return false;
        const int status = setup.ExitStatus().value_or(-1);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    TestSupport::TempDir temp;
    std::unique_ptr<XServer> server;
    fs::path log;
    fs::path hold;
    const Launcher::DialogLayout layout = Launcher::LayOut(Launcher::kTitleSize, Launcher::kButtonSize);
    const std::string package = Launcher::PathBesideProgram(LAUNCHER_SETUP_PROGRAM, LAUNCHER_PACKAGE_FILE);
    const Launcher::SiteSettings sites = Launcher::BuiltSiteSettings();
};

TEST_F(SetupWindow, ShowsItsPicturesAndEachButtonOpensItsTargetUntilExitEndsIt) {
    auto setup = Start(LAUNCHER_SETUP_PROGRAM, true);
    const WindowInfo window = WaitForMainWindow(*setup);
    ASSERT_NE(window.id, 0u) << "no window";
    EXPECT_EQ(window.title, kCaption);
    EXPECT_EQ(window.width, 500);
    EXPECT_EQ(window.height, 383);
    EXPECT_FALSE(Question(window.id).has_value()) << "the face is installed: no question";

    // The first frame: the title picture, the face beside it and the five buttons at rest.
    ASSERT_TRUE(WaitFor([&] { return Shows(window, layout.title, Launcher::kTitlePicture); }));
    EXPECT_EQ(server->Grab(window.x + 497, window.y, 3, 293), std::vector<Rgb>(3 * 293, kFace));
    for (int i = 0; i < Launcher::kButtonCount; ++i)
        EXPECT_TRUE(ShowsButton(window, i, false)) << "button " << i;

    // Each of the four buttons that open something: pressed while held, its target on release, and
    // the focus (shown pressed) stays with it while the one before is at rest again.
    const std::vector<std::string> targets = {package, package, Launcher::ProductPage(sites),
                                              Launcher::SupportPage(sites)};
    for (int i = 0; i < 4; ++i) {
        Centre(window, i);
        ASSERT_TRUE(server->Xdotool({"mousedown", "1"}));
        EXPECT_TRUE(WaitFor([&] { return ShowsButton(window, i, true); })) << "button " << i << " held";
        ASSERT_TRUE(server->Xdotool({"mouseup", "1"}));
        ASSERT_TRUE(WaitForOpened(static_cast<size_t>(i) + 1)) << "button " << i;
        EXPECT_EQ(Opened().back(), std::vector<std::string>{targets[static_cast<size_t>(i)]})
            << "button " << i;
        EXPECT_TRUE(ShowsButton(window, i, true)) << "button " << i << " keeps the focus";
        if (i > 0) {
            EXPECT_TRUE(WaitFor([&] { return ShowsButton(window, i - 1, false); })) << "button " << i - 1;
        }
    }

    // Let go off the button: nothing opens. Return, Escape and the keypad's Enter do nothing either;
    // the Tab after them moves the focus, so they have been handled by then.
    Centre(window, 2);
    ASSERT_TRUE(server->Xdotool({"mousedown", "1"}));
    PointAt(window, 250, 100);
    ASSERT_TRUE(server->Xdotool({"mouseup", "1"}));
    ASSERT_TRUE(server->Xdotool({"windowfocus", "--sync", std::to_string(window.id)}));
    ASSERT_TRUE(server->Xdotool({"key", "Return", "Escape", "KP_Enter", "Tab"}));
    EXPECT_TRUE(WaitFor([&] { return ShowsButton(window, 3, true) && ShowsButton(window, 2, false); }))
        << "Tab moved the focus from web site to support";
    EXPECT_EQ(Opened().size(), 4u);
    EXPECT_TRUE(setup->Running());

    // An opener that takes its time does not hold up the window, and every opener is reaped.
    std::ofstream(hold).put('1');
    Centre(window, 2);
    ASSERT_TRUE(server->Xdotool({"click", "1"}));
    ASSERT_TRUE(WaitForOpened(5));
    Centre(window, 3);
    ASSERT_TRUE(server->Xdotool({"click", "1"}));
    ASSERT_TRUE(WaitForOpened(6)) << "the window answered while an opener still ran";
    EXPECT_EQ(setup->ChildStates().size(), 2u);
    fs::remove(hold);
    EXPECT_TRUE(WaitFor([&] { return setup->ChildStates().empty(); })) << "children left behind";

    // Exit: pressed picture while held (its numbers run the other way), then the program ends well.
    Centre(window, 4);
    ASSERT_TRUE(server->Xdotool({"mousedown", "1"}));
    EXPECT_TRUE(WaitFor([&] { return ShowsButton(window, 4, true); }));
    EXPECT_TRUE(Shows(window, layout.buttons[4], 140));
    ASSERT_TRUE(server->Xdotool({"mouseup", "1"}));
    EXPECT_TRUE(EndedWithZero(*setup));
    EXPECT_EQ(Opened(), (std::vector<std::vector<std::string>>{{package},
                                                               {package},
                                                               {Launcher::ProductPage(sites)},
                                                               {Launcher::SupportPage(sites)},
                                                               {Launcher::ProductPage(sites)},
                                                               {Launcher::SupportPage(sites)}}));
}

TEST_F(SetupWindow, TheCloseBoxEndsIt) {
    auto setup = Start(LAUNCHER_SETUP_PROGRAM, true);
    const WindowInfo window = WaitForMainWindow(*setup);
    ASSERT_NE(window.id, 0u) << "no window";
    ASSERT_TRUE(WaitFor([&] { return Shows(window, layout.title, Launcher::kTitlePicture); }));
    server->Close(window.id);
    EXPECT_TRUE(EndedWithZero(*setup));
    EXPECT_TRUE(Opened().empty());
}

// Started from a folder far beyond 260 characters with Japanese names, without the face installed:
// the question comes, はい (Return, its default) opens the font's page, and the package is found
// beside that copy of the program.
TEST_F(SetupWindow, AMissingFaceIsAskedAboutAndTheAnswerYesOpensTheFontsPage) {
    fs::path folder = temp.Path();
    for (int i = 0; i < 12; ++i) folder /= "体験版のフォルダー" + std::to_string(i);
    ASSERT_GT(folder.string().size(), 300u);
    fs::create_directories(folder);
    const fs::path copy = folder / "Setup";
    fs::copy_file(LAUNCHER_SETUP_PROGRAM, copy);
    auto setup = Start(copy.string(), false);
    const WindowInfo window = WaitForMainWindow(*setup);
    ASSERT_NE(window.id, 0u) << "no window";
    std::optional<WindowInfo> question;
    ASSERT_TRUE(WaitFor([&] { return (question = Question(window.id)).has_value(); })) << "no question";
    // The window's first frame stands before the question is asked: the title picture shows wherever
    // the question does not cover it.
    EXPECT_TRUE(ShowsAround(window, layout.title, Launcher::kTitlePicture, *question));
    ASSERT_TRUE(WaitFor([&] {
        return server->Xdotool({"windowfocus", "--sync", std::to_string(question->id)});
    }));
    ASSERT_TRUE(server->Xdotool({"key", "Return"}));
    ASSERT_TRUE(WaitForOpened(1));
    EXPECT_EQ(Opened()[0], std::vector<std::string>{Launcher::FontDownloadPage(sites)});
    EXPECT_TRUE(WaitFor([&] { return !Question(window.id).has_value(); }));

    Centre(window, 0);
    ASSERT_TRUE(server->Xdotool({"click", "1"}));
    ASSERT_TRUE(WaitForOpened(2));
    EXPECT_EQ(Opened()[1], std::vector<std::string>{(folder / LAUNCHER_PACKAGE_FILE).string()});
    server->Close(window.id);
    EXPECT_TRUE(EndedWithZero(*setup));
}

TEST_F(SetupWindow, TheAnswerNoToTheFontQuestionOpensNothing) {
    auto setup = Start(LAUNCHER_SETUP_PROGRAM, false);
    const WindowInfo window = WaitForMainWindow(*setup);
    ASSERT_NE(window.id, 0u) << "no window";
    std::optional<WindowInfo> question;
    ASSERT_TRUE(WaitFor([&] { return (question = Question(window.id)).has_value(); })) << "no question";
    ASSERT_TRUE(WaitFor([&] {
        return server->Xdotool({"windowfocus", "--sync", std::to_string(question->id)});
    }));
    ASSERT_TRUE(server->Xdotool({"key", "Escape"}));
    EXPECT_TRUE(WaitFor([&] { return !Question(window.id).has_value(); }));
    // The window goes on: its support button still opens the support page.
    Centre(window, 3);
    ASSERT_TRUE(server->Xdotool({"click", "1"}));
    ASSERT_TRUE(WaitForOpened(1));
    EXPECT_EQ(Opened(), (std::vector<std::vector<std::string>>{{Launcher::SupportPage(sites)}}));
    server->Close(window.id);
    EXPECT_TRUE(EndedWithZero(*setup));
}

}  // namespace
