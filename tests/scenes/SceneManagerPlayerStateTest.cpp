// The scene manager's start and shut-down steps that open the databases and load and keep the
// player's state, run against real database files.
#include <gtest/gtest.h>

#include "engine/core/debug/DebugManager.h"
#include "engine/core/gamedata/EventGraphicManager.h"
#include "engine/core/gamedata/TipsManager.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/media/input/InputManager.h"
#include "engine/scenes/SceneManager.h"
#include "tests/support/SaveWorld.h"
#include "tests/support/SchemaDataBase.h"

namespace {

using TestSupport::ExecuteScript;
using TestSupport::QueryInt;

// Runs whole starts and stops of the scene manager over one set of database files. The files
// outlive each run, so a second Start finds what the first Stop wrote. Between the two, tests
// reach the managers through their static instance pointers, which shut-down sets back to null.
class PlayerState : public ::testing::Test {
protected:
    void SetUp() override {
        // The world provides the folders and database files; the scene manager makes every manager.
        world.saves.reset();
        world.variables.reset();
        world.systemVariables.reset();
        world.playData.reset();
        world.preference.reset();
        // Goes after the managers that work on the databases; the files themselves stay on disk
        // for Start to open.
        world.databases.reset();
        SQLite::Connection game;
        ASSERT_EQ(game.Open((world.ModuleFolder() + "gamedata.qmed").c_str()), 1);
        // Put in before any Start. BGM01 begins at 3, and the tip's variable name, tip01, has to
        // turn up among the system variables as well.
        ExecuteScript(game,
                      "INSERT INTO systemvariable (name, value) VALUES ('BGM01', 3);"
                      "INSERT INTO tips (kanatype, word, variablename) VALUES (0, 'w', 'tip01');");
        input = std::make_unique<Input::InputManager>();
        // Deleting a null pointer does nothing, so this holds whether or not a debug manager
        // exists.
        delete Debug::DebugManager::instance;
    }

    void Start() {
        manager = std::make_unique<Scenes::SceneManager>();
        manager->Initialize();
    }
    void Stop() {
        // Shuts down while the manager is still whole; what the player changed reaches the files
        // before it is destroyed.
        manager->Terminate();
        manager.reset();
    }

    TestSupport::SaveWorld world{2, false, false};
    std::unique_ptr<Input::InputManager> input;
    std::unique_ptr<Scenes::SceneManager> manager;
};

TEST_F(PlayerState, FirstStartDeclaresTheSystemVariablesAndLaterStartsKeepThem) {
    Start();
    ASSERT_NE(IO::DataBaseManager::instance, nullptr);
    EXPECT_TRUE(IO::DataBaseManager::instance->gameDataBase.IsOpen());
    EXPECT_TRUE(IO::DataBaseManager::instance->saveDataBase.IsOpen());
    EXPECT_TRUE(IO::DataBaseManager::instance->historyDataBase.IsOpen());
    ASSERT_NE(Variable::SystemVariableManager::instance, nullptr);
    EXPECT_EQ(Variable::SystemVariableManager::instance->GetValue("BGM01"), 3);
    EXPECT_TRUE(Variable::SystemVariableManager::instance->Exists("tip01"));
    ASSERT_NE(GameData::TipsManager::instance, nullptr);
    EXPECT_NE(GameData::TipsManager::instance->Find("tip01"), nullptr);
    EXPECT_NE(GameData::EventGraphicManager::instance, nullptr);
    ASSERT_NE(Variable::VariableManager::instance, nullptr);
    EXPECT_EQ(Variable::VariableManager::instance->Variables().Values().size(), 2u);
    EXPECT_NE(IO::SaveManager::instance, nullptr);

    // Differs from the 3 in the game database, so the next start can tell the saved value from the
    // declared one.
    Variable::SystemVariableManager::instance->SetValue("BGM01", 9);
    Variable::Preference::instance->voicevolume = 1;
    Stop();
    EXPECT_EQ(IO::DataBaseManager::instance, nullptr);
    EXPECT_EQ(IO::SaveManager::instance, nullptr);
    EXPECT_EQ(Variable::SystemVariableManager::instance, nullptr);
    EXPECT_EQ(Variable::VariableManager::instance, nullptr);
    EXPECT_EQ(GameData::TipsManager::instance, nullptr);

    // The second start loads what the first one saved; the game database's values no longer apply.
    Start();
    EXPECT_EQ(Variable::SystemVariableManager::instance->GetValue("BGM01"), 9);
    EXPECT_EQ(Variable::Preference::instance->voicevolume, 1);
    Stop();
}

TEST_F(PlayerState, ShutDownWipesQuickSavesAndSnapshotsButKeepsManualSaves) {
    Start();
    IO::SaveManager& saves = *IO::SaveManager::instance;
    ASSERT_EQ(saves.Save(3, nullptr), 1);
    // The slot follows from the last quick save's id, and saving moves that id on, to 101 here.
    ASSERT_EQ(
        saves.Save(IO::SaveManager::QuickSaveSlot(Variable::Preference::instance->lastquicksaveid), nullptr),
        1);
    ASSERT_EQ(saves.SaveHistory(nullptr), 1);
    EXPECT_EQ(Variable::Preference::instance->lastquicksaveid, 101);
    Stop();

    // A connection of its own, opened after Stop, reads what is really in the file.
    SQLite::Connection save;
    const std::string path = world.SaveFolder() + "savedata.qmed";
    ASSERT_EQ(save.OpenExisting(path.c_str(), true), 1);
    // Joins the ids of all rows into one text, so a quick save left behind would add its id after
    // a comma.
    EXPECT_EQ(TestSupport::QueryText(save, "SELECT group_concat(id) FROM playdata"), "3");
    // Returns to 0 together with the wiped quick saves, so it names no row that is gone, while the
    // manual save's id stays.
    EXPECT_EQ(QueryInt(save, "SELECT lastquicksaveid FROM systemdata"), 0);
    EXPECT_EQ(QueryInt(save, "SELECT lastsaveid FROM systemdata"), 3);
}

}  // namespace
