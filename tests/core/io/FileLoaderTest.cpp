/*
 * Checks that IO::FileLoader gives the same results whether a resource lies loose on disk or
 * inside an archive. The fixture stores each file both ways and takes the Pack value as its
 * parameter, so a test body runs once for each of 0, 1 and 2. A test first calls Put for its
 * files, then Finish, and only then opens paths through a loader. The tests without the fixture
 * cover which of the two stores answers for a given Pack value and what is logged for a negative
 * length.
 */
#include <gtest/gtest.h>

#include "engine/core/io/FileLoader.h"
#include "engine/core/io/LittleEndian.h"
#include "engine/core/io/PackedFileManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/platform/TextCodec.h"
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

std::string U32(uint32_t value) {
    std::string out;
    IO::LittleEndian::AppendU32(out, value);
    return out;
}

// The length counts bytes, not characters: four kana of three UTF-8 bytes each give a length field
// of 12. No terminator is added.
std::string LengthPrefixed(const std::string& utf8) {
    return U32(static_cast<uint32_t>(utf8.size())) + utf8;
}

// The Pack member of the System record, in a setting manager of its own.
class PackSetting {
public:
    // The value is never handed to a loader or archive manager; it counts because this object is
    // alive, so it must outlive the Open calls it is meant to govern.
    explicit PackSetting(int pack) { m_settings.System.Pack = pack; }

private:
    Setting::SettingManager m_settings;
};

// Loose under Resource/ and packed in object.zfa, the same bytes both ways.
class FileLoaderTest : public ::testing::TestWithParam<int> {
protected:
    // Takes the name in code page 932, like the literals in these tests. Call it before Finish: a
    // later entry would exist loose but be missing from the written archive.
    void Put(const std::string& relative, const std::string& bytes) {
        m_dir.Write("Resource/" + Platform::TextCodec::Cp932ToUtf8(relative), bytes);  // the disk names UTF-8
        m_archive.Add(IO::ArchiveEntryName(relative), bytes);
    }
    // The archive has to be on disk before Initialize is given the folder.
    void Finish() {
        m_dir.Write("Resource/object.zfa", m_archive.Bytes());
        m_manager.Initialize(m_dir.Folder() + "Resource/");
    }
    std::string Path(const std::string& relative) const { return m_dir.Folder() + "Resource/" + relative; }

    TestSupport::TempDir m_dir;
    TestSupport::ArchiveBuilder m_archive;
    IO::PackedFileManager m_manager;
    PackSetting m_pack{GetParam()};
};

TEST_P(FileLoaderTest, ReadsStringsByTheirLengthField) {
    struct Case {
        const char* what;
        std::string bytes;
        int result;
        std::string text;  // "old" when the text must stay as it was
    };
    // 0x7FFFFFFF is positive even as a signed value, so unlike -5 it can fail only for want of
    // bytes: just 3 follow it. Strings with a zero byte inside pass an explicit count, because
    // construction from a bare literal would stop at the zero.
    const Case cases[] = {
        {"plain", LengthPrefixed("abc"), 1, "abc"},
        {"UTF-8 becomes code page 932", LengthPrefixed("\xE3\x83\xA1\xE3\x82\xA4\xE3\x83\xAA\xE3\x82\xAA"), 1,
         "メイリオ"},
        {"trail byte 0x5C", LengthPrefixed("\xE8\xA1\xA8\xE3\x82\xBD"), 1, "表ソ"},
        {"outside the code page", LengthPrefixed("a\xF0\x9F\x98\x80"), 1, "a?"},
        {"zero byte inside", LengthPrefixed(std::string("ab\0cd", 5)), 1, "ab"},
        {"zero length keeps the text", U32(0), 1, "old"},
        {"negative length is damage", U32(static_cast<uint32_t>(-5)), 0, "old"},
        {"ends inside the length", std::string("\x03\x00", 2), 0, "old"},
        {"ends inside the text", U32(10) + "abc", 0, "old"},
        {"length far past the end", U32(0x7FFFFFFF) + "abc", 0, "old"},
        {"empty file", "", 0, "old"},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        Put("Object/s" + std::to_string(i) + ".qmobj", cases[i].bytes);
    Finish();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        IO::FileLoader loader;
        ASSERT_EQ(loader.Open(Path("Object/s" + std::to_string(i) + ".qmobj")), 1) << c.what;
        // The seed tells an untouched string from a cleared one: a zero length succeeds and still
        // leaves "old", as does every failure.
        std::string text = "old";
        EXPECT_EQ(loader.ReadString(text), c.result) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
    }
}

