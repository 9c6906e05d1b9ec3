/*
 * Runs the qmicon program on small text pictures and checks the PNG it writes, or the exit code
 * and message it refuses them with. The first two tests go through the Qmicon helper, which has
 * the program write icon.png into the test's temporary folder. The last test does not run the
 * program and looks at the icon the build has already made.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Image.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Returns the program's exit code, or -1 if the shell did not end normally. Both output streams go
// to one log, so `output` can be searched for a message whichever stream carried it. The paths
// stand in single quotes, so the folder's name must not contain one.
int Qmicon(const TestSupport::TempDir& dir, const std::string& source, std::string* output = nullptr) {
    const fs::path sourceFile = dir.Write("icon.txt", source);
    const std::string log = dir.Folder() + "qmicon.log";
    const std::string command = std::string("'") + QUELMAR_TOOLS_DIR + "/qmicon' '" + sourceFile.string() +
                                "' '" + dir.Folder() + "icon.png' > '" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    if (output) *output = TestSupport::ReadFile(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Qmicon, PaintsEveryCharacterOfTheGridInItsColour) {
    TestSupport::TempDir dir;
    // The input also has comments and blank lines among the colours, a row that ends in CR LF and
    // a blank line after the rows. None of them may add a pixel, hence the size of 3 by 2.
    ASSERT_EQ(Qmicon(dir,
                     "# a test picture\n"
                     "\n"
                     ". 00000000\n"
                     "r FF000080\n"
                     "# between the colours\n"
                     "g 00FF00FF\n"
                     "k 123456FF\n"
                     "pixels\n"
                     ".rg\r\n"
                     "kg.\n"
                     "\n"),
              0);
    Platform::Image icon;
    ASSERT_TRUE(Platform::Image::LoadFile(dir.Folder() + "icon.png", &icon));
    ASSERT_EQ(icon.Width(), 3);
    ASSERT_EQ(icon.Height(), 2);
    // Pixels are A, R, G, B from the high byte down; the source gives R, G, B, A.
    EXPECT_EQ(icon.Pixel(0, 0), 0x00000000u);
    // The source's FF000080 is red FF, green 00, blue 00, alpha 80; with alpha moved to the front
    // that makes 80FF0000.
    EXPECT_EQ(icon.Pixel(1, 0), 0x80FF0000u);
    EXPECT_EQ(icon.Pixel(2, 0), 0xFF00FF00u);
    EXPECT_EQ(icon.Pixel(0, 1), 0xFF123456u);
    EXPECT_EQ(icon.Pixel(1, 1), 0xFF00FF00u);
    EXPECT_EQ(icon.Pixel(2, 1), 0x00000000u);
}

TEST(Qmicon, RefusesMalformedSources) {
    struct Case {
        const char* source;
        const char* message;
    };
    const Case cases[] = {
        {". 000000\npixels\n.\n", "malformed line"},                // colour too short
        {". 0000000G\npixels\n.\n", "malformed line"},              // not hexadecimal
        {"ab 00000000\npixels\n.\n", "malformed line"},             // two-character key
        {". 00000000 x\npixels\n.\n", "malformed line"},            // trailing word
        {". 00000000\n. FFFFFFFF\npixels\n.\n", "malformed line"},  // listed twice
        {". 00000000\npixels\n.x\n", "unlisted colour"},
        {". 00000000\npixels\n..\n.\n", "row of another width"},
        {". 00000000\npixels\n", "no pixels"},
        {". 00000000\n", "no pixels"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so an icon.png found below can only come from this run.
        TestSupport::TempDir dir;
        std::string output;
        EXPECT_EQ(Qmicon(dir, c.source, &output), 1) << c.source;
        EXPECT_NE(output.find(c.message), std::string::npos) << c.source << output;
        EXPECT_FALSE(fs::exists(dir.Path() / "icon.png")) << c.source;
    }
}

// The game's icon, as the build made it beside the program.
TEST(Qmicon, TheGameIconIsTheLetterOnARoundedSquare) {
    const fs::path path = fs::path(QUELMAR_BINARY_DIR) / "game" / "Module" / "FennaFenna.png";
    if (!fs::exists(path)) GTEST_SKIP() << "the sample game is not built";
    Platform::Image icon;
    ASSERT_TRUE(Platform::Image::LoadFile(path.string(), &icon));
    ASSERT_EQ(icon.Width(), 32);
    ASSERT_EQ(icon.Height(), 32);
    // The shift leaves only the alpha byte: the corners must be fully transparent, whatever colour
    // they carry.
    EXPECT_EQ(icon.Pixel(0, 0) >> 24, 0u) << "rounded corner";
    EXPECT_EQ(icon.Pixel(31, 31) >> 24, 0u) << "rounded corner";
    EXPECT_EQ(icon.Pixel(1, 15), 0xFF1B4F8Cu) << "edge";
    EXPECT_EQ(icon.Pixel(25, 20), 0xFF2F80D0u) << "square";
    EXPECT_EQ(icon.Pixel(11, 20), 0xFFFFFFFFu) << "stem of the letter";
    EXPECT_EQ(icon.Pixel(21, 8), 0xFFFFFFFFu) << "top bar";
    EXPECT_EQ(icon.Pixel(17, 15), 0xFFFFFFFFu) << "middle bar";
    EXPECT_EQ(icon.Pixel(17, 12), 0xFF2F80D0u) << "between the bars";
}

}  // namespace
