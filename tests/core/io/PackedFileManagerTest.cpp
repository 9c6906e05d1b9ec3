/*
 * Checks archive lookup against .zfa files built in a temporary folder. The fixture writes two
 * good archives, one that cannot be opened and two loose files, then initializes one manager that
 * the tests ask for entries in mixed case and with either separator. A path is used twice: its
 * first folder picks the archive, and the whole relative path, lower-cased and with forward
 * slashes, names the entry inside. Tests that need other folders start their own managers.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/io/PackedFileManager.h"
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using Bytes = std::vector<unsigned char>;
using TestSupport::ArchiveBuilder;

std::string Text(const Bytes& data) {
    return std::string(data.begin(), data.end());
}

class PackedFileManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir.Write("Resource/texture.zfa", ArchiveBuilder()
                                                .Add("texture/ui/button.png", "button")
                                                .Add("texture/表/ソ.png", "double-byte")
                                                .Add("texture/アa.png", "trail byte A")
                                                .Add("texture/top.png", "top")
                                                .Bytes());
        // The extension is in capitals here, so the sound cases also show that .ZFA is picked up
        // like .zfa.
        m_dir.Write("Resource/Sound.ZFA", ArchiveBuilder().Add("sound/bgm/dotm20.ogg", "music").Bytes());
        // Four 0xFF bytes make no archive. The file still gets a key, so HasArchive finds it while
        // Read gives nothing.
        m_dir.Write("Resource/broken.zfa", "\xFF\xFF\xFF\xFF");
        m_dir.Write("Resource/readme.txt", "not an archive");
        m_dir.Write("Resource/a.png", "loose at the top");
        m_resource = m_dir.Folder() + "Resource/";
        m_manager.Initialize(m_resource);
    }

    // Turns a failed Read into a marker text that no entry holds, so a miss cannot be mistaken for
    // an empty entry.
    std::string ReadText(const std::string& path) {
        Bytes data;
        return m_manager.Read(path, data) ? Text(data) : "<none>";
    }

    // Declared before m_manager and so destroyed after it: the manager is gone by the time the
    // folder is.
    TestSupport::TempDir m_dir;
    std::string m_resource;
    IO::PackedFileManager m_manager;
};

TEST_F(PackedFileManagerTest, FindsEntriesByFullOrRelativePathInAnyCase) {
    struct Case {
        std::string path;
        const char* expected;
    };
    const Case cases[] = {
        {m_resource + "Texture\\UI\\Button.PNG", "button"},
        {m_resource + "Texture/UI/Button.PNG", "button"},
        {m_resource + "\\Texture\\ui\\button.png", "button"},
        {"Texture\\UI\\Button.PNG", "button"},
        {"texture/ui/button.png", "button"},
        {m_resource + "Sound\\BGM\\dotM20.ogg", "music"},
        // 表 and ソ end in 0x5C: not separators, and kept whole.
        {m_resource + "Texture\\表\\ソ.PNG", "double-byte"},
        // ア is 0x83 0x41: its trail byte 'A' is not lower-cased, the single-byte 'A' is.
        {"Texture\\アA.png", "trail byte A"},
        // Directly in Resource: no archive folder.
        {m_resource + "a.png", "<none>"},
        {"top.png", "<none>"},
        {m_resource + "Texture\\missing.png", "<none>"},
        {m_resource + "Movie\\op.dat", "<none>"},
        {"broken\\x", "<none>"},
        {"", "<none>"},
        // Outside the resource folder the path is not trimmed into one.
        {"/elsewhere/Texture/UI/Button.PNG", "<none>"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadText(c.path), c.expected) << c.path;
}

TEST_F(PackedFileManagerTest, ArchiveKeysAreLowerCaseNamesWithoutExtension) {
    EXPECT_TRUE(m_manager.HasArchive("Texture\\UI\\a.png"));
    EXPECT_TRUE(m_manager.HasArchive("SOUND\\BGM\\x.ogg"));
    EXPECT_TRUE(m_manager.HasArchive("broken\\x"));  // kept although it failed to open
    EXPECT_FALSE(m_manager.HasArchive("readme\\x"));
    // Without a separator there is no folder part to look up, and a leading separator leaves that
    // part empty, although Read accepts one right after the resource folder.
    EXPECT_FALSE(m_manager.HasArchive("Texture"));
    EXPECT_FALSE(m_manager.HasArchive("\\Texture\\a.png"));
    EXPECT_FALSE(m_manager.HasArchive("Layout\\menu.qmlay"));
}

TEST_F(PackedFileManagerTest, ANotFoundReadLeavesTheBufferAlone) {
    Bytes data{1, 2, 3};
    EXPECT_FALSE(m_manager.Read("Texture\\none.png", data));
    EXPECT_EQ(data, (Bytes{1, 2, 3}));
}

TEST(PackedFileManager, LeavesTheCurrentFolderAlone) {
    TestSupport::TempDir dir;
    dir.Write("Resource/layout.zfa", ArchiveBuilder().Add("layout/menu.qmlay", "menu").Bytes());
    // The current folder belongs to the whole process, so an Initialize that changed it would bend
    // relative paths everywhere else.
    const auto before = std::filesystem::current_path();
    IO::PackedFileManager manager;
    manager.Initialize(dir.Folder() + "Resource/");
    EXPECT_EQ(std::filesystem::current_path(), before);
    Bytes data;
    EXPECT_TRUE(manager.Read("Layout\\menu.qmlay", data));
    EXPECT_EQ(IO::PackedFileManager::instance, &manager);
}

// Capitals sort before small letters by byte value ('S' is 0x53, 's' is 0x73), so Sound.zfa takes
// the key and sound.ZFA is passed over and named in the log. The two files can stand side by side
// only where file names are case-sensitive.
TEST(PackedFileManager, OfTwoNamesThatDifferInCaseTheFirstInNameOrderWins) {
    TestSupport::TempDir dir;
    dir.Write("Resource/Sound.zfa", ArchiveBuilder().Add("sound/a.ogg", "upper").Bytes());
    dir.Write("Resource/sound.ZFA", ArchiveBuilder().Add("sound/a.ogg", "lower").Bytes());
    TestSupport::LogCapture log;
    IO::PackedFileManager manager;
    manager.Initialize(dir.Folder() + "Resource/");
    Bytes data;
    ASSERT_TRUE(manager.Read("Sound\\a.ogg", data));
    EXPECT_EQ(Text(data), "upper");
    EXPECT_TRUE(log.Contains("sound.ZFA"));
}

TEST(PackedFileManager, InitializeAgainReplacesTheArchives) {
    TestSupport::TempDir first;
    TestSupport::TempDir second;
    first.Write("Resource/object.zfa", ArchiveBuilder().Add("object/ui/a.qmobj", "a").Bytes());
    second.Write("Resource/layout.zfa", ArchiveBuilder().Add("layout/b.qmlay", "b").Bytes());
    IO::PackedFileManager manager;
    manager.Initialize(first.Folder() + "Resource/");
    manager.Initialize(second.Folder() + "Resource/");
    EXPECT_FALSE(manager.HasArchive("Object\\ui\\a.qmobj"));
    EXPECT_TRUE(manager.HasArchive("Layout\\b.qmlay"));
}

TEST(ArchiveEntryName, LowerCasesSingleByteLettersAndTurnsSeparators) {
    EXPECT_EQ(IO::ArchiveEntryName("Texture\\UI\\Button.PNG"), "texture/ui/button.png");
    EXPECT_EQ(IO::ArchiveEntryName("Texture\\表\\ソ.PNG"), "texture/表/ソ.png");
    // Ａ (0x82 0x60) and ア (0x83 0x41) are whole characters; only the single-byte Z changes.
    EXPECT_EQ(IO::ArchiveEntryName("ＡアZ"), "Ａアz");
    EXPECT_EQ(IO::ArchiveEntryName("Sound/SE/X.ogg"), "sound/se/x.ogg");
}

}  // namespace
