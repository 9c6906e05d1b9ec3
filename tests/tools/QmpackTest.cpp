/*
 * Drives the qmpack program through pack, pack-all, list, unpack and scramble, and checks the
 * results on disk and with the engine's own readers. The fixture lays out a small Resource tree,
 * which its tests pack and compare with what comes back. The tests outside the fixture make their
 * inputs in a folder of their own. Japanese literals are in code page 932, so names meant for the
 * disk pass through Utf8 first, while the engine's loader gets them as they are.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>  // the clock types (<chrono> holds a literal CP932 cannot encode)

#include "engine/core/io/FileLoader.h"
#include "engine/core/io/PackedFileManager.h"
#include "engine/core/io/ScrambleBuffer.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/platform/TextCodec.h"
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Runs the packing tool; its standard output and error land in `output`.
int Qmpack(const std::string& arguments, std::string* output = nullptr) {
    // Shared by all runs in this process and kept apart from the test's tree, so the log is never
    // among the packed files. The shell's > empties it on each run, so `output` holds one run
    // only.
    static TestSupport::TempDir logDir;
    const std::string log = logDir.Folder() + "qmpack.log";
    const std::string command =
        std::string("'") + QUELMAR_TOOLS_DIR + "/qmpack' " + arguments + " > '" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    if (output) *output = TestSupport::ReadFile(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// For a path in the arguments of Qmpack, which go to the shell as they are. A single quote inside
// the path would end the quoting early.
std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

std::string Utf8(const char* cp932) {
    return Platform::TextCodec::Cp932ToUtf8(cp932);
}

class QmpackTree : public ::testing::Test {
protected:
    void SetUp() override {
        Put("Texture/UI/Button.PNG", std::string(5000, 'b'));
        Put(Utf8("Texture/表/ソ.png"), "double-byte name");
        Put("Texture/tiny.png", "tiny");  // shorter than one scrambled word
        // The length is given because the literal holds zero bytes; without it the string would
        // end after "OggS".
        Put("Sound/BGM/dotM20.ogg", std::string("OggS\0\0", 6) + std::string(300, 'm'));
        Put("Object/UI/empty.qmobj", "");
        Put("Movie/op.dat", "never packed");
        Put("Scenario/start.qm", "line one\r\nline two");
    }
    void Put(const std::string& relative, const std::string& bytes) {
        m_dir.Write("Resource/" + relative, bytes);
    }
    fs::path Resource() const { return m_dir.Path() / "Resource"; }

    TestSupport::TempDir m_dir;
};

TEST_F(QmpackTree, PackedAndLooseReadsGiveTheSameBytes) {
    ASSERT_EQ(Qmpack("pack-all " + Quoted(Resource())), 0);
    for (const char* archive : {"texture.zfa", "sound.zfa", "object.zfa", "scenario.zfa"})
        EXPECT_TRUE(fs::exists(Resource() / archive)) << archive;
    EXPECT_FALSE(fs::exists(Resource() / "movie.zfa"));

    IO::PackedFileManager manager;
    manager.Initialize(m_dir.Folder() + "Resource/");
    const std::string resource = m_dir.Folder() + "Resource/";
    // In code page 932 the second byte of both 表 and ソ is 0x5C, the backslash, so code that looks
    // for separators byte by byte would cut these names in the wrong place.
    for (const char* name : {"Texture\\UI\\Button.PNG", "Texture\\表\\ソ.png", "Texture\\tiny.png",
                             "Sound\\BGM\\dotM20.ogg", "Object\\UI\\empty.qmobj", "Scenario\\start.qm"}) {
        std::string loose;
        std::string packed;
        // Pass 0 reads the loose file and pass 1 the packed one. The loader is handed neither the
        // settings nor the manager, so both stay in scope while it works. The empty file has to
        // pass too, with length 0 and a read of 0 bytes.
        for (int pack : {0, 1}) {
            Setting::SettingManager settings;
            settings.System.Pack = pack;
            IO::FileLoader loader;
            ASSERT_EQ(loader.Open(resource + name), 1) << name << " pack " << pack;
            std::string bytes(loader.GetLength(), '\0');
            ASSERT_EQ(loader.Read(bytes.data(), bytes.size()), bytes.size());
            (pack == 0 ? loose : packed) = bytes;
        }
        EXPECT_EQ(packed, loose) << name;
    }
    std::vector<unsigned char> data;
    EXPECT_FALSE(manager.Read(resource + "Movie\\op.dat", data));
}

TEST_F(QmpackTree, RepackingRewritesOnlyArchivesWhoseInputsChangedAndNeverInPlace) {
    ASSERT_EQ(Qmpack("pack-all " + Quoted(Resource())), 0);
    const fs::path texture = Resource() / "texture.zfa";
    const fs::path sound = Resource() / "sound.zfa";
    // Times far in the past: a rewrite, even within the same second, shows as a new time.
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(24);
    // The inputs are now newer than both archives, so a tool that went by that alone would rewrite
    // sound.zfa as well and fail the check below.
    fs::last_write_time(texture, past);
    fs::last_write_time(sound, past);
    const std::string oldTexture = TestSupport::ReadFile(texture);
    // A game that has the archive open while the build runs.
    std::ifstream reader(texture, std::ios::binary);
    // Opened before the repack, the stream stays on the old file even after another one takes over
    // its name; writing in place would change what it reads.
    ASSERT_TRUE(reader);

    Put("Texture/tiny.png", "changed");
    ASSERT_EQ(Qmpack("pack-all " + Quoted(Resource())), 0);
    EXPECT_TRUE(fs::last_write_time(sound) == past);  // unchanged inputs: not written at all
    EXPECT_TRUE(fs::last_write_time(texture) != past);
    EXPECT_TRUE(TestSupport::ReadFile(texture) != oldTexture);
    // The open file is the old archive, whole: the new one came in by a rename.
    const std::string seen((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(seen == oldTexture);
    for (const auto& entry : fs::directory_iterator(Resource()))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

TEST_F(QmpackTree, UnpackGivesTheTreeBackInLowerCase) {
    // Entry names begin with the packed folder's own name, in lower case, which is why texture/
    // heads the paths below.
    ASSERT_EQ(Qmpack("pack " + Quoted(Resource() / "Texture") + " " + Quoted(m_dir.Path() / "t.zfa")), 0);
    std::string listing;
    ASSERT_EQ(Qmpack("list " + Quoted(m_dir.Path() / "t.zfa"), &listing), 0);
    EXPECT_NE(listing.find("texture/ui/button.png"), std::string::npos) << listing;
    EXPECT_NE(listing.find(Utf8("texture/表/ソ.png")), std::string::npos) << listing;

    const fs::path out = m_dir.Path() / "out";
    ASSERT_EQ(Qmpack("unpack " + Quoted(m_dir.Path() / "t.zfa") + " " + Quoted(out)), 0);
    EXPECT_EQ(TestSupport::ReadFile(out / "texture/ui/button.png"), std::string(5000, 'b'));
    EXPECT_EQ(TestSupport::ReadFile(out / Utf8("texture/表/ソ.png")), "double-byte name");
    EXPECT_EQ(TestSupport::ReadFile(out / "texture/tiny.png"), "tiny");
}

// Needs a file system that tells the two names apart. Entry names are in lower case, so both files
// would become layout/menu.qmlay; the tool reports the clash, still exits with 0 and keeps the
// first in sort order.
TEST_F(QmpackTree, NamesThatDifferOnlyInCaseKeepOneEntry) {
    Put("Layout/Menu.qmlay", "upper");
    Put("Layout/menu.qmlay", "lower");
    std::string output;
    ASSERT_EQ(Qmpack("pack " + Quoted(Resource() / "Layout") + " " + Quoted(m_dir.Path() / "l.zfa"), &output),
              0);
    EXPECT_NE(output.find("same entry name"), std::string::npos) << output;
    IO::PackedFile archive;
    ASSERT_EQ(archive.Open(m_dir.Folder() + "l.zfa"), 1);
    ASSERT_EQ(archive.Index().size(), 1u);
    std::vector<unsigned char> data;
    ASSERT_TRUE(archive.Read("layout/menu.qmlay", data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "upper");  // "Menu" sorts before "menu"
}

TEST(Qmpack, ScrambledCopiesRestoreToTheOriginal) {
    TestSupport::TempDir dir;
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<boost_serialization/>\n";
    dir.Write("Preference.xml", xml);
    ASSERT_EQ(
        Qmpack("scramble " + Quoted(dir.Path() / "Preference.xml") + " " + Quoted(dir.Path() / "pf.dat")), 0);
    const std::string scrambled = TestSupport::ReadFile(dir.Path() / "pf.dat");
    EXPECT_EQ(scrambled, TestSupport::Scrambled(xml));
    EXPECT_NE(scrambled, xml);

    // The program's own restore road: copy to T.cpt, restore T.
    fs::copy_file(dir.Path() / "pf.dat", dir.Path() / "T.cpt");
    IO::RestoreScrambledCopy(dir.Folder() + "T");
    EXPECT_EQ(TestSupport::ReadFile(dir.Path() / "T"), xml);
}

TEST(Qmpack, UnpackRefusesNamesThatLeaveTheFolder) {
    TestSupport::TempDir dir;
    dir.Write("evil.zfa", TestSupport::ArchiveBuilder().Add("texture/../../escaped", "x").Bytes());
    std::string output;
    EXPECT_NE(
        Qmpack("unpack " + Quoted(dir.Path() / "evil.zfa") + " " + Quoted(dir.Path() / "a" / "b"), &output),
        0);
    EXPECT_FALSE(fs::exists(dir.Path() / "escaped"));
    EXPECT_NE(output.find("leaves the folder"), std::string::npos) << output;
}

TEST(Qmpack, ReportsBadArguments) {
    TestSupport::TempDir dir;
    std::string output;
    // Exit code 2 stands for a wrong command line, 1 for a command that was understood but failed,
    // here for want of its input.
    EXPECT_EQ(Qmpack("", &output), 2);
    EXPECT_NE(output.find("usage"), std::string::npos);
    EXPECT_EQ(Qmpack("pack " + Quoted(dir.Path() / "none") + " " + Quoted(dir.Path() / "x.zfa"), &output), 1);
    EXPECT_EQ(Qmpack("list " + Quoted(dir.Path() / "none.zfa"), &output), 1);
}

}  // namespace
