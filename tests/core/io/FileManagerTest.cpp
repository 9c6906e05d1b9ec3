/*
 * Checks how IO::FileManager turns the program's path, the settings and the environment into
 * folder paths. The fixed folders are worked out from the path text given to the constructor, so
 * /opt/Game need not exist. The temporary and save folders depend on environment variables, which
 * the tests override for a scope, and asking for the save folder also creates it. Returned paths
 * are engine text ending in a slash, while names on disk are UTF-8, so checks against the disk
 * convert first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/core/io/FileManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/TextCodec.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

namespace {

using IO::FileManager;

// The strings are code page 932 literals; the executable is converted to UTF-8 before use, but the
// expected folder is compared as it stands.
struct KindCase {
    const char* name;
    const char* executable;
    int kind;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// KindCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

class FileManagerKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(FileManagerKinds, GivesTheFolderOfEachKind) {
    const KindCase& c = GetParam();
    FileManager manager(Platform::TextCodec::Cp932ToUtf8(c.executable));  // the system names it in UTF-8
    EXPECT_EQ(manager.GetPath(c.kind), c.expected);
}

// The base is what remains after dropping the file name and one folder: /opt/Game/Bin/game gives
// /opt/Game/, so kind 1 is /opt/Game/Module/ while kind 8 keeps /opt/Game/Bin/. For /game the
// folder is the root, which serves as its own parent. The names become test names, so they must be
// unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Folders, FileManagerKinds,
    ::testing::Values(
        KindCase{"Base", "/opt/Game/Module/game", 0, "/opt/Game/"},
        KindCase{"Module", "/opt/Game/Module/game", 1, "/opt/Game/Module/"},
        KindCase{"Resource", "/opt/Game/Module/game", 2, "/opt/Game/Resource/"},
        KindCase{"Movie", "/opt/Game/Module/game", 3, "/opt/Game/Resource/Movie/"},
        KindCase{"Object", "/opt/Game/Module/game", 4, "/opt/Game/Resource/Object/"},
        KindCase{"Scenario", "/opt/Game/Module/game", 5, "/opt/Game/Resource/Scenario/"},
        KindCase{"Sound", "/opt/Game/Module/game", 6, "/opt/Game/Resource/Sound/"},
        KindCase{"Texture", "/opt/Game/Module/game", 7, "/opt/Game/Resource/Texture/"},
        KindCase{"Executable", "/opt/Game/Module/game", 8, "/opt/Game/Module/"},
        KindCase{"Layout", "/opt/Game/Module/game", 11, "/opt/Game/Resource/Layout/"},
        // The executable's folder need not be called Module: the base is its parent all the same.
        KindCase{"OtherFolderName", "/opt/Game/Bin/game", 1, "/opt/Game/Module/"},
        KindCase{"OtherFolderExecutable", "/opt/Game/Bin/game", 8, "/opt/Game/Bin/"},
        KindCase{"DoubledSlashes", "/opt/Game//Module//game", 2, "/opt/Game/Resource/"},
        // A program one level below the root: the paths stay absolute.
        KindCase{"RootBase", "/Module/game", 0, "/"},
        KindCase{"RootResource", "/Module/game", 2, "/Resource/"},
        KindCase{"RootLayout", "/Module/game", 11, "/Resource/Layout/"},
        KindCase{"RootExecutable", "/Module/game", 8, "/Module/"},
        KindCase{"ProgramInRoot", "/game", 2, "/Resource/"},
        // Folder names with double-byte characters come back as engine text.
        KindCase{"JapaneseFolder", "/opt/ゲーム表/Module/game", 5, "/opt/ゲーム表/Resource/Scenario/"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileManager, UnknownKindsThrow) {
    FileManager manager("/opt/Game/Module/game");
    // 11 is the highest kind in the table above, so 12 probes the first number past it.
    for (int kind : {-1, 12, 100}) EXPECT_THROW(manager.GetPath(kind), std::invalid_argument) << kind;
}

// The constructor sets the static pointer and the destructor clears it, so code that reads it has
// to expect null when no manager is alive.
TEST(FileManager, PublishesItselfWhileItLives) {
    {
        FileManager manager("/opt/Game/Module/game");
        EXPECT_EQ(FileManager::instance, &manager);
    }
    EXPECT_EQ(FileManager::instance, nullptr);
}

TEST(FileManager, FindsTheRunningProgram) {
    FileManager manager;
    const std::filesystem::path exe = Platform::FileSystem::ExecutablePath();
    // The expected base goes up two levels, which a relative path might not have.
    ASSERT_TRUE(exe.is_absolute());
    const std::string folder = Platform::FileSystem::EnginePath(exe.parent_path().string()) + "/";
    EXPECT_EQ(manager.GetPath(FileManager::Executable), folder);
    EXPECT_EQ(manager.GetPath(FileManager::Base),
              Platform::FileSystem::EnginePath(exe.parent_path().parent_path().string()) + "/");
}

// One manager serves all three blocks, so TMPDIR has to be read at each call and not kept from
// construction. Trailing slashes shrink to one, and an unset variable gives /tmp/.
TEST(FileManager, TemporaryFolderFollowsTmpdir) {
    FileManager manager("/opt/Game/Module/game");
    {
        TestSupport::ScopedEnvironment tmp("TMPDIR", "/var/tmp/own");
        EXPECT_EQ(manager.GetPath(FileManager::Temporary), "/var/tmp/own/");
    }
    {
        TestSupport::ScopedEnvironment tmp("TMPDIR", "/var/tmp/own///");
        EXPECT_EQ(manager.GetPath(FileManager::Temporary), "/var/tmp/own/");
    }
    {
        TestSupport::ScopedEnvironment tmp("TMPDIR", std::nullopt);
        EXPECT_EQ(manager.GetPath(FileManager::Temporary), "/tmp/");
    }
}

// The manager is not handed the settings; it picks up the values current at each GetPath call, so
// Use may change them between calls.
class SaveFolder : public ::testing::Test {
protected:
    void Use(const char* company, const char* product, int version, const char* disk) {
        m_settings.System.CompanyName = company;
        m_settings.System.ProductName = product;
        m_settings.System.Version = version;
        m_settings.System.DiskName = disk;
    }

    Setting::SettingManager m_settings;
    TestSupport::TempDir m_dir;
    // Members are initialised in declaration order, so this has to stay below m_dir, whose path it
    // uses.
    TestSupport::ScopedEnvironment m_data{"XDG_DATA_HOME", m_dir.Path().string() + "/data"};
    FileManager m_manager{"/opt/Game/Module/game"};
};

TEST_F(SaveFolder, IsBuiltLevelByLevelAndCreated) {
    Use("Torvane", "フェンナ表", 120, "");

    const std::string path = m_manager.GetPath(FileManager::Save);
    EXPECT_EQ(path,
              Platform::FileSystem::EnginePath(m_dir.Path().string()) + "/data/Torvane/フェンナ表/1.2/");
    // On disk the folder names are UTF-8.
    const std::filesystem::path native =
        m_dir.Path() / "data" / "Torvane" / Platform::TextCodec::Cp932ToUtf8("フェンナ表") / "1.2";
    EXPECT_TRUE(std::filesystem::is_directory(native));

    // A second call finds everything in place and creates nothing new.
    EXPECT_EQ(m_manager.GetPath(FileManager::Save), path);
    // The walk counts files as well as folders at every depth, so a leftover file or a second
    // folder under unconverted name bytes would raise the total.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::recursive_directory_iterator(m_dir.Path()))
        ++entries;
    EXPECT_EQ(entries, 4u);  // data, Torvane, フェンナ表, 1.2
}

TEST_F(SaveFolder, VersionAndDiskNameLevels) {
    struct Case {
        int version;
        const char* disk;
        const char* tail;
    };
    // The level is the version divided by 100 with one decimal, rounded and not cut off: 99 is
    // 0.99 and gives 1.0, and 1234 is 12.34 and gives 12.3. A disk name adds one more level below
    // it.
    const Case cases[] = {
        {100, "", "1.0/"},
        {120, "", "1.2/"},
        {125, "", "1.2/"},  // exact halves round to even, as the C library prints them
        {0, "", "0.0/"},
        {99, "Disc1", "1.0/Disc1/"},
        {1234, "二枚目", "12.3/二枚目/"},
    };
    // The cases share one data folder, so 125 meets the 1.2 folder that 120 already made and must
    // accept it.
    for (const Case& c : cases) {
        Use("C", "P", c.version, c.disk);
        const std::string expected =
            Platform::FileSystem::EnginePath(m_dir.Path().string()) + "/data/C/P/" + c.tail;
        const std::string path = m_manager.GetPath(FileManager::Save);
        EXPECT_EQ(path, expected) << c.version;
        // The returned path is engine text; without NativePath the lookup for 二枚目 would use the
        // wrong bytes.
        EXPECT_TRUE(Platform::FileSystem::FolderExists(Platform::FileSystem::NativePath(path))) << path;
    }
}

// An empty company or product is skipped whole, leaving no doubled slash, but the version level
// stays even for 0.
TEST_F(SaveFolder, EmptyNamesAddNoLevel) {
    Use("", "", 0, "");
    EXPECT_EQ(m_manager.GetPath(FileManager::Save),
              Platform::FileSystem::EnginePath(m_dir.Path().string()) + "/data/0.0/");
}

// With XDG_DATA_HOME unset the data root becomes .local/share under HOME. The home folder starts
// out empty, so every level below it has to be created by the call.
TEST(SaveFolderHome, FallsBackToLocalShare) {
    TestSupport::TempDir home;
    TestSupport::ScopedEnvironment data("XDG_DATA_HOME", std::nullopt);
    TestSupport::ScopedEnvironment homeVar("HOME", home.Path().string());
    Setting::SettingManager settings;
    settings.System.CompanyName = "C";
    settings.System.Version = 100;
    FileManager manager("/opt/Game/Module/game");
    EXPECT_EQ(manager.GetPath(FileManager::Save), home.Path().string() + "/.local/share/C/1.0/");
    EXPECT_TRUE(std::filesystem::is_directory(home.Path() / ".local" / "share" / "C" / "1.0"));
}

// With no SettingManager alive, GetPath still works: the names count as empty and the version as
// 0, which leaves only the 0.0 level.
TEST(SaveFolderHome, WithoutSettingsTheNamesAreEmpty) {
    TestSupport::TempDir data;
    TestSupport::ScopedEnvironment dataVar("XDG_DATA_HOME", data.Path().string());
    FileManager manager("/opt/Game/Module/game");
    EXPECT_EQ(manager.GetPath(FileManager::Save), data.Path().string() + "/0.0/");
}

}  // namespace
