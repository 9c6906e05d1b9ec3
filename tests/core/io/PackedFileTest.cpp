/*
 * Checks a single archive from Open to Read, on files whose bytes ArchiveBuilder lays out. Open
 * answers 1 when the index could be read and 0 otherwise; Read then copies one entry out by its
 * exact stored name. The first tests use well-formed archives, while the DamagedArchive cases hand
 * Open broken ones and compare its answer, the log and the surviving entries.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/io/PackedFile.h"
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using Bytes = std::vector<unsigned char>;
using TestSupport::ArchiveBuilder;

Bytes AsBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

class PackedFileTest : public ::testing::Test {
protected:
    // Writes to one fixed name, so a test should keep only one such archive open at a time.
    std::string WriteArchive(const ArchiveBuilder& builder) {
        return m_dir.Write("test.zfa", builder.Bytes()).string();
    }
    TestSupport::TempDir m_dir;
};

TEST_F(PackedFileTest, EntriesComeBackAsStored) {
    // The 13 characters split into 8 + 5, while the five-byte entry has no whole word at all, so
    // the tail is checked both after a word and alone.
    const std::string thirteen = "0123456789abc";  // one whole word, then five single bytes
    IO::PackedFile archive;
    ASSERT_EQ(archive.Open(WriteArchive(ArchiveBuilder()
                                            .Add("texture/empty.png", "")
                                            .Add("texture/five.png", "12345")
                                            .Add("texture/thirteen.png", thirteen)
                                            .Add("texture/表/ソ.png", std::string(3000, '\x5C')))),
              1);
    struct Case {
        const char* name;
        std::string data;
    };
    const Case cases[] = {
        {"texture/empty.png", ""},
        {"texture/five.png", "12345"},
        {"texture/thirteen.png", thirteen},
        {"texture/表/ソ.png", std::string(3000, '\x5C')},
    };
    for (const Case& c : cases) {
        // The buffer starts with two stale bytes, so Read must replace the content and not add to
        // it; for the empty entry the result must be empty, not {1, 2}.
        Bytes data{1, 2};
        ASSERT_TRUE(archive.Read(c.name, data)) << c.name;
        EXPECT_EQ(data, AsBytes(c.data)) << c.name;
    }
}

TEST_F(PackedFileTest, NamesAreExactAndTheFirstOfTwoWins) {
    IO::PackedFile archive;
    ASSERT_EQ(archive.Open(WriteArchive(ArchiveBuilder()
                                            .Add("sound/a.ogg", "first entry")
                                            .Add("sound/a.ogg", "second entry")
                                            .Add(std::string("sound/b.ogg\0junk", 16), "cut at zero"))),
              1);
    Bytes data;
    ASSERT_TRUE(archive.Read("sound/a.ogg", data));
    EXPECT_EQ(data, AsBytes("first entry"));
    // The stored name has 16 bytes: 11 for sound/b.ogg, a zero byte and "junk". Only what stands
    // before the zero counts as the name.
    ASSERT_TRUE(archive.Read("sound/b.ogg", data));
    EXPECT_EQ(data, AsBytes("cut at zero"));

    data = {7};
    EXPECT_FALSE(archive.Read("Sound/a.ogg", data));  // stored names are compared byte for byte
    EXPECT_FALSE(archive.Read("sound/c.ogg", data));
    EXPECT_EQ(data, Bytes{7});
}

TEST_F(PackedFileTest, MissingFileOrClosedArchiveGivesNothing) {
    IO::PackedFile archive;
    EXPECT_EQ(archive.Open(m_dir.Folder() + "none.zfa"), 0);
    // The same object opens a good archive right after a failed Open, so a failure must leave it
    // usable.
    ASSERT_EQ(archive.Open(WriteArchive(ArchiveBuilder().Add("a/b", "data of b"))), 1);
    archive.Close();
    Bytes data;
    EXPECT_FALSE(archive.Read("a/b", data));
}

struct DamageCase {
    const char* what;
    // A function, so the archive is built when its test runs and not when the case table is set
    // up.
    std::function<std::string()> bytes;
    int opens;                          // what Open answers
    std::vector<std::string> readable;  // entries still found
    const char* logged;                 // part of the log line
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.what;
}

class DamagedArchive : public ::testing::TestWithParam<DamageCase> {};

// The index must have as many entries as the case lists, and each listed one must be readable, so
// a damaged entry left in the index shows as one too many.
TEST_P(DamagedArchive, IsReportedAndNeverReadPastItsData) {
    const DamageCase& c = GetParam();
    TestSupport::TempDir dir;
    const std::string path = dir.Write("bad.zfa", c.bytes()).string();
    TestSupport::LogCapture log;
    IO::PackedFile archive;
    EXPECT_EQ(archive.Open(path), c.opens);
    EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "no log line" : log.Lines().front());
    EXPECT_EQ(archive.Index().size(), c.readable.size());
    for (const std::string& name : c.readable) {
        Bytes data;
        EXPECT_TRUE(archive.Read(name, data)) << name;
    }
}

const std::string kGood = "good entry data";

// The cases down to SecondEntryCutShort break the index: Open answers 0 and keeps nothing, not
// even entries that stand before the break. The last three leave the index readable but put one
// entry's data outside the file; Open answers 1 and drops that entry alone. SizeAllOnesNearTheEnd
// shows why the end must be worked out in more than 32 bits: offset 60 plus 0xFFFFFFFF would wrap
// round to 59 and seem to lie near the start.
INSTANTIATE_TEST_SUITE_P(
    Archives, DamagedArchive,
    ::testing::Values(
        DamageCase{"ShorterThanTheIndexSize", [] { return std::string("\x01\x00", 2); }, 0, {}, "too short"},
        DamageCase{"IndexSizePastTheEnd",
                   [] { return ArchiveBuilder().Add("a/b", kGood).IndexSizeOverride(4096).Bytes(); },
                   0,
                   {},
                   "runs past the end of the file"},
        DamageCase{"IndexSizeAllOnes",
                   [] { return ArchiveBuilder().Add("a/b", kGood).IndexSizeOverride(0xFFFFFFFF).Bytes(); },
                   0,
                   {},
                   "runs past the end of the file"},
        DamageCase{"EmptyIndex", [] { return std::string(4, '\0'); }, 0, {}, "entry count"},
        DamageCase{"CountTooLarge",
                   [] { return ArchiveBuilder().Add("a/b", kGood).CountOverride(1000).Bytes(); },
                   0,
                   {},
                   "entry count 1000"},
        DamageCase{"CountAllOnes",
                   [] { return ArchiveBuilder().Add("a/b", kGood).CountOverride(0xFFFFFFFF).Bytes(); },
                   0,
                   {},
                   "entry count"},
        DamageCase{"CountOneTooMany",
                   [] {
                       // Room for a second entry's fixed fields, but not for them all.
                       return ArchiveBuilder().Add("a/b", kGood).Add("a/c", kGood).CountOverride(3).Bytes();
                   },
                   0,
                   {},
                   "entry count 3"},
        DamageCase{"NameRunsPastTheIndex",
                   [] { return ArchiveBuilder().Add("a/long-name.png", kGood).TruncateIndex(12).Bytes(); },
                   0,
                   {},
                   "entry count"},
        DamageCase{"SecondEntryCutShort",
                   [] {
                       // The count still fits the bytes, the second entry's fields do not.
                       return ArchiveBuilder()
                           .Add("a/b", kGood)
                           .Add("a/abcdefghijklmnopqrstuvwxyz", kGood)
                           .TruncateIndex(4 + 19 + 20)
                           .Bytes();
                   },
                   0,
                   {},
                   "entry 1 runs past the end of the index"},
        DamageCase{"SizePastTheEnd",
                   [] { return ArchiveBuilder().Add("a/b", kGood).Add("a/big", kGood, 1u << 30).Bytes(); },
                   1,
                   {"a/b"},
                   "a/big runs past the end of the file"},
        DamageCase{
            "SizeAllOnesNearTheEnd",
            [] { return ArchiveBuilder().Add("a/b", kGood).Add("a/wrap", "x", 0xFFFFFFFF, 60).Bytes(); },
            1,
            {"a/b"},
            "a/wrap runs past"},
        DamageCase{
            "OffsetPastTheEnd",
            [] {
                // This offset needs 64 bits: cut to 32 it would be 0 and pass for a position in
                // the file. The bad entry comes first, so dropping it must not stop the one after
                // it.
                return ArchiveBuilder().Add("a/far", kGood, {}, uint64_t{1} << 40).Add("a/b", kGood).Bytes();
            },
            1,
            {"a/b"},
            "a/far runs past"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
