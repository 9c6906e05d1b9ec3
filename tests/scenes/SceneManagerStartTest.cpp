// The scene manager's start-up and shut-down with the real managers that exist, followed step by step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/core/debug/DebugManager.h"
#include "engine/core/gamedata/EventGraphicManager.h"
#include "engine/core/gamedata/TipsManager.h"
#include "engine/core/io/DataBaseManager.h"
#include "engine/core/io/FileManager.h"
#include "engine/core/io/PackedFileManager.h"
#include "engine/core/io/SaveManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/Preference.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/core/variable/VariableManager.h"
#include "engine/effects/EffectManager.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/media/audio/BgmManager.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/AchievementManager.h"
#include "engine/objects/MouseDecorater.h"
#include "engine/platform/FileSystem.h"
#include "engine/scenario/HistoryManager.h"
#include "engine/scenario/commands/CommandManager.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/ScriptCommand.h"
#include "engine/scenario/saving/AlreadyReadTextManager.h"
#include "engine/scenes/SceneManager.h"
#include "engine/scenes/SceneRegistrar.h"
#include "tests/support/RecordingScene.h"
#include "tests/support/SaveWorld.h"
#include "tests/support/SchemaDataBase.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

namespace {

// The journal is at file scope because the scene factories are lambdas without captures, which
// cannot reach a fixture member. SetUp empties it, so one test does not see another's entries.
std::vector<std::string> g_journal;

// The first and the second class registered under one name.
class FirstScene : public TestSupport::RecordingScene {
public:
    FirstScene() : RecordingScene("First", g_journal) {}
    void Finalize() override {
        // What a scene may still use while it is finalised at shut-down.
        g_journal.push_back(std::string("managers at finalize: ") +
                            (Effects::EffectManager::instance != nullptr ? "effects " : "") +
                            (Drawing::TextureBoardManager::instance != nullptr ? "boards " : "") +
                            (Variable::Preference::instance != nullptr ? "preferences" : ""));
        RecordingScene::Finalize();
    }
};
class SecondScene : public TestSupport::RecordingScene {
public:
    SecondScene() : RecordingScene("Second", g_journal) {}
};

// Counts constructions of both probe commands together, so a value of 1 after start-up proves that
// one factory ran and ran once.
int g_commandsMade = 0;
struct FirstCommand : Scenario::ScriptCommand {
    FirstCommand() { ++g_commandsMade; }
    int Execute(Scenes::Scene*, Scenario::Element*) override { return 1; }
};
struct SecondCommand : Scenario::ScriptCommand {
    SecondCommand() { ++g_commandsMade; }
    int Execute(Scenes::Scene*, Scenario::Element*) override { return 1; }
};
Scenario::ScriptCommand* MakeFirstCommand() {
    return new FirstCommand();
}
Scenario::ScriptCommand* MakeSecondCommand() {
    return new SecondCommand();
}
// The registry test compares factory addresses, so neither of the two effect factories has to
// build anything.
Effects::Effect* MakeNoEffect() {
    return nullptr;
}
Effects::Effect* MakeOtherNoEffect() {
    return nullptr;
}

// A manager's label with a check for its instance pointer. The label is also the key in wasAlive
// and the entry in births and deaths, so two managers must not share one.
struct Tracked {
    const char* name;
    std::function<bool()> alive;
};

// The lambda reads T::instance when it is called, not when the list is built, so one list can
// follow a manager through its whole life.
template <typename T>
Tracked Track(const char* name) {
    return {name, [] { return T::instance != nullptr; }};
}

// Builds a small game on disk, registers a scene, a command and an effect twice each, and hangs an
// observer on the scene manager that notes which managers appeared or went at each reported step.
// Initialize is left to the tests, so a test can still change the settings before start-up.
class SceneManagerStart : public testing::Test {
protected:
    void SetUp() override {
        g_journal.clear();
        g_commandsMade = 0;
        // A game tree with its databases built from the shipped schema, and a save folder of its own.
        const std::filesystem::path module = temp.Path() / "Module";
        std::filesystem::create_directories(module);
        std::filesystem::create_directories(temp.Path() / "Resource");
        TestSupport::BuildDataBaseFile((module / "savedata.qmed").string(),
                                       {"savedata_schema", "savedata_rows"});
        TestSupport::BuildDataBaseFile((module / "gamedata.qmed").string(), {"gamedata_schema"});
        {
            // The connection lives in this block alone, so it is gone before a manager opens the
            // same file. A failed ASSERT ends SetUp, and the test body is then not run.
            SQLite::Connection game;
            ASSERT_EQ(game.Open((module / "gamedata.qmed").string().c_str()), 1);
            ASSERT_TRUE(game.Execute("INSERT INTO parry_se (name) VALUES ('se_parry01')"));
            ASSERT_TRUE(game.Execute("INSERT INTO parry_se (name) VALUES ('se_parry02')"));
            ASSERT_TRUE(
                game.Execute("INSERT INTO systemvariable (name, value) VALUES ('StartProbeSeen', 7)"));
            // The name equals StartSceneName below, which ties this row to the first scene; its
            // file name is what the BGM history must end with after start-up.
            ASSERT_TRUE(game.Execute("INSERT INTO bgm (name, filename) VALUES ('StartProbe', 'dotM05')"));
        }
        files = std::make_unique<IO::FileManager>((module / "FennaFenna").string());
        settings = std::make_unique<Setting::SettingManager>();
        settings->System.CompanyName = "Torvane";
        settings->System.ProductName = "FennaFenna";
        settings->System.StartSceneName = "StartProbe";
        // With Pack at 1 the packed-file manager is among the births;
        // UnknownStartSceneLeavesNoCurrentScene sets 0 and expects none.
        settings->System.Pack = 1;
        // Must match the character that begins the section lines of the script written in
        // ReadMarksLastFromOneRunToTheNext.
        settings->System.AlreadyReadTextDelimiter = "＠";
        input = std::make_unique<Input::InputManager>();
        manager = std::make_unique<Scenes::SceneManager>();
        delete Debug::DebugManager::instance;  // the start step makes its own

        // Each name is registered twice on purpose, the expected winner first. The registrars are
        // temporaries, gone at the end of their statement, so the registration has to outlive
        // them.
        Scenes::SceneRegistrar("StartProbe", []() -> Scenes::Scene* { return new FirstScene(); });
        Scenes::SceneRegistrar("StartProbe", []() -> Scenes::Scene* { return new SecondScene(); });
        Scenario::CommandRegistrar("probecommand", MakeFirstCommand);
        Scenario::CommandRegistrar("probecommand", MakeSecondCommand);
        Effects::EffectRegistrar("揺れ表", MakeNoEffect);
        Effects::EffectRegistrar("揺れ表", MakeOtherNoEffect);
        // The paths are taken now because start-up uses the files up, and the registry test then
        // checks that nothing remains at them.
        registrationFiles = {Scenes::SceneRegistry().FilePath(), Scenario::CommandRegistry().FilePath(),
                             Effects::EffectRegistry().FilePath()};

        // Compares each manager's instance pointer with its state at the last report. A change
        // from null to set is a birth, the reverse a death; a manager made and deleted between two
        // reports would leave no trace.
        manager->m_stepObserver = [this](const char* step) {
            steps.push_back(step);
            for (const Tracked& t : tracked) {
                const bool alive = t.alive();
                if (alive && !wasAlive[t.name]) births.push_back(t.name);
                if (!alive && wasAlive[t.name]) deaths.push_back(t.name);
                wasAlive[t.name] = alive;
            }
            if (std::string(step) == "first scene") currentAtFirstScene = manager->m_pCurrentScene;
        };
    }
    void TearDown() override {
        manager.reset();
        input.reset();
        settings.reset();
        files.reset();
    }

