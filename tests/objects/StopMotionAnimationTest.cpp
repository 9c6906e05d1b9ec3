/*
 * Writes frame lists byte by byte into a temporary resource tree, loads them through
 * StopMotionAnimation and compares the frames, sizes and boards that result. The parameterised
 * tests run once over loose files and once over archives, and the tree takes the same parameter as
 * its constructor argument. A tree is filled first, then closed with Finish, and only then read.
 * The last test goes below Load and gives an opened file straight to ParseFrameList.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/io/FileLoader.h"
#include "engine/core/io/LittleEndian.h"
#include "engine/objects/StopMotionAnimation.h"
#include "engine/platform/Image.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/FrameListWriter.h"
#include "tests/support/ResourceTree.h"

namespace {

using TestSupport::FrameListBytes;

// Four little-endian bytes, used to replace the name length at the start of a good list while the
// rest stays as it was.
std::string U32(uint32_t value) {
    std::string out;
    IO::LittleEndian::AppendU32(out, value);
    return out;
}

// One file and what Load must leave behind. The times are checked on failure too: a list that
// parses but whose picture is missing returns 0 and still keeps its times.
struct ListCase {
    const char* name;
    std::string bytes;
    int result;
    std::vector<int32_t> times;
    bool present = true;  // false: no such file
};

// Frame lists and sheet pictures read the same from the loose folder and from the archives; a missing
// or damaged list, or a missing picture, fails with 0 on both roads and never throws.
class FrameListRoads : public TestSupport::DrawingFixture, public testing::WithParamInterface<int> {
protected:
    // A tree with the sheet pictures the lists below name.
    void PutPictures(TestSupport::ResourceTree& tree) {
        // The pictures are 300 by 200, the sheet size that most of the lists state, so a failing
        // case fails through its list or its picture name.
        for (const char* name : {"sheet.png", "a.png", "b.png"})
            tree.Put(std::string("Texture\\Animation\\") + name,
                     Platform::Image(300, 200, 0xFFFFFFFFu).EncodePng());
    }
};

TEST_P(FrameListRoads, LoadReadsGoodListsAndFailsOnDamagedOnes) {
    // Each pair is a frame's time and its second value; three frames leave the times 100, 150 and
    // 200.
    const std::string good = FrameListBytes("sheet.png", 300, 200, 100, 50, {{100, 7}, {150, 8}, {200, 9}});
    // The list is parsed before its picture is loaded, which is why the two picture cases end with
    // {100} and the refused lists with no times. In the case cut inside the sizes, 4 bytes of
    // length and the 9 of "sheet.png" are followed by 10 bytes of sizes, so the name is whole and
    // the sizes are not.
    const ListCase cases[] = {
        {"good", good, 1, {100, 150, 200}},
        {"no frames", FrameListBytes("sheet.png", 300, 200, 100, 50, {}), 1, {}},
        {"negative count is no frames",
         FrameListBytes("sheet.png", 300, 200, 100, 50, {}, 0xFFFFFFFF),
         1,
         {}},
        {"missing file", "", 0, {}, false},
        {"missing sheet picture", FrameListBytes("gone.png", 300, 200, 100, 50, {{100, 0}}), 0, {100}},
        {"sheet picture named outside the texture folder",
         FrameListBytes("..\\Animation\\sheet.png", 300, 200, 100, 50, {{100, 0}}),
         0,
         {100}},
        // Sizes that cannot cut cells from the sheet refuse the list as it is read: no frames.
        {"cell width 0", FrameListBytes("sheet.png", 300, 200, 0, 50, {{100, 0}}), 0, {}},
        {"cell height 0", FrameListBytes("sheet.png", 300, 200, 100, 0, {{100, 0}}), 0, {}},
        {"sheet width INT_MIN, cell width -1",
         FrameListBytes("sheet.png", INT32_MIN, 200, -1, 50, {{100, 0}}),
         0,
         {}},
        {"negative cell width", FrameListBytes("sheet.png", 300, 200, -100, 50, {{100, 0}}), 0, {}},
        {"negative cell height", FrameListBytes("sheet.png", 300, 200, 100, -50, {{100, 0}}), 0, {}},
        {"sheet width 0", FrameListBytes("sheet.png", 0, 200, 100, 50, {{100, 0}}), 0, {}},
        {"negative sheet height", FrameListBytes("sheet.png", 300, -200, 100, 50, {{100, 0}}), 0, {}},
        {"cell wider than the sheet", FrameListBytes("sheet.png", 300, 200, 301, 50, {{100, 0}}), 0, {}},
        {"cell taller than the sheet", FrameListBytes("sheet.png", 300, 200, 100, 201, {{100, 0}}), 0, {}},
        {"negative name length", U32(0xFFFFFFFF) + good.substr(4), 0, {}},
        {"name longer than the file", U32(0x7FFFFFFF) + good.substr(4), 0, {}},
        {"count beyond the bytes present",
         FrameListBytes("sheet.png", 300, 200, 100, 50, {{100, 0}}, 0x7FFFFFFF),
         0,
         {}},
        {"one frame short", FrameListBytes("sheet.png", 300, 200, 100, 50, {{100, 0}}, 2), 0, {}},
        {"cut inside the sizes", good.substr(0, 4 + 9 + 10), 0, {}},
        {"cut inside a frame", good.substr(0, good.size() - 2), 0, {}},
        {"empty file", std::string(), 0, {}},
    };
    for (const ListCase& c : cases) {
        TestSupport::ResourceTree tree(GetParam());
        if (c.present) tree.Put("Texture\\Animation\\anim.frm", c.bytes);
        PutPictures(tree);
        tree.Put("Texture\\Animation\\other.frm", good);  // an archive exists even when the list does not
        tree.Finish();

        Objects::StopMotionAnimation animation;
        // Starts at -1, a value no case expects, so a Load that throws also fails the comparison
        // below.
        int result = -1;
        EXPECT_NO_THROW(result = animation.Load("anim")) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(animation.m_frameTimes, c.times) << c.name;
        // The count must match the frames actually held: a stored count of 0xFFFFFFFF ends as 0,
        // not as -1.
        EXPECT_EQ(animation.m_frameCount, static_cast<int32_t>(c.times.size())) << c.name;
        EXPECT_EQ(animation.m_pBoard != nullptr, c.result == 1) << c.name;
        // A failed load may leave no board with the drawing manager. The animation dies at the end
        // of each pass and has to take its board along, or the next case would count one too many.
        EXPECT_EQ(m_manager->Boards().size(), c.result == 1 ? 1u : 0u) << c.name;
        if (c.result == 1) {
            EXPECT_EQ(animation.m_sheetWidth, 300) << c.name;
            EXPECT_EQ(animation.m_sheetHeight, 200) << c.name;
            EXPECT_EQ(animation.m_cellWidth, 100) << c.name;
            EXPECT_EQ(animation.m_cellHeight, 50) << c.name;
        }
    }
}

// Frames add up over loads while the sizes are replaced: two frames from "a" and one from "b" make
// three, and the sheet width goes from 200 to 300.
TEST_P(FrameListRoads, TheSecondValuesAreKeptAndASecondLoadAppends) {
    TestSupport::ResourceTree tree(GetParam());
    tree.Put("Texture\\Animation\\a.frm", FrameListBytes("a.png", 200, 100, 100, 100, {{10, 1}, {20, 2}}));
    tree.Put("Texture\\Animation\\b.frm", FrameListBytes("b.png", 300, 100, 100, 100, {{30, 3}}));
    PutPictures(tree);
    tree.Finish();
    Objects::StopMotionAnimation animation;
    ASSERT_EQ(animation.Load("a"), 1);
    ASSERT_EQ(animation.Load("b"), 1);
    EXPECT_EQ(animation.m_frameTimes, (std::vector<int32_t>{10, 20, 30}));
    EXPECT_EQ(animation.m_frameValues, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(animation.m_frameCount, 3);
    EXPECT_EQ(animation.m_sheetWidth, 300);

    // Reset is what empties the lists and sizes between loads; without it the next Load would go
    // on appending.
    animation.Reset();
    EXPECT_TRUE(animation.m_frameTimes.empty());
    EXPECT_EQ(animation.m_frameCount, 0);
    EXPECT_EQ(animation.m_cellWidth, 0);
}

// A file called just ".frm" is in the tree, so an empty name must be refused for itself and not
// because nothing is found.
TEST_P(FrameListRoads, AnEmptyNameLoadsNothing) {
    TestSupport::ResourceTree tree(GetParam());
    tree.Put("Texture\\Animation\\.frm", FrameListBytes("a.png", 100, 100, 100, 100, {{10, 1}}));
    tree.Finish();
    Objects::StopMotionAnimation animation;
    EXPECT_EQ(animation.Load(""), 0);
    // No sheet picture is in this tree, so a 0 could come from that alone. The empty times show
    // that the list was not read, since a parsed list with a missing picture keeps its times.
    EXPECT_TRUE(animation.m_frameTimes.empty());
}

INSTANTIATE_TEST_SUITE_P(LooseAndPacked, FrameListRoads, testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? std::string("Loose") : "Packed"; });

TEST(FrameListImage, TheSheetNameIsTheStoredBytesCutAtTheFirstZero) {
    TestSupport::ResourceTree tree(0);
    // The explicit length keeps all five bytes; built from the literal alone, the string would end
    // after "ab". The parser has to step over all five to reach the sizes, yet give back just the
    // two before the zero.
    const std::string name("ab\0cd", 5);
    tree.Put("Texture\\Animation\\z.frm", FrameListBytes(name, 100, 100, 100, 100, {{10, 1}}));
    tree.Finish();
    IO::FileLoader file;
    ASSERT_EQ(file.Open(tree.Files().GetPath(IO::FileManager::Texture) + "Animation\\z.frm"), 1);
    Objects::FrameList list;
    ASSERT_TRUE(Objects::ParseFrameList(file, &list));
    EXPECT_EQ(list.image, "ab");
}

}  // namespace
