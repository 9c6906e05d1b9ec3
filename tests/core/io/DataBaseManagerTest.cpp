#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/io/DataBaseManager.h"
#include "engine/core/io/ScrambleBuffer.h"
#include "tests/support/LogCapture.h"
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
    world.databases->OpenSaveDataBase();
    world.databases->OpenHistoryDataBase();
    world.preference->Load(world.databases->saveDataBase);
    EXPECT_TRUE(log.Contains("preference deserialize error"));
    EXPECT_EQ(world.saves->Save(1, nullptr), 0);
    EXPECT_EQ(world.saves->Load(1, nullptr), 0);
    EXPECT_FALSE(world.systemVariables->Save(world.databases->saveDataBase));
    world.databases->CloseAll();
    EXPECT_EQ(TestSupport::ReadFile(path), damaged);
}

}  // namespace