    // The order here decides the order within one step. The effect manager stands after the tips
    // here but before them in the expected births, so that test also proves it is made in an
    // earlier step.
    const std::vector<Tracked> tracked = {
        Track<Scenario::CommandManager>("command manager"),
        Track<IO::DataBaseManager>("databases"),
        Track<IO::SaveManager>("save manager"),
        Track<Variable::Preference>("preferences"),
        Track<Variable::PlayData>("play data"),
        Track<IO::PackedFileManager>("packed-file manager"),
        Track<Audio::SoundManager>("sound manager"),
        Track<Audio::BgmManager>("BGM manager"),
        Track<Drawing::TextureBoardManager>("texture-board manager"),
        Track<Variable::SystemVariableManager>("system variables"),
        Track<Variable::VariableManager>("play variables"),
        Track<Debug::DebugManager>("debug manager"),
        Track<Scenario::AlreadyReadTextManager>("already-read manager"),
        Track<Scenario::HistoryManager>("backlog manager"),
        Track<Input::MouseDecorater>("mouse decorator"),
        Track<GameData::AchievementManager>("banner manager"),
        Track<GameData::TipsManager>("tips"),
        Track<GameData::EventGraphicManager>("event graphics"),
        Track<Effects::EffectManager>("effect manager"),
    };
    std::map<std::string, bool> wasAlive;
    std::vector<std::string> steps, births, deaths;
    Scenes::Scene* currentAtFirstScene = nullptr;
    std::vector<std::string> registrationFiles;