TEST_P(FileLoaderTest, ReadsPairsAndRawFields) {
    // Two pairs of 8 bytes plus 2 spare bytes make 18, so a third pair cannot be completed.
    Put("Object/pair.qmobj", std::string("\x0A\0\0\0\x14\0\0\0\xFF\xFF\xFF\xFF\xFE\xFF\xFF\xFF\x01\x02", 18));
    Finish();
    IO::FileLoader loader;
    ASSERT_EQ(loader.Open(Path("Object/pair.qmobj")), 1);
    EXPECT_EQ(loader.GetLength(), 18u);
    int first = 0;
    int second = 0;
    ASSERT_EQ(loader.ReadIntPair(first, second), 1);
    EXPECT_EQ(first, 10);
    EXPECT_EQ(second, 20);
    ASSERT_EQ(loader.ReadIntPair(first, second), 1);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(second, -2);
    EXPECT_EQ(loader.ReadIntPair(first, second), 0);  // two bytes left
    EXPECT_EQ(first, -1);
    EXPECT_EQ(second, -2);
    // Going to 16, just past both pairs, makes the next check independent of where the failed pair
    // read left the position.
    ASSERT_TRUE(loader.Seek(16));
    unsigned char raw[4] = {};
    // A raw read that runs into the end delivers what is left and returns that count, while
    // ReadIntPair fails as a whole.
    EXPECT_EQ(loader.Read(raw, 4), 2u);
    EXPECT_EQ(raw[0], 1);
    EXPECT_EQ(raw[1], 2);
}

TEST_P(FileLoaderTest, FindsNamesInAnyAsciiCase) {
    Put("Object/UI/Menu表.qmobj", LengthPrefixed("menu"));
    Finish();
    IO::FileLoader loader;
    // The second byte of 表 in code page 932 is 0x5C, the same as a backslash, so separators cannot
    // be converted byte by byte without breaking this name.
    ASSERT_EQ(loader.Open(Path("object\\ui\\MENU表.QMOBJ")), 1);
    std::string text;
    ASSERT_EQ(loader.ReadString(text), 1);
    EXPECT_EQ(text, "menu");
    // The loader still has the menu file open here; after the failed opens it must not report that
    // file as open.
    EXPECT_EQ(loader.Open(Path("Object\\UI\\none.qmobj")), 0);
    EXPECT_EQ(loader.Open(""), 0);
    EXPECT_FALSE(loader.IsOpen());
}

TEST_P(FileLoaderTest, ReadsWholeResources) {
    const std::string image = std::string("\x89PNG\r\n\x1A\n", 8) + std::string(1000, '\x5C');
    Put("Object/表.png", image);
    Put("Object/empty.png", "");
    Finish();
    // Starting with one element shows that ReadAll replaces the contents instead of appending to
    // them.
    std::vector<unsigned char> data{1};
    ASSERT_TRUE(IO::FileLoader::ReadAll(Path("Object/表.PNG"), data));
    EXPECT_EQ(std::string(data.begin(), data.end()), image);
    ASSERT_TRUE(IO::FileLoader::ReadAll(Path("Object/empty.png"), data));
    EXPECT_TRUE(data.empty());
    // A missing file returns false and keeps the caller's data, whereas the empty file above
    // counts as success and clears it.
    data = {7};
    EXPECT_FALSE(IO::FileLoader::ReadAll(Path("Object/none.png"), data));
    EXPECT_EQ(data, std::vector<unsigned char>{7});
}

INSTANTIATE_TEST_SUITE_P(LooseAndPacked, FileLoaderTest, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "Pack" + std::to_string(info.param); });

// The layout file exists only loose and the object entry only in the archive, so each Open result
// shows which store was asked.
TEST(FileLoaderPack, ArchivesOnlyWhenPackIsOn) {
    TestSupport::TempDir dir;
    dir.Write("Resource/Layout/menu.qmlay", "loose");  // no layout.zfa
    dir.Write("Resource/object.zfa", TestSupport::ArchiveBuilder().Add("object/a", "packed").Bytes());
    IO::FileLoader loader;
    {
        PackSetting pack(1);
        IO::PackedFileManager manager;
        manager.Initialize(dir.Folder() + "Resource/");
        // The loose file is there, but with Pack on only the archive counts.
        EXPECT_EQ(loader.Open(dir.Folder() + "Resource/Layout/menu.qmlay"), 0);
        EXPECT_EQ(loader.Open(dir.Folder() + "Resource/Object/a"), 1);
    }
    {
        // The archive is still on disk, but the manager died with the block above, so the same
        // path that opened there now fails.
        PackSetting pack(1);  // no archive manager at all
        EXPECT_EQ(loader.Open(dir.Folder() + "Resource/Object/a"), 0);
    }
    {
        PackSetting pack(0);
        EXPECT_EQ(loader.Open(dir.Folder() + "Resource/Layout/menu.qmlay"), 1);
        EXPECT_EQ(loader.Open(dir.Folder() + "Resource/Object/a"), 0);
    }
}

// 0xFFFFFFF0 read as a signed 32-bit number is -16. The capture starts after Open, so the logged
// number has to come from ReadString.
TEST(FileLoaderPack, NegativeLengthIsLogged) {
    TestSupport::TempDir dir;
    const std::string path = dir.Write("bad.qmobj", U32(0xFFFFFFF0)).string();
    IO::FileLoader loader;
    ASSERT_EQ(loader.Open(path), 1);
    TestSupport::LogCapture log;
    std::string text;
    EXPECT_EQ(loader.ReadString(text), 0);
    EXPECT_TRUE(log.Contains("-16"));
}

}  // namespace
