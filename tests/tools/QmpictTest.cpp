/*
 * Feeds short picture lists to the qmpict program and checks the PNG files it draws, or its
 * refusal. The Qmpict helper writes the list, runs the program and returns its exit code. Pictures
 * land under out in the test's folder, at the paths the list names.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Image.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

int Qmpict(const TestSupport::TempDir& dir, const std::string& list, std::string* output = nullptr) {
    const fs::path listFile = dir.Write("pictures.txt", list);
    const std::string log = dir.Folder() + "qmpict.log";
    const std::string command = std::string("'") + QUELMAR_TOOLS_DIR + "/qmpict' '" + listFile.string() +
                                "' '" + dir.Folder() + "out' > '" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    if (output) *output = TestSupport::ReadFile(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Qmpict, DrawsRectanglesAndFramesOverATransparentPictureInOrder) {
    TestSupport::TempDir dir;
    ASSERT_EQ(Qmpict(dir,
                     "# two pictures\n"
                     "picture Texture/UI/a.png 10 6\n"
                     "rect 0 0 10 6 FF0000FF\n"
                     "frame 0 0 10 6 1 FFFF0000\n"
                     "rect 8 4 5 5 80FFFFFF\n"
                     "\n"
                     "picture b.png 2 2\n"),
              0);
    Platform::Image a;
    ASSERT_TRUE(Platform::Image::LoadFile(dir.Folder() + "out/Texture/UI/a.png", &a));
    ASSERT_EQ(a.Width(), 10);
    ASSERT_EQ(a.Height(), 6);
    // Colours in a list have alpha first, as Pixel returns them: FFFF0000 is opaque red and
    // FF0000FF opaque blue.
    EXPECT_EQ(a.Pixel(0, 0), 0xFFFF0000u);  // the frame over the fill
    EXPECT_EQ(a.Pixel(9, 3), 0xFFFF0000u);
    EXPECT_EQ(a.Pixel(4, 3), 0xFF0000FFu);
    // The rectangle starts at 8, 4 and is 5 by 5, so of columns 8 to 12 and rows 4 to 8 only 8 to
    // 9 and 4 to 5 lie inside the picture. Its half-transparent white replaces the frame's red,
    // alpha included, instead of blending with it.
    EXPECT_EQ(a.Pixel(9, 5), 0x80FFFFFFu);  // the last rectangle, cut at the edge
    Platform::Image b;
    ASSERT_TRUE(Platform::Image::LoadFile(dir.Folder() + "out/b.png", &b));
    // A picture with no shapes is still written, and stays fully transparent.
    EXPECT_EQ(b.Pixel(1, 1), 0x00000000u);
}

TEST(Qmpict, RefusesMalformedListsAndPathsOutsideItsFolder) {
    const char* const lists[] = {
        "rect 0 0 1 1 FFFFFFFF\n",                     // a shape before any picture
        "picture a.png 0 4\n",                         // no size
        "picture a.png 4 4\nrect 0 0 1 1 FFFFFF\n",    // colour too short
        "picture a.png 4 4\ncircle 1 1 1 FFFFFFFF\n",  // unknown shape
        "picture ../a.png 4 4\n",                      // leaves the output folder
        "picture /tmp/a.png 4 4\n",
    };
    for (const char* list : lists) {
        TestSupport::TempDir dir;
        std::string output;
        EXPECT_EQ(Qmpict(dir, list, &output), 1) << list;
        // The prefix shows that the program itself refused the list, and not the shell that ran
        // it.
        EXPECT_NE(output.find("qmpict:"), std::string::npos) << list;
    }
}

}  // namespace