    // Must stay above dataHome, whose initializer calls temp.Path(): members are built in the
    // order of their declaration and destroyed in the reverse.
    TestSupport::TempDir temp;
    // XDG_DATA_HOME names the user's data directory. Pointing it into the temporary folder keeps
    // what a test saves away from the real one.
    TestSupport::ScopedEnvironment dataHome{"XDG_DATA_HOME", (temp.Path() / "data").string()};
    std::unique_ptr<IO::FileManager> files;
    std::unique_ptr<Setting::SettingManager> settings;
    std::unique_ptr<Input::InputManager> input;
    std::unique_ptr<Scenes::SceneManager> manager;
};

TEST_F(SceneManagerStart, StartsTheManagersInTheirOrderAndStopsThemTheOtherWay) {
    manager->Initialize();
    const std::vector<std::string> bornInOrder = {
        "command manager",      "databases",       "save manager",
        "preferences",          "play data",       "packed-file manager",
        "sound manager",        "BGM manager",     "texture-board manager",
        "system variables",     "play variables",  "debug manager",
        "already-read manager", "backlog manager", "mouse decorator",
        "banner manager",       "effect manager",  "tips",
        "event graphics",
    };
    EXPECT_EQ(births, bornInOrder);
    // The first scene comes after every manager, and the input listeners after the first scene.
    ASSERT_NE(currentAtFirstScene, nullptr);
    // Without three entries, steps.end() - 3 would point before the beginning of the vector.
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(steps.end() - 3, steps.end()),
              (std::vector<std::string>{"first scene", "input listeners", "volumes"}));
    EXPECT_EQ(manager->m_bDeviceReady, 0);  // the first draw applies the loaded full-screen preference

    steps.clear();
    manager->Terminate();
    // The player's state is written while every manager still exists, then input stops.
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + 3),
              (std::vector<std::string>{"quick saves", "player state saved", "input listeners"}));
    // Labels that run against the order of the tracked list mark a change of step. The sound
    // manager is tracked before the BGM manager yet dies after it, so it must go in a later step.
    const std::vector<std::string> diedInOrder = {
        "mouse decorator",
        "banner manager",
        "tips",
        "event graphics",
        "effect manager",
        "system variables",
        "play variables",
        "already-read manager",
        "backlog manager",
        "command manager",
        "play data",
        "BGM manager",
        "texture-board manager",
        "sound manager",
        "debug manager",
        "packed-file manager",
        "databases",
        "save manager",
        "preferences",
    };
    // Within one step the tracker lists in its own order; across steps the order is the manager's.
    EXPECT_EQ(deaths, diedInOrder);
    // Scenes go first, while every manager they may need still exists.
    EXPECT_EQ(TestSupport::CountOf(g_journal, "managers at finalize: effects boards preferences"), 1u);
    EXPECT_LT(TestSupport::IndexOf(g_journal, "First.OnDeactivate"),
              TestSupport::IndexOf(g_journal, "First.Finalize"));
    EXPECT_EQ(TestSupport::CountOf(g_journal, "First.deleted"), 1u);
    EXPECT_TRUE(manager->m_scenes.empty());
    EXPECT_EQ(manager->m_pCurrentScene, nullptr);
}

