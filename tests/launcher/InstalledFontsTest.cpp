// The font check against fontconfig itself: a configuration of the test's own that knows one font
// folder, with and without a rule that gives the font a second family name at scan time.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "launcher/FontCheck.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The folder of the installed IPA Gothic (Debian's fonts-ipafont-gothic, which the setup script installs).
std::string IpaGothicFolder() {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("IPAGothic"));
    // FcFontMatch expects a pattern that has been through both substitutions, the configuration's
    // rules first and then the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string folder;
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    // Fontconfig answers with the nearest font it has, even when the family asked for is missing,
    // so the family name is compared before the file is believed. Otherwise the folder of some
    // other font would be returned instead of an empty string.
    if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        std::string(reinterpret_cast<const char*>(family)) == "IPAGothic" &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        folder = fs::canonical(reinterpret_cast<const char*>(file)).parent_path().string();
    // The file and family strings belong to the match, so the folder has been copied out before
    // this frees them.
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return folder;
}

// Lets a test choose which fonts exist by pointing FONTCONFIG_FILE at a file in its own temporary
// folder. The font's folder has to be looked up before that, while the machine's configuration
// still applies.
class InstalledFonts : public testing::Test {
protected:
    // Points fontconfig at a configuration of `folder` alone, with its own cache, plus `rules`.
    void UseConfiguration(const std::string& folder, const std::string& rules) {
        const fs::path file = temp.Path() / "fonts.conf";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the variable names it. The private cache folder keeps a scan made under
        // other rules from being reused.
        std::ofstream(file)
            << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
            << "<dir>" << folder << "</dir>\n<cachedir>" << (temp.Path() / "cache").string()
            << "</cachedir>\n"
            << rules << "</fontconfig>\n";
        const char* old = getenv("FONTCONFIG_FILE");
        if (old != nullptr) saved = old;
        // Tells a variable that was unset from one that was set to an empty text, since the two
        // are put back differently.
        hadOld = old != nullptr;
        setenv("FONTCONFIG_FILE", file.c_str(), 1);
    }
    // The body runs before the members are destroyed, so the variable has stopped pointing into
    // the temporary folder by the time that folder's object goes.
    ~InstalledFonts() override {
        if (hadOld)
            setenv("FONTCONFIG_FILE", saved.c_str(), 1);
        else
            unsetenv("FONTCONFIG_FILE");
    }

    TestSupport::TempDir temp;
    std::string saved;
    bool hadOld = false;
};

TEST_F(InstalledFonts, EveryLanguagesFamilyNameIsListed) {
    const std::string folder = IpaGothicFolder();
    ASSERT_FALSE(folder.empty()) << "IPA Gothic is not installed (scripts/install-deps.sh installs it)";
    UseConfiguration(folder, "");
    const std::vector<std::string> families = Launcher::InstalledFontFamilies();
    EXPECT_TRUE(Launcher::FamiliesHoldFace(families, "IPAGothic"));
    EXPECT_TRUE(Launcher::FamiliesHoldFace(families, "IPAゴシック")) << "the Japanese family name";
    EXPECT_TRUE(Launcher::FamiliesHoldFace(families, "ゴシック")) << "a face the family contains";
    // The counterpart to the three above: only one folder is configured, so a face that none of
    // its names contains must not be found.
    EXPECT_FALSE(Launcher::FamiliesHoldFace(families, "メイリオ"));
}

TEST_F(InstalledFonts, AFontWhoseFamilyContainsTheFaceCounts) {
    const std::string folder = IpaGothicFolder();
    ASSERT_FALSE(folder.empty()) << "IPA Gothic is not installed (scripts/install-deps.sh installs it)";
    // The rule works at scan time and appends, so the font keeps IPAGothic and gains a second
    // family. That name is longer than the face sought, which makes the check depend on containing
    // it, not on equality.
    UseConfiguration(folder,
                     "<match target=\"scan\"><test name=\"family\"><string>IPAGothic</string></test>"
                     "<edit name=\"family\" mode=\"append\"><string>メイリオ UI</string></edit></match>\n");
    EXPECT_TRUE(Launcher::FamiliesHoldFace(Launcher::InstalledFontFamilies(), "メイリオ"));
}

TEST_F(InstalledFonts, NoFontsListNoFamilies) {
    // The folder exists but holds nothing, so the configuration is valid and the list is empty for
    // lack of fonts, not because of an error.
    fs::create_directories(temp.Path() / "empty");
    UseConfiguration((temp.Path() / "empty").string(), "");
    EXPECT_TRUE(Launcher::InstalledFontFamilies().empty());
}

}  // namespace
