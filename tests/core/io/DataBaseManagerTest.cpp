#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/io/DataBaseManager.h"
#include "engine/core/io/ScrambleBuffer.h"
#include "engine/platform/FileSystem.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SaveWorld.h"
#include "tests/support/SchemaDataBase.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using TestSupport::QueryInt;
using TestSupport::QueryText;

struct StartCase {
    const char* label;
    bool scrambled;
    const char* fileName;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.label;
}

class FirstStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(FirstStart, SaveDataBaseIsMadeFromItsTemplate) {
    TestSupport::SaveWorld world(4, GetParam().scrambled, false);
    IO::DataBaseManager& databases = *world.databases;
    world.settings->System.SaveDataCrypt = GetParam().scrambled ? 1 : 0;
    const std::string path = databases.GetSaveDataBasePath();
    EXPECT_EQ(path, world.SaveFolder() + GetParam().fileName);
    EXPECT_FALSE(databases.SaveDataBaseExists());

    databases.OpenSaveDataBase();
    ASSERT_TRUE(databases.saveDataBase.IsOpen());
    EXPECT_TRUE(databases.SaveDataBaseExists());
    EXPECT_EQ(QueryInt(databases.saveDataBase, "SELECT voicevolume FROM systemdata WHERE id = 0"), 5);
    EXPECT_EQ(QueryText(databases.saveDataBase, "SELECT name FROM charactervoicedata LIMIT 1"), "Fenna");
    // Nothing of the making is left beside it (only the open database's own log and index).
    const std::string name = GetParam().fileName;
    for (const auto& entry : fs::directory_iterator(world.SaveFolder())) {
        const std::string found = entry.path().filename().string();
        EXPECT_TRUE(found == name || found == name + "-wal" || found == name + "-shm") << found;
    }

    // The second start opens what is there; the template is not copied again.
    TestSupport::ExecuteScript(databases.saveDataBase, "UPDATE systemdata SET voicevolume = 2;");
    databases.CloseAll();
    databases.OpenSaveDataBase();
    EXPECT_EQ(QueryInt(databases.saveDataBase, "SELECT voicevolume FROM systemdata"), 2);
}