using TestSupport::QueryInt;

TEST_F(SceneManagerStart, ReadsAndKeepsThePlayersState) {
    // A save killed before its commit left its picture staged: the start clears it.
    const std::filesystem::path saveFolder =
        Platform::FileSystem::NativePath(files->GetPath(IO::FileManager::Save));
    // The manager has not run yet, so the folder may not exist, and an ofstream does not create
    // directories.
    std::filesystem::create_directories(saveFolder);
    std::ofstream(saveFolder / "05.qmei.00000000000000a5.new") << "staged, never committed";
    std::ofstream(saveFolder / "notes.txt") << "the player's own";
    manager->Initialize();
    EXPECT_FALSE(std::filesystem::exists(saveFolder / "05.qmei.00000000000000a5.new"));
    EXPECT_TRUE(std::filesystem::exists(saveFolder / "notes.txt"));
    // A save database made just now starts the system variables from the game's defaults.
    ASSERT_NE(Variable::SystemVariableManager::instance, nullptr);
    EXPECT_EQ(Variable::SystemVariableManager::instance->GetValue("StartProbeSeen"), 7);
    EXPECT_EQ(manager->m_parrySeNames, (std::vector<std::string>{"se_parry01", "se_parry02"}));
    // The first scene's BGM was asked for, and the loaded options set the three category volumes.
    ASSERT_NE(Audio::BgmManager::instance, nullptr);
    ASSERT_FALSE(Audio::BgmManager::instance->History().empty());
    EXPECT_EQ(Audio::BgmManager::instance->History().back(), "dotM05");
    for (int kind : {Audio::SoundKindBgm, Audio::SoundKindSe, Audio::SoundKindVoice})
        EXPECT_DOUBLE_EQ(Audio::SoundManager::instance->GetCategoryVolume(kind),
                         Variable::Preference::instance->GetCategoryFraction(kind))
            << kind;

    IO::DataBaseManager* databases = IO::DataBaseManager::instance;
    ASSERT_NE(databases, nullptr);
    ASSERT_TRUE(databases->saveDataBase.IsOpen());
    // Copied into a string now, because the database manager is gone once Terminate returns.
    const std::string savePath = databases->GetSaveDataBasePath();
    // 3 stands for a manual slot; 100 and 200 are the two ends of the quick-save range that the
    // query after shut-down uses, so a slip by one at either end would show.
    for (const char* sql : {"INSERT INTO playdata (id) VALUES (3)", "INSERT INTO playdata (id) VALUES (100)",
                            "INSERT INTO playdata (id) VALUES (200)"})
        ASSERT_TRUE(databases->saveDataBase.Execute(sql)) << sql;
    ASSERT_TRUE(databases->historyDataBase.Execute("INSERT INTO playdata (id) VALUES (500)"));
    // The quick slots' pictures and staging rows go with their rows; the manual slot keeps its own.
    ASSERT_TRUE(databases->saveDataBase.Execute(
        "CREATE TABLE IF NOT EXISTS thumbnailstage (slot INTEGER PRIMARY KEY, token TEXT NOT NULL);"
        "INSERT INTO thumbnailstage VALUES (3, 'a'), (100, 'b'), (199, 'c'), (200, 'd');"));
    // Slot 199 gets a picture and a staging row but no playdata row, so the clearing must go by
    // slot number and not just by saved rows. File names use the slot in hexadecimal: 3 is
    // 03.qmei, 100 is 64, 199 is c7 and 200 is c8.
    for (const int slot : {3, 100, 199, 200})
        std::ofstream(Platform::FileSystem::NativePath(IO::SaveManager::instance->GetThumbnailPath(slot)))
            << slot;
    std::ofstream(saveFolder / "c7.qmei.00000000000000c7.new") << "staged quick picture";
    // Three above the 500 expected after shut-down, as if ids 500 to 502 had been used; reading
    // 500 then proves a reset.
    IO::SaveManager::instance->nextHistoryId = 503;
    Variable::Preference::instance->lastquicksaveid = 42;
    Variable::Preference::instance->screenfade = 0;
    Variable::SystemVariableManager::instance->SetValue("StartProbeSeen", 9);

    // Both begin at -1, which neither check accepts, so the test fails if the step is not
    // reported.
    int historyLeft = -1, nextHistory = -1;
    // Replaces the fixture's observer, so steps, births and deaths stop growing here. The counts
    // have to be taken during the step, since the database and save managers no longer exist when
    // Terminate returns.
    manager->m_stepObserver = [&](const char* step) {
        if (std::string(step) == "history snapshots") {
            historyLeft =
                QueryInt(IO::DataBaseManager::instance->historyDataBase, "SELECT count(*) FROM playdata");
            nextHistory = IO::SaveManager::instance->nextHistoryId;
        }
    };
    manager->Terminate();
    EXPECT_EQ(historyLeft, 0);
    EXPECT_EQ(nextHistory, 500);

    // A new connection to the file shows what reached the disk, not what the managers held in
    // memory.
    SQLite::Connection saved;
    ASSERT_EQ(saved.Open(Platform::FileSystem::NativePath(savePath).c_str()), 1);
    // Quick saves last only until the program ends; manual saves stay.
    EXPECT_EQ(QueryInt(saved, "SELECT count(*) FROM playdata WHERE id BETWEEN 100 AND 200"), 0);
    EXPECT_EQ(QueryInt(saved, "SELECT count(*) FROM playdata WHERE id = 3"), 1);
    EXPECT_EQ(QueryInt(saved, "SELECT group_concat(slot) FROM thumbnailstage"), 3);
    for (const char* name : {"64.qmei", "c7.qmei", "c8.qmei", "c7.qmei.00000000000000c7.new"})
        EXPECT_FALSE(std::filesystem::exists(saveFolder / name)) << name;
    EXPECT_TRUE(std::filesystem::exists(saveFolder / "03.qmei"));
    EXPECT_EQ(QueryInt(saved, "SELECT lastquicksaveid FROM systemdata"), 0);
    EXPECT_EQ(QueryInt(saved, "SELECT screenfade FROM systemdata"), 0);
    EXPECT_EQ(QueryInt(saved, "SELECT value FROM systemvariable WHERE name = 'StartProbeSeen'"), 9);
}

