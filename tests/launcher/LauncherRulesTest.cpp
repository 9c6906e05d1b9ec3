// The launcher's rules apart from any window: where the package is, which pages open, which fonts
// count, which keys are dropped, where the pictures go and how the buttons answer the mouse and keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/Addresses.h"
#include "launcher/ButtonRow.h"
#include "launcher/FontCheck.h"
#include "launcher/Keys.h"
#include "launcher/Layout.h"
#include "launcher/Pictures.h"
#include "launcher/Settings.h"

namespace {

using Launcher::ButtonRow;
using Launcher::Rect;

// A program's path and the path expected for a package named game.deb in the same folder.
struct PathCase {
    const char* name;
    std::string executable;
    std::string expected;
};

TEST(PackagePath, IsTheProgramsFolderWithOneSeparatorBeforeTheName) {
    // Ten pieces of 9 characters and fifty of 10 make 590, so a path buffer of a fixed 260
    // characters would cut it short.
    const std::string longFolder = [] {
        std::string folder;
        for (int i = 0; i < 60; ++i) folder += "/folder-" + std::to_string(i);
        return folder;  // far beyond 260 characters
    }();
    ASSERT_GT(longFolder.size(), 400u);
    // The rows cover the places where joining can go wrong: separators at the folder's end
    // collapse into one, the root keeps its single slash without doubling it, and a bare program
    // name gives a path in the current folder.
    const std::vector<PathCase> cases = {
        {"plain", "/media/disc/Setup", "/media/disc/game.deb"},
        {"folder ending in separators", "/media/disc///Setup", "/media/disc/game.deb"},
        {"root folder", "/Setup", "/game.deb"},
        {"very long path", longFolder + "/Setup", longFolder + "/game.deb"},
        {"Japanese folders", "/home/ユーザー/ゲーム/体験版/Setup", "/home/ユーザー/ゲーム/体験版/game.deb"},
        {"no folder at all", "Setup", "./game.deb"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(Launcher::PathBesideProgram(c.executable, "game.deb"), c.expected) << c.name;
}

TEST(PackagePath, TheBuiltNameIsAPlainDebianPackageFileName) {
    const std::string name = Launcher::kPackageFileName;
    EXPECT_EQ(name, LAUNCHER_PACKAGE_FILE);
    // The name is joined to the program's folder, so a slash in it would lead to some other
    // folder.
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_TRUE(name.ends_with(".deb")) << name;
}

TEST(Pages, AreBuiltFromTheSettings) {
    // The font host carries a port to show that the setting goes into the address as it stands,
    // colon included.
    const Launcher::SiteSettings settings{"www.maker.test", "fonts.vendor.test:8443", "ABC-123"};
    EXPECT_EQ(Launcher::ProductPage(settings), "https://www.maker.test/fenna/");
    EXPECT_EQ(Launcher::SupportPage(settings), "https://www.maker.test/fenna/support/");
    EXPECT_EQ(Launcher::FontDownloadPage(settings),
              "https://fonts.vendor.test:8443/downloads/details.aspx?FamilyID=ABC-123&displayLang=ja");
}

TEST(Pages, AFontPackageIdCannotAddQueryKeysOrBreakTheAddress) {
    // Unescaped, the & would start a second displayLang key and the # would cut off the rest of
    // the query. The ü is two bytes in UTF-8, C3 BC, and each is escaped on its own.
    const Launcher::SiteSettings settings{"a.test", "b.test", "id&displayLang=en #x/ü"};
    EXPECT_EQ(Launcher::FontDownloadPage(settings),
              "https://b.test/downloads/"
              "details.aspx?FamilyID=id%26displayLang%3Den%20%23x%2F%C3%BC&displayLang=ja");
    EXPECT_EQ(Launcher::EncodeQueryValue("Az09-._~"), "Az09-._~");
}

// The values come from the build, so this checks only that they are filled in and form pages, not
// what they are.
TEST(Pages, TheBuiltSettingsGiveHttpsPagesOnTheirHosts) {
    const Launcher::SiteSettings built = Launcher::BuiltSiteSettings();
    EXPECT_EQ(built.productHost, Launcher::kProductHost);
    EXPECT_FALSE(built.productHost.empty());
    EXPECT_FALSE(built.fontHost.empty());
    EXPECT_FALSE(built.fontPackageId.empty());
    EXPECT_EQ(Launcher::ProductPage(built), "https://" + built.productHost + "/fenna/");
    EXPECT_TRUE(Launcher::FontDownloadPage(built).ends_with("&displayLang=ja"));
}

struct FontCase {
    const char* name;
    std::vector<std::string> families;
    bool holds;
};

// The match runs one way: the family must contain the face. Two families that each hold a part of
// it don't add up, so メイリ and イリオ together still count as missing.
TEST(FontCheck, AFamilyThatIsOrContainsTheFaceCounts) {
    const std::vector<FontCase> cases = {
        {"the face itself", {"DejaVu Sans", "メイリオ"}, true},
        {"a variant containing it", {"IPAGothic", "メイリオ UI"}, true},
        {"the face within another language's name", {"Meiryo", "Meiryo UI,メイリオ"}, true},
        {"none", {"IPAGothic", "IPAゴシック", "DejaVu Sans"}, false},
        {"no fonts at all", {}, false},
        {"only part of the face", {"メイリ", "イリオ"}, false},
    };
    for (const FontCase& c : cases)
        EXPECT_EQ(Launcher::FamiliesHoldFace(c.families, "メイリオ"), c.holds) << c.name;
    // In Shift-JIS "ンン" is 83 93 83 93, whose middle bytes are "塔" (93 83): a byte search there finds
    // a face across a character edge. In UTF-8 no character's bytes start inside another's.
    EXPECT_FALSE(Launcher::FamiliesHoldFace({"ンン"}, "塔"));
    // The same one-character face is found where it really occurs, so the refusal above isn't due
    // to its length.
    EXPECT_TRUE(Launcher::FamiliesHoldFace({"東京タワーと塔"}, "塔"));
    EXPECT_TRUE(Launcher::FamiliesHoldFace({}, "")) << "no face sought: nothing is missing";
}

TEST(FontCheck, TheQuestionNamesTheFaceTwice) {
    EXPECT_EQ(
        Launcher::MissingFontQuestion("メイリオ"),
        "「メイリオフォント」がないため\n文字が簡易表示となります。\n"
        "ゲームは問題なく遊べますが正しい見栄えにするために\n「メイリオ」のインストールサイトを開きますか？");
    // find returns 0 only when the text begins with the sentence. A second face shows that the
    // name is filled in from the argument.
    EXPECT_EQ(Launcher::MissingFontQuestion("IPAゴシック").find("「IPAゴシックフォント」がないため\n"), 0u);
}

TEST(FontCheck, TheBuildLooksForTheGamesDefaultFont) {
    // The other tests pass the face in themselves, so this is the one that notices when the
    // built-in name changes.
    EXPECT_STREQ(Launcher::kFontFace, "メイリオ");
}

TEST(Keys, ReturnAndEscapeAreDroppedAndNoOtherKey) {
    for (const SDL_Keycode key : {SDLK_RETURN, SDLK_KP_ENTER, SDLK_RETURN2, SDLK_ESCAPE})
        EXPECT_TRUE(Launcher::IsSwallowedKey(key)) << SDL_GetKeyName(key);
    // Space and Tab have to get through, because the button row uses them to press and to move the
    // focus.
    for (const SDL_Keycode key : {SDLK_SPACE, SDLK_TAB, SDLK_a, SDLK_F4, SDLK_BACKSPACE, SDLK_KP_5})
        EXPECT_FALSE(Launcher::IsSwallowedKey(key)) << SDL_GetKeyName(key);
}

// Five buttons of 100 make the row 500 wide, which is more than the title's 497, so the row sets
// the width. The height is 293 + 90 = 383.
TEST(Layout, TheButtonsStandInARowUnderTheTitleAndTheClientAreaEndsAtTheLastOne) {
    const Launcher::DialogLayout layout = Launcher::LayOut(Launcher::kTitleSize, Launcher::kButtonSize);
    EXPECT_EQ(layout.title, (Rect{0, 0, 497, 293}));
    const int expectedX[] = {0, 100, 200, 300, 400};
    for (int i = 0; i < Launcher::kButtonCount; ++i)
        EXPECT_EQ(layout.buttons[static_cast<size_t>(i)], (Rect{expectedX[i], 293, 100, 90}))
            << "button " << i;
    EXPECT_EQ(layout.client.width, 500);
    EXPECT_EQ(layout.client.height, 383);
}

TEST(Layout, AWiderTitleWidensTheWindow) {
    // Here the title is the wider one: 640 against the row's 500. The height follows the title
    // given, 200 + 90 = 290.
    const Launcher::DialogLayout layout = Launcher::LayOut({640, 200}, {100, 90});
    EXPECT_EQ(layout.client.width, 640);
    EXPECT_EQ(layout.client.height, 290);
}

TEST(Layout, InstallComesFirstAndTheExitButtonsPicturesRunTheOtherWay) {
    using Launcher::ButtonId;
    // The position in this order is also the index that the row returns for a click, so moving a
    // button changes what each index means.
    const ButtonId order[] = {ButtonId::Install, ButtonId::Uninstall, ButtonId::WebSite, ButtonId::Support,
                              ButtonId::Exit};
    const int normal[] = {132, 134, 136, 138, 141};
    // The first four pressed pictures are the normal number plus one, but exit has 141 and 140.
    // The pressed number therefore can't be worked out from the normal one and is stored for each
    // button.
    const int pressed[] = {133, 135, 137, 139, 140};
    for (size_t i = 0; i < Launcher::kButtons.size(); ++i) {
        EXPECT_EQ(Launcher::kButtons[i].id, order[i]);
        EXPECT_EQ(Launcher::kButtons[i].normal, normal[i]);
        EXPECT_EQ(Launcher::kButtons[i].pressed, pressed[i]);
    }
}

TEST(Pictures, EveryPictureIsABitmapOfItsSize) {
    struct Expected {
        int number;
        int width;
        int height;
    };
    std::vector<Expected> expected = {{Launcher::kProgramIcon, 32, 32}, {Launcher::kTitlePicture, 497, 293}};
    // Two pictures for each of the five buttons, numbered without a gap from 132 to 141.
    for (int number = 132; number <= 141; ++number) expected.push_back({number, 100, 90});
    for (const Expected& e : expected) {
        const Launcher::EmbeddedPicture* picture = Launcher::FindPicture(e.number);
        ASSERT_NE(picture, nullptr) << e.number;
        // The last argument makes SDL close the memory stream itself, also when loading fails. The
        // picture's bytes are only read and stay where they are.
        SDL_Surface* surface =
            SDL_LoadBMP_RW(SDL_RWFromConstMem(picture->bytes, static_cast<int>(picture->size)), 1);
        ASSERT_NE(surface, nullptr) << e.number << ": " << SDL_GetError();
        EXPECT_EQ(surface->w, e.width) << e.number;
        EXPECT_EQ(surface->h, e.height) << e.number;
        EXPECT_EQ(surface->format->BitsPerPixel, e.number == Launcher::kProgramIcon ? 32 : 24) << e.number;
        SDL_FreeSurface(surface);
    }
    // A number just outside the range gives null, not a neighbouring picture, so callers can tell
    // that it is unknown.
    EXPECT_EQ(Launcher::FindPicture(131), nullptr);
}

// Runs the row on the real layout without a window. Button i covers x from 100 * i to 100 * i + 99
// and y from 293 to 382, which is how the coordinates in these tests are to be read.
class Buttons : public testing::Test {
protected:
    Buttons() : row(Launcher::LayOut(Launcher::kTitleSize, Launcher::kButtonSize).buttons) {}
    // Collects the looks of all the buttons into one list, so that a comparison also catches a
    // button that should not look pressed.
    std::vector<bool> Pressed() const {
        std::vector<bool> pressed;
        for (int i = 0; i < Launcher::kButtonCount; ++i) pressed.push_back(row.ShowsPressed(i));
        return pressed;
    }
    ButtonRow row;
    const std::vector<bool> none = std::vector<bool>(5, false);
};

TEST_F(Buttons, NoneLooksPressedAtFirst) {
    EXPECT_EQ(Pressed(), none);
    EXPECT_FALSE(row.Focus().has_value());
}

TEST_F(Buttons, APressShowsThePressedPictureAndTheReleaseOnTheButtonActs) {
    row.PressAt(150, 300);
    EXPECT_EQ(Pressed(), (std::vector<bool>{false, true, false, false, false}));
    row.MoveTo(160, 370);
    EXPECT_EQ(row.ReleaseAt(160, 370), 1);
    // The button keeps the focus, and the focused button shows its pressed picture.
    EXPECT_EQ(row.Focus(), 1);
    EXPECT_EQ(Pressed(), (std::vector<bool>{false, true, false, false, false}));
}

TEST_F(Buttons, AReleaseOffTheButtonDoesNothing) {
    // x 250 is on button 2 and x 350 on button 3. A press belongs to the button it began on, so a
    // release acts only there.
    row.PressAt(250, 330);
    row.MoveTo(350, 330);
    EXPECT_EQ(row.ReleaseAt(350, 330), std::nullopt) << "released over the next button";
    row.PressAt(250, 330);
    EXPECT_EQ(row.ReleaseAt(250, 100), std::nullopt) << "released over the title";
    row.PressAt(250, 100);
    EXPECT_EQ(row.ReleaseAt(250, 330), std::nullopt) << "pressed over the title";
    row.PressAt(100, 293);  // the edges belong to the button to the right and below
    EXPECT_EQ(row.ReleaseAt(100, 293), 1);
    // The last pixel of the last button. One further right, at x 500, is already outside, because
    // a button's right and bottom edges don't belong to it.
    row.PressAt(499, 382);
    EXPECT_EQ(row.ReleaseAt(499, 382), 4);
    row.PressAt(500, 382);
    EXPECT_EQ(row.ReleaseAt(500, 382), std::nullopt);
}

TEST_F(Buttons, TheHeldButtonShowsPressedOnlyWhileThePointerIsOnItUnlessItHasTheFocus) {
    row.PressAt(50, 330);
    row.ReleaseAt(50, 330);  // install has the focus now
    row.SetWindowActive(false);
    EXPECT_EQ(Pressed(), none) << "an inactive window shows no focus";
    row.SetWindowActive(true);
    row.PressAt(350, 330);
    // Install had the focus and no longer looks pressed although the window is active again: the
    // press on button 3 has taken the focus from it.
    EXPECT_EQ(Pressed(), (std::vector<bool>{false, false, false, true, false}));
    row.SetWindowActive(false);
    EXPECT_EQ(Pressed(), none);
    EXPECT_EQ(row.ReleaseAt(350, 330), std::nullopt) << "losing the window's focus drops the press";
}

TEST_F(Buttons, TabWalksTheRowAndSpacePressesTheFocusedButton) {
    EXPECT_EQ(row.ReleaseFocused(), std::nullopt) << "space with no focused button";
    row.MoveFocus(true);
    EXPECT_EQ(row.Focus(), 0);
    // The walk wraps at both ends: back from button 0 leads to 4, and forward from 4 leads to 0.
    row.MoveFocus(false);
    EXPECT_EQ(row.Focus(), 4);
    row.MoveFocus(true);
    EXPECT_EQ(row.Focus(), 0);
    row.MoveFocus(true);
    row.PressFocused();
    EXPECT_EQ(Pressed(), (std::vector<bool>{false, true, false, false, false}));
    // The action comes with the release, which returns the button's index and uses up the press. A
    // second release has nothing left to act on.
    EXPECT_EQ(row.ReleaseFocused(), 1);
    EXPECT_EQ(row.ReleaseFocused(), std::nullopt) << "one press, one action";
}

}  // namespace
