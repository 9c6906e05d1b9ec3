/*
 * Exercises file access on real temporary folders: path conversion, lookup regardless of ASCII
 * case, temporary files, whole-file operations, update handles and sequential reading. The
 * engine's paths are CP932 with backslashes, while those on disk are UTF-8 with slashes, so names
 * cross between the two encodings. Environment variables and the umask are shared by the process;
 * the tests change them for a limited scope. Failures are expected as empty strings, false or
 * empty handles, not as exceptions.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <thread>

#include "engine/platform/FileSystem.h"
#include "engine/platform/InputFile.h"
#include "engine/platform/TextCodec.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

namespace FS = Platform::FileSystem;
namespace fs = std::filesystem;

namespace {

TEST(NativePath, BackslashesOutsideDoubleByteCharactersOnly) {
    struct Case {
        const char* engine;
        const char* native;
    };
    const Case cases[] = {
        {"Texture\\UI\\a.png", "Texture/UI/a.png"},
        {"/base/Resource/Sound\\BGM\\x.ogg", "/base/Resource/Sound/BGM/x.ogg"},
        // 表 is 0x95 0x5C and ソ 0x83 0x5C: the trail byte is no separator.
        {"表\\ソ", "\xE8\xA1\xA8/\xE3\x82\xBD"},
        {"ソ", "\xE3\x82\xBD"},
    };
    for (const Case& c : cases) EXPECT_EQ(FS::NativePath(c.engine), c.native) << c.native;
    // The way back restores the CP932 bytes but leaves the slash a slash.
    EXPECT_EQ(FS::EnginePath("\xE8\xA1\xA8/x"), "表/x");
}

TEST(Folders, EveryFolderEndsWithASlash) {
    {
        TestSupport::ScopedEnvironment data("XDG_DATA_HOME", "/data/home");
        EXPECT_EQ(FS::ApplicationDataFolder(), "/data/home/");
    }
    {
        // A relative XDG_DATA_HOME counts as absent, and the folder is built from HOME instead.
        TestSupport::ScopedEnvironment data("XDG_DATA_HOME", "relative/is/ignored");
        TestSupport::ScopedEnvironment home("HOME", "/home/player");
        EXPECT_EQ(FS::ApplicationDataFolder(), "/home/player/.local/share/");
    }
    {
        TestSupport::ScopedEnvironment data("XDG_DATA_HOME", std::nullopt);
        // HOME already ends in a slash here, and the result must not hold two in a row.
        TestSupport::ScopedEnvironment home("HOME", "/home/player/");
        EXPECT_EQ(FS::ApplicationDataFolder(), "/home/player/.local/share/");
    }
    {
        // An empty TMPDIR is treated like a missing one and gives /tmp/, not a bare slash.
        TestSupport::ScopedEnvironment tmp("TMPDIR", "");
        EXPECT_EQ(FS::TemporaryFolder(), "/tmp/");
    }
}

TEST(ResolveLoose, FindsNamesThatDifferInAsciiCase) {
    TestSupport::TempDir dir;
    const std::string root = dir.Folder();
    // The literal is CP932 but names on disk are UTF-8, so it is converted before it becomes a
    // folder name.
    const std::string japanese = Platform::TextCodec::Cp932ToUtf8("表ソ");
    dir.Write("Texture/UI/Button.png", "b");
    dir.Write("Texture/" + japanese + "/Face.PNG", "f");

    struct Case {
        std::string asked;
        std::string found;  // empty: nothing matches
    };
    // A match returns the spelling found on disk, not the one asked for. The last three cases fail
    // at different points: a misspelt file, a file used as if it were a folder, and a missing
    // folder in the middle.
    const Case cases[] = {
        {"Texture/UI/Button.png", "Texture/UI/Button.png"},
        {"texture/ui/button.PNG", "Texture/UI/Button.png"},
        {"TEXTURE/Ui/BUTTON.png", "Texture/UI/Button.png"},
        {"texture/" + japanese + "/face.png", "Texture/" + japanese + "/Face.PNG"},
        {"Texture/UI/Buton.png", ""},
        {"Texture/UI/Button.png/x", ""},
        {"Texture/missing/Button.png", ""},
    };
    for (const Case& c : cases) {
        const std::string resolved = FS::ResolveLoose(root + c.asked);
        EXPECT_EQ(resolved, c.found.empty() ? std::string() : root + c.found) << c.asked;
    }
}

TEST(ResolveLoose, SeesFilesAddedAfterAListingWasCached) {
    TestSupport::TempDir dir;
    dir.Write("Sound/a.ogg", "a");
    EXPECT_EQ(FS::ResolveLoose(dir.Folder() + "sound/A.OGG"), dir.Folder() + "Sound/a.ogg");
    // This miss matters as much as the hit above: it makes sure the folder was looked at before
    // b.ogg existed, so a stale listing would make the last lookup fail.
    EXPECT_EQ(FS::ResolveLoose(dir.Folder() + "sound/B.OGG"), "");
    // The folder's time stamp may have a coarse grain; wait for it to move.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    dir.Write("Sound/b.ogg", "b");
    EXPECT_EQ(FS::ResolveLoose(dir.Folder() + "sound/B.OGG"), dir.Folder() + "Sound/b.ogg");
}

TEST(TemporaryFiles, OwnerOnlyWithTheQmePrefix) {
    TestSupport::TempDir dir;
    const std::string first = FS::CreateTemporaryFile(dir.Folder(), ".tmp");
    const std::string second = FS::CreateTemporaryFile(dir.Folder(), ".tmp");
    ASSERT_FALSE(first.empty());
    ASSERT_NE(first, second);
    const fs::path path(first);
    EXPECT_EQ(path.parent_path(), dir.Path());
    EXPECT_EQ(path.filename().string().rfind("Qme", 0), 0u);
    EXPECT_EQ(path.extension(), ".tmp");
    // The file already exists on disk, empty, when its name is returned; that keeps a later call
    // from choosing the same name.
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // A missing folder is reported by an empty name and is not created on the way.
    EXPECT_EQ(FS::CreateTemporaryFile(dir.Folder() + "missing/"), "");
}

TEST(TemporaryFiles, PrivateFolderIsFreshAndOwnerOnly) {
    TestSupport::TempDir dir;
    TestSupport::ScopedEnvironment tmp("TMPDIR", dir.Path().string());
    const std::string first = FS::CreatePrivateTemporaryFolder();
    const std::string second = FS::CreatePrivateTemporaryFolder();
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(first.back(), '/');
    // The path ends in a slash, so the first parent_path merely strips it: "/t/x/" becomes "/t/x",
    // and the second step gives "/t".
    EXPECT_EQ(fs::path(first).parent_path().parent_path(), dir.Path());
    EXPECT_EQ(fs::status(first).permissions(), fs::perms::owner_all);
}

TEST(WholeFiles, CopyReadAndWrite) {
    TestSupport::TempDir dir;
    // The explicit length of 3 keeps the zero byte, which would end a plain C string after "x";
    // the copy has to carry it over.
    const std::string from = dir.Write("a.bin", std::string("x\0y", 3)).string();
    const std::string to = dir.Folder() + "b.bin";
    EXPECT_TRUE(FS::CopyFile(from, to, false));
    EXPECT_EQ(TestSupport::ReadFile(to), std::string("x\0y", 3));
    dir.Write("b.bin", "old");
    EXPECT_FALSE(FS::CopyFile(from, to, false));  // refuses to replace
    EXPECT_EQ(TestSupport::ReadFile(to), "old");
    EXPECT_TRUE(FS::CopyFile(from, to, true));
    EXPECT_EQ(TestSupport::ReadFile(to), std::string("x\0y", 3));
    EXPECT_FALSE(FS::CopyFile(dir.Folder() + "missing", to, true));

    // The 9 is a marker: a failed read must leave the caller's data alone, and a successful one
    // must replace it rather than append.
    std::vector<unsigned char> data{9};
    EXPECT_FALSE(FS::ReadWholeFile(dir.Folder() + "missing", data));
    EXPECT_EQ(data, std::vector<unsigned char>{9});
    EXPECT_TRUE(FS::ReadWholeFile(from, data));
    EXPECT_EQ(data, (std::vector<unsigned char>{'x', 0, 'y'}));
    EXPECT_TRUE(FS::RemoveFile(from));
    EXPECT_FALSE(FS::FileExists(from));
}

TEST(OpenForUpdate, KeepsAnExistingFileAndCreatesAMissingOneOwnerOnly) {
    TestSupport::TempDir dir;
    const std::string existing = dir.Write("old.bin", "abcd").string();
    {
        FS::StdioFile file = FS::OpenForUpdate(existing);
        ASSERT_TRUE(file);
        char start[2] = {};
        ASSERT_EQ(std::fread(start, 1, 2, file.get()), 2u);  // positioned at the start, not truncated
        EXPECT_EQ(std::string(start, 2), "ab");
        // C requires a positioning call between reading and writing on one update stream, so this
        // seek is needed even apart from moving to the end.
        ASSERT_EQ(std::fseek(file.get(), 0, SEEK_END), 0);
        ASSERT_EQ(std::fwrite("e", 1, 1, file.get()), 1u);
        // Closing also empties the handle, and it writes out buffered data before the contents are
        // checked below.
        EXPECT_TRUE(FS::CloseFile(file));
        EXPECT_FALSE(file);
    }
    EXPECT_EQ(TestSupport::ReadFile(existing), "abcde");

    // A permissive mask must not widen a new file beyond its owner.
    const std::string created = dir.Folder() + "new.bin";
    // The mask applies to the whole process, so the old one is kept and put back straight after
    // the file is made. With 0 nothing is masked out, and the permissions seen are those the code
    // asked for.
    const mode_t mask = ::umask(0);
    {
        // No explicit close here: leaving the block destroys the handle, and the "x" read back
        // below shows that this writes the data out.
        FS::StdioFile file = FS::OpenForUpdate(created);
        ASSERT_TRUE(file);
        ASSERT_EQ(std::fwrite("x", 1, 1, file.get()), 1u);
    }
    ::umask(mask);
    EXPECT_EQ(TestSupport::ReadFile(created), "x");
    EXPECT_EQ(fs::status(created).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // A dangling link is not followed into creating its target; a folder is no file to update.
    const fs::path target = dir.Path() / "target.bin";
    fs::create_symlink(target, dir.Path() / "link.bin");
    EXPECT_FALSE(FS::OpenForUpdate(dir.Folder() + "link.bin"));
    EXPECT_FALSE(fs::exists(target));
    fs::create_directory(dir.Path() / "folder");
    EXPECT_FALSE(FS::OpenForUpdate(dir.Folder() + "folder"));
}

TEST(InputFile, ReadsSequentiallyAndAtOffsets) {
    TestSupport::TempDir dir;
    const std::string path = dir.Write("f.bin", "0123456789").string();
    Platform::InputFile file;
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(file.GetLength(), 10u);
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    // Offset 7 of 10 leaves three bytes, so asking for eight gives 3. The position stays at 4, and
    // the next sequential read therefore returns the remaining six.
    EXPECT_EQ(file.ReadAt(7, buffer, 8), 3u);  // short at the end; the position is untouched
    EXPECT_EQ(std::string(buffer, 3), "789");
    EXPECT_EQ(file.GetPosition(), 4u);
    EXPECT_EQ(file.Read(buffer, 8), 6u);
    EXPECT_EQ(file.Read(buffer, 8), 0u);
    // The object still holds the first file at this point; a failed Open leaves it closed instead
    // of keeping the old one.
    EXPECT_FALSE(file.Open(dir.Folder()));  // a folder is not a file
    EXPECT_FALSE(file.IsOpen());
}

}  // namespace