TEST_F(SceneManagerStart, FirstRegistrationOfANameWinsInEveryRegistry) {
    manager->Initialize();
    // The start scene is made current directly: no fade, no OnActivate.
    ASSERT_NE(dynamic_cast<FirstScene*>(manager->m_pCurrentScene), nullptr);
    EXPECT_EQ(TestSupport::CountOf(g_journal, "First.OnActivate"), 0u);
    EXPECT_EQ(TestSupport::CountOf(g_journal, "Second.Initialize"), 0u);

    ASSERT_NE(Scenario::CommandManager::instance, nullptr);
    EXPECT_NE(dynamic_cast<FirstCommand*>(Scenario::CommandManager::instance->Find("probecommand")), nullptr);
    EXPECT_EQ(g_commandsMade, 1);  // the later factory of the keyword is never called

    ASSERT_NE(Effects::EffectManager::instance, nullptr);
    EXPECT_EQ(Effects::EffectManager::instance->FindFactory("揺れ表"), &MakeNoEffect);

    // The registration files are read once and gone.
    for (const std::string& path : registrationFiles) {
        // An empty path does not exist either, so without this check the next one would pass for a
        // registry that had no file.
        EXPECT_FALSE(path.empty());
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    }
    manager->Terminate();
}

TEST_F(SceneManagerStart, RegistersWithTheInputManagerOnceAndWithdrawsAtTheEnd) {
    const size_t mouseBefore = input->m_mouseListeners.size();
    manager->Initialize();
    // Asks for the manager's listener a second time after Initialize has added it; the list must
    // keep one entry, or mouse input would reach the manager twice.
    Input::AddListener<Input::IMouseListener>(input->m_mouseListeners, manager.get());
    // Compares addresses as void pointers. The callers first cast the manager to the listener
    // interface, because with several base classes that part of the object can have another
    // address than the manager itself.
    const auto countOf = [&](const auto& list, const void* who) {
        return std::count_if(list.begin(), list.end(),
                             [&](const auto* l) { return static_cast<const void*>(l) == who; });
    };
    EXPECT_EQ(countOf(input->m_mouseListeners, static_cast<Input::IMouseListener*>(manager.get())), 1);
    EXPECT_EQ(countOf(input->m_keyboardListeners, static_cast<Input::IKeyboardListener*>(manager.get())), 1);
    manager->Terminate();
    EXPECT_EQ(countOf(input->m_mouseListeners, static_cast<Input::IMouseListener*>(manager.get())), 0);
    EXPECT_EQ(countOf(input->m_keyboardListeners, static_cast<Input::IKeyboardListener*>(manager.get())), 0);
    EXPECT_LE(input->m_mouseListeners.size(), mouseBefore);
}