INSTANTIATE_TEST_SUITE_P(Templates, FirstStart,
                         ::testing::Values(StartCase{"Plain", false, "savedata.qmed"},
                                           StartCase{"Scrambled", true, "sd.dat"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(DataBases, MissingTemplateLeavesNoEmptySaveDataBase) {
    TestSupport::SaveWorld world(4, false, false);
    fs::remove(world.ModuleFolder() + "savedata.qmed");
    TestSupport::LogCapture log;
    world.databases->OpenSaveDataBase();
    EXPECT_FALSE(world.databases->saveDataBase.IsOpen());
    EXPECT_FALSE(world.databases->SaveDataBaseExists());
    EXPECT_TRUE(log.Contains("save db template missing"));
    EXPECT_TRUE(log.Contains("open save db error"));
    // Once the template is back, the next start makes the save database after all.
    TestSupport::BuildDataBaseFile(world.ModuleFolder() + "savedata.qmed",
                                   {"savedata_schema", "savedata_rows"});
    world.databases->OpenSaveDataBase();
    EXPECT_TRUE(world.databases->saveDataBase.IsOpen());
}

TEST(DataBases, GameDataBaseOpensReadOnlyAndIsNeverCreated) {
    TestSupport::SaveWorld world(3, false, false);
    IO::DataBaseManager& databases = *world.databases;
    databases.OpenGameDataBase();
    ASSERT_TRUE(databases.gameDataBase.IsOpen());
    EXPECT_EQ(QueryInt(databases.gameDataBase, "SELECT count(*) FROM playvariable"), 3);
    EXPECT_FALSE(databases.gameDataBase.Execute("DELETE FROM playvariable"));

    databases.CloseAll();
    fs::remove(world.ModuleFolder() + "gamedata.qmed");
    TestSupport::LogCapture log;
    databases.OpenGameDataBase();
    EXPECT_FALSE(databases.gameDataBase.IsOpen());
    EXPECT_FALSE(fs::exists(world.ModuleFolder() + "gamedata.qmed"));
    EXPECT_TRUE(log.Contains("open game db error"));
}

TEST(DataBases, ScrambledGameDataBaseIsReadFromMemory) {
    TestSupport::SaveWorld world(5, false, false);
    std::string bytes = TestSupport::ReadFile(world.ModuleFolder() + "gamedata.qmed");
    IO::ScrambleBuffer(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
    world.Dir().Write("game/Module/gd.dat", bytes);
    fs::remove(world.ModuleFolder() + "gamedata.qmed");
    // A temporary folder of this test's own: tests running beside it make files in the shared one.
    TestSupport::TempDir privateTemporary;
    TestSupport::ScopedEnvironment tmpdir("TMPDIR", privateTemporary.Path().string());
    const std::string temporary = world.files->GetPath(IO::FileManager::Temporary);
    const auto before = std::distance(fs::directory_iterator(temporary), fs::directory_iterator());

    IO::DataBaseManager& databases = *world.databases;
    world.settings->System.GameDataCrypt = 1;
    databases.OpenGameDataBase();
    ASSERT_TRUE(databases.gameDataBase.IsOpen());
    EXPECT_EQ(QueryInt(databases.gameDataBase, "SELECT count(*) FROM playvariable"), 5);
    EXPECT_FALSE(databases.gameDataBase.Execute("DELETE FROM playvariable"));
    EXPECT_EQ(std::distance(fs::directory_iterator(temporary), fs::directory_iterator()), before);

    // A scrambled copy that is no database is reported, not opened.
    world.Dir().Write("game/Module/gd.dat", std::string(4096, 'x'));
    TestSupport::LogCapture log;
    databases.CloseAll();
    databases.OpenGameDataBase();
    EXPECT_FALSE(databases.gameDataBase.IsOpen());
    EXPECT_TRUE(log.Contains("open game db error"));
}

TEST(DataBases, HistoryDataBaseCopiesTheSaveDataBase) {
    TestSupport::SaveWorld world(2, false, false);
    IO::DataBaseManager& databases = *world.databases;
    databases.OpenSaveDataBase();
    TestSupport::ExecuteScript(databases.saveDataBase, "UPDATE systemdata SET lastsaveid = 42;");
    databases.OpenHistoryDataBase();
    EXPECT_EQ(QueryInt(databases.historyDataBase, "SELECT lastsaveid FROM systemdata"), 42);
    // Writing the copy leaves the save database alone.
    TestSupport::ExecuteScript(databases.historyDataBase, "UPDATE systemdata SET lastsaveid = 7;");
    EXPECT_EQ(QueryInt(databases.saveDataBase, "SELECT lastsaveid FROM systemdata"), 42);
    databases.CloseAll();
    EXPECT_FALSE(databases.historyDataBase.IsOpen());
    EXPECT_FALSE(databases.saveDataBase.IsOpen());
}

}  // namespace

namespace {

// The build's own sample files: the scrambled game database reads the same as the plain one.
TEST(SampleDataBases, ScrambledGameDataMatchesThePlainFile) {
    Setting::SettingManager settings;
    IO::FileManager files(std::string(QUELMAR_BINARY_DIR) + "/game/Module/FennaFenna");
    IO::DataBaseManager plain;
    plain.OpenGameDataBase();
    settings.System.GameDataCrypt = 1;
    IO::DataBaseManager scrambled;
    scrambled.OpenGameDataBase();
    ASSERT_TRUE(plain.gameDataBase.IsOpen());
    ASSERT_TRUE(scrambled.gameDataBase.IsOpen());
    for (const char* sql : {"SELECT group_concat(name) FROM playvariable",
                            "SELECT group_concat(word) FROM tips", "SELECT count(*) FROM sqlite_master"})
        EXPECT_EQ(QueryText(scrambled.gameDataBase, sql), QueryText(plain.gameDataBase, sql)) << sql;
    EXPECT_NE(QueryText(plain.gameDataBase, "SELECT count(*) FROM sqlite_master"), "0");
}

}  // namespace

namespace {

// A save database damaged outside the game: every read reports, every write fails, and the file is
// left exactly as it was for the player to recover.
TEST(DamagedSaveDataBase, IsReportedAndNeverOverwritten) {
    TestSupport::SaveWorld world(2, false, false);
    const std::string damaged(8192, '\x5a');
    const std::string path = world.SaveFolder() + "savedata.qmed";
    world.Dir().Write(fs::relative(path, world.Dir().Path()).string(), damaged);
    TestSupport::LogCapture log;
    TestSupport::MessageBoxCapture boxes;
    EXPECT_TRUE(world.databases->SaveDataBaseExists());  // it holds data: not made again
    world.databases->OpenSaveDataBase();
    world.databases->OpenHistoryDataBase();
    world.preference->Load(world.databases->saveDataBase);
    EXPECT_TRUE(log.Contains("preference deserialize error"));
    EXPECT_EQ(world.saves->Save(1, nullptr), 0);
    EXPECT_EQ(world.saves->Load(1, nullptr), 0);
    EXPECT_FALSE(world.systemVariables->Save(world.databases->saveDataBase));
    world.databases->CloseAll();
    EXPECT_EQ(TestSupport::ReadFile(path), damaged);
    // The player is told once, at the opening, that the game cannot save.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].title, "FENNA=FENNA");
    EXPECT_NE(boxes.Boxes()[0].text.find("保存できません"), std::string::npos);
}

// Files in the save folder other than the save database itself and its open log and index.
std::set<std::string> Leftovers(const TestSupport::SaveWorld& world, const std::string& name) {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(world.SaveFolder())) {
        const std::string file = entry.path().filename().string();
        if (file != name && file != name + "-wal" && file != name + "-shm") found.insert(file);
    }
    return found;
}

// A file that holds no saves at all (left by a start without a template, or by another tool) is made
// again from the template as if it were missing, and counts as new for the system variables.
TEST(DataBases, AFileWithoutTablesIsMadeAgainFromTheTemplate) {
    struct Case {
        const char* what;
        bool scrambled;
        bool emptyFile;
    };
    const Case cases[] = {
        {"empty file", false, true},
        {"database without tables", false, false},
        {"empty scrambled-road file", true, true},
        {"scrambled-road database without tables", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::SaveWorld world(2, c.scrambled, false);
        world.settings->System.SaveDataCrypt = c.scrambled ? 1 : 0;
        IO::DataBaseManager& databases = *world.databases;
        const std::string native = Platform::FileSystem::NativePath(databases.GetSaveDataBasePath());
        if (c.emptyFile) {
            world.Dir().Write(fs::relative(native, world.Dir().Path()).string(), "");
        } else {
            SQLite::Connection tableless;
            ASSERT_EQ(tableless.Open(native.c_str()), 1);
            ASSERT_TRUE(tableless.Execute("PRAGMA user_version = 3;"));
        }
        ASSERT_TRUE(fs::exists(native));
        EXPECT_FALSE(databases.SaveDataBaseExists());

        TestSupport::MessageBoxCapture boxes;
        databases.OpenSaveDataBase();
        ASSERT_TRUE(databases.saveDataBase.IsOpen());
        EXPECT_EQ(QueryInt(databases.saveDataBase, "SELECT voicevolume FROM systemdata WHERE id = 0"), 5);
        EXPECT_TRUE(databases.SaveDataBaseExists());
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_EQ(Leftovers(world, fs::path(native).filename().string()), std::set<std::string>{});
    }
}

// A save folder that takes no file (here a file stands in its place) is said to be the fault, not
// the template, which is there.
TEST(DataBases, AnUnwritableSaveFolderIsNotReportedAsAMissingTemplate) {
    TestSupport::SaveWorld world(2, false, false);
    const fs::path folder = fs::path(world.SaveFolder()).parent_path();  // without its final "/"
    fs::remove_all(folder);
    std::ofstream(folder.string()) << "a file where the save folder belongs";
    TestSupport::LogCapture log;
    TestSupport::MessageBoxCapture boxes;
    world.databases->OpenSaveDataBase();
    EXPECT_FALSE(world.databases->saveDataBase.IsOpen());
    EXPECT_FALSE(log.Contains("save db template missing"));
    EXPECT_TRUE(log.Contains("save db cannot be made in the save folder"));
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

// Without a template such a file cannot be made good: it is left alone, not opened, and the player
// hears that the game cannot save.
TEST(DataBases, AFileWithoutTablesAndNoTemplateIsNotOpened) {
    TestSupport::SaveWorld world(2, false, false);
    fs::remove(world.ModuleFolder() + "savedata.qmed");
    const std::string path = world.SaveFolder() + "savedata.qmed";
    world.Dir().Write(fs::relative(path, world.Dir().Path()).string(), "");
    TestSupport::LogCapture log;
    TestSupport::MessageBoxCapture boxes;
    world.databases->OpenSaveDataBase();
    EXPECT_FALSE(world.databases->saveDataBase.IsOpen());
    EXPECT_TRUE(log.Contains("save db template missing"));
    EXPECT_TRUE(log.Contains("open save db error"));
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(TestSupport::ReadFile(path), "");
}

// A copy of the template that a full disk cuts short leaves nothing half-written behind, neither the
// save database nor the files it is built from, and the player hears that the game cannot save.
TEST(DataBases, ATemplateCopyCutShortLeavesNoPartialFile) {
    for (const bool scrambled : {false, true}) {
        SCOPED_TRACE(scrambled ? "scrambled" : "plain");
        TestSupport::SaveWorld world(2, scrambled, false);
        world.settings->System.SaveDataCrypt = scrambled ? 1 : 0;
        const int result = TestSupport::RunInChild([&world] {
            TestSupport::MessageBoxCapture boxes;
            TestSupport::LimitFileSize(1024);  // the template is several pages of 4 KB
            world.databases->OpenSaveDataBase();
            return (world.databases->saveDataBase.IsOpen() ? 1 : 0) +
                   10 * static_cast<int>(boxes.Boxes().size());
        });
        EXPECT_EQ(result, 10) << "not opened, told once";
        EXPECT_FALSE(world.databases->SaveDataBaseExists());
        EXPECT_EQ(Leftovers(world, "-"), std::set<std::string>{});
    }
}

// Writes that fail on a full disk tell the player once, however many fail after the first.
TEST(DataBases, ThePlayerIsToldOnceWhenSavesCannotBeWritten) {
    TestSupport::SaveWorld world(2, false, false);
    world.databases->OpenSaveDataBase();
    ASSERT_TRUE(world.preference->Save(world.databases->saveDataBase));
    world.databases->CloseAll();  // the child opens its own connection
    const int result = TestSupport::RunInChild([&world] {
        TestSupport::MessageBoxCapture boxes;
        world.databases->OpenSaveDataBase();
        if (!boxes.Boxes().empty()) return 99;  // the opening itself is fine
        TestSupport::LimitFileSize(1);
        SQLite::Connection& save = world.databases->saveDataBase;
        int landed = 0;
        for (int round = 0; round < 3; ++round) {
            world.preference->voicevolume = round;
            landed += world.preference->Save(save) ? 1 : 0;
        }
        return landed + 10 * static_cast<int>(boxes.Boxes().size());
    });
    EXPECT_EQ(result, 10) << "no write landed, told once";
}

// Every further file this process opens fails, while the files open already (the save database,
// its log and index) go on working, as for a save folder that takes no new file.
void UseUpFileDescriptors() {
    int highest = 2;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd"))
        highest = std::max(highest, std::stoi(entry.path().filename().string()));
    const rlimit limit{static_cast<rlim_t>(highest) + 1, static_cast<rlim_t>(highest) + 1};
    setrlimit(RLIMIT_NOFILE, &limit);
    while (open("/dev/null", O_RDONLY) >= 0) {
    }
}

// A slot save whose picture the save folder refuses stops before its rows land, and tells the player.
TEST(DataBases, ThePlayerIsToldWhenTheSaveFolderRefusesASlotsPicture) {
    TestSupport::SaveWorld world(2, false, false);
    const int result = TestSupport::RunInChild([&world] {
        TestSupport::MessageBoxCapture boxes;
        world.databases->OpenSaveDataBase();
        if (world.saves->Save(1, nullptr) != 1 || !boxes.Boxes().empty()) return 99;
        UseUpFileDescriptors();
        const int saved = world.saves->Save(2, nullptr);
        return saved + 10 * static_cast<int>(boxes.Boxes().size());
    });
    EXPECT_EQ(result, 10) << "not saved, told once";
}

// A slot save stops at its picture when the save folder takes no file: the player hears of that too.
TEST(DataBases, ThePlayerIsToldOnceWhenSlotSavesCannotBeWritten) {
    TestSupport::SaveWorld world(2, false, false);
    const int result = TestSupport::RunInChild([&world] {
        TestSupport::MessageBoxCapture boxes;
        world.databases->OpenSaveDataBase();
        if (!boxes.Boxes().empty()) return 99;
        TestSupport::LimitFileSize(1);
        const int saved = world.saves->Save(1, nullptr) + world.saves->Save(2, nullptr);
        return saved + 10 * static_cast<int>(boxes.Boxes().size());
    });
    EXPECT_EQ(result, 10) << "no save landed, told once";
}

}  // namespace
