#include <gtest/gtest.h>

#include "engine/core/io/PackedFileManager.h"
#include "engine/core/io/StdioFileMediator.h"
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/TempDir.h"

namespace {

using Lines = std::vector<std::string>;

struct LineCase {
    const char* what;
    std::string content;
    Lines lines;
};

const LineCase kLineCases[] = {
    {"last line without a break", "abc\r\nX", {"abc", "X"}},
    {"empty lines", "\n\n", {"", ""}},
    {"only a line break", "\r\n", {""}},
    {"every line ended", "a\nb\n", {"a", "b"}},
    {"empty file", "", {}},
    {"single byte", "x", {"x"}},
    {"carriage returns before the break", "a\r\r\nb", {"a", "b"}},
    {"zero byte cuts the line", std::string("a\0b\nc", 5), {"a", "c"}},
    {"double-byte text", "表示\r\nソ\r\n", {"表示", "ソ"}},
    {"line longer than a read chunk", std::string(40000, 'q') + "\nend", {std::string(40000, 'q'), "end"}},
};

// The same lines, and the same positions after each, from the loose file and from the archive.
class ScriptLines : public ::testing::TestWithParam<int> {};

TEST_P(ScriptLines, BothReadersGiveTheSameLines) {
    const int mode = GetParam();
    TestSupport::TempDir dir;
    TestSupport::ArchiveBuilder archive;
    for (size_t i = 0; i < std::size(kLineCases); ++i) {
        const std::string name = "Scenario/s" + std::to_string(i) + ".qm";
        dir.Write("Resource/" + name, kLineCases[i].content);
        archive.Add(IO::ArchiveEntryName(name), kLineCases[i].content);
    }
    dir.Write("Resource/scenario.zfa", archive.Bytes());
    IO::PackedFileManager manager;
    manager.Initialize(dir.Folder() + "Resource/");

    for (size_t i = 0; i < std::size(kLineCases); ++i) {
        const LineCase& c = kLineCases[i];
        IO::StdioFileMediator mediator;
        ASSERT_EQ(mediator.Open(mode, dir.Folder() + "Resource/Scenario\\S" + std::to_string(i) + ".QM",
                                IO::StdioFile::kTextShareDenyNone),
                  1)
            << c.what;
        Lines lines;
        std::vector<uint64_t> positions;
        std::string line = "unchanged";
        while (mediator.GetFile()->ReadString(line)) {
            lines.push_back(line);
            positions.push_back(mediator.GetPosition());
        }
        EXPECT_EQ(line, c.lines.empty() ? "unchanged" : c.lines.back()) << c.what;
        EXPECT_EQ(lines, c.lines) << c.what;
        if (!positions.empty()) {
            EXPECT_EQ(positions.back(), c.content.size()) << c.what;
        }
        // Seeking back to a recorded position reads on from there.
        if (positions.size() >= 2) {
            ASSERT_TRUE(mediator.GetFile()->Seek(positions[0]));
            ASSERT_TRUE(mediator.GetFile()->ReadString(line));
            EXPECT_EQ(line, c.lines[1]) << c.what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, ScriptLines, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "Disk" : "Archive"; });

TEST(StdioFileMediator, ModesAndClosing) {
    TestSupport::TempDir dir;
    dir.Write("Resource/Scenario/a.qm", "one\ntwo\n");
    IO::StdioFileMediator mediator;
    EXPECT_EQ(mediator.GetMode(), IO::StdioFileMediator::None);
    EXPECT_EQ(mediator.GetPosition(), 0u);
    EXPECT_EQ(mediator.GetFile(), nullptr);

    ASSERT_EQ(mediator.Open(1, dir.Folder() + "Resource/Scenario/a.qm", IO::StdioFile::kShareDenyNone), 1);
    EXPECT_EQ(mediator.GetMode(), IO::StdioFileMediator::Disk);
    EXPECT_NE(mediator.GetDiskFile(), nullptr);
    std::string line;
    ASSERT_TRUE(mediator.GetFile()->ReadString(line));
    EXPECT_EQ(mediator.GetPosition(), 4u);

    // Mode 2 without archives finds nothing, and the disk file is gone.
    EXPECT_EQ(mediator.Open(2, dir.Folder() + "Resource/Scenario/a.qm", 0), 0);
    EXPECT_EQ(mediator.GetDiskFile(), nullptr);
    EXPECT_EQ(mediator.GetMode(), IO::StdioFileMediator::Archive);

    EXPECT_EQ(mediator.Open(1, dir.Folder() + "Resource/Scenario/missing.qm", 0), 0);
    mediator.Close();
    EXPECT_EQ(mediator.GetMode(), IO::StdioFileMediator::None);
    EXPECT_EQ(mediator.GetFile(), nullptr);
}

}  // namespace