TEST_F(SceneManagerStart, UnknownStartSceneLeavesNoCurrentScene) {
    settings->System.StartSceneName = "NoSuchScene";
    settings->System.Pack = 0;
    manager->Initialize();
    EXPECT_EQ(manager->m_pCurrentScene, nullptr);
    EXPECT_EQ(IO::PackedFileManager::instance, nullptr);  // archives only with the Pack setting
    // A frame and a key press without a current scene must be got through without a crash; no
    // result is compared here.
    manager->Update();
    manager->Draw();
    manager->OnKeyDown(28);
    manager->Terminate();
}

}  // namespace

namespace {

TEST_F(SceneManagerStart, ReadMarksLastFromOneRunToTheNext) {
    // Two sections, each opened by a line starting with the delimiter from the settings. The file
    // lies in temp, so both runs of the manager find the same script and the same save folder.
    temp.Write("Resource/Scenario/story.qm", "＠one\nあ<pb>\n＠two\nい<pb>\n");
    manager->Initialize();
    ASSERT_NE(Scenario::AlreadyReadTextManager::instance, nullptr);
    // The script is scanned in this run only. The second run asks for the marks straight after
    // Initialize, so they have to come from what the first run stored.
    Scenario::AlreadyReadTextManager::instance->ScanScript("story");
    Scenario::AlreadyReadTextManager::instance->SetRead("story", 0);
    manager->Terminate();
    EXPECT_EQ(Scenario::AlreadyReadTextManager::instance, nullptr);

    // The next run of the program: the marks are read back at start-up.
    manager = std::make_unique<Scenes::SceneManager>();
    delete Debug::DebugManager::instance;
    // The new manager has no step observer, as SetUp hung it on the first one, so births and
    // deaths say nothing about this run.
    manager->Initialize();
    ASSERT_NE(Scenario::AlreadyReadTextManager::instance, nullptr);
    EXPECT_EQ(Scenario::AlreadyReadTextManager::instance->IsRead("story", 0), 1);
    // Only 0 was marked; 2 reading as unread shows that the marks come back one by one and not for
    // the whole script.
    EXPECT_EQ(Scenario::AlreadyReadTextManager::instance->IsRead("story", 2), 0);
    manager->Terminate();
}

}  // namespace
