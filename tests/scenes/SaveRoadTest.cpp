// A story saved to a slot through the save manager with the game's own slot rows, the save
// managers and databases closed and opened again, and the slot loaded back into the story: the same
// picture, the same music playing and the same postponed command waiting.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/io/DataBaseManager.h"
#include "engine/core/io/SaveManager.h"
#include "engine/core/variable/VariableManager.h"
#include "engine/media/audio/Sound.h"
#include "engine/objects/Character.h"
#include "engine/objects/Dialog.h"
#include "engine/objects/ObjectManager.h"
#include "engine/objects/TextBox.h"
#include "engine/objects/controls/Accessory.h"
#include "engine/scenario/ScenarioExecutor.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/saving/StorySlotRows.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/SceneManager.h"
#include "engine/screens/ScenarioScene.h"
#include "tests/support/ResourceDescriptions.h"
#include "tests/support/SaveWorld.h"
#include "tests/support/SchemaDataBase.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/StoryWorld.h"
#include "tests/support/TempDir.h"

namespace {

using namespace Objects::Layers;

const char* const kAccessory = R"({
  "type": "accessory", "name": "bird", "image": "bird.png", "hotSpot": [0, 0], "cell": [0, 0, 8, 8],
  "animations": [{"name": "flap", "position": [0, 0], "frames": [{"duration": 50, "cell": [0, 0, 8, 8]}]}]
})";

class SavedGame : public TestSupport::StoryWorld {
public:
    // m_data is declared before m_home, so its folder is known when the variable is set from it.
    // Swapping the two members would read an object not yet constructed.
    SavedGame() : m_home("XDG_DATA_HOME", m_data.Folder()) {}

    // The order matters: the base set-up comes before the resources that are put into its tree,
    // and both database files must be on disk before StartSaveRoad opens them.
    void SetUp() override {
        m_settings.System.CompanyName = "Torvane";
        m_settings.System.ProductName = "FennaFenna";
        StoryWorld::SetUp();
        PutPicture("Background\\sky.png", 320, 180, 0xFF3060C0u);
        PutPicture("Accessory\\bird.png", 8, 8, TestSupport::kGreen);
        PutCharacter("hero", TestSupport::kRed);
        PutCharacter("rival", TestSupport::kGreen);
        PutSound(Audio::SoundKindBgm, "theme", 44100 * 4);
        PutSound(Audio::SoundKindSe, "door", 4410);
        m_tree->Put("Object\\Accessory\\bird.qmobj", TestSupport::ObjectFileBytes(kAccessory));
        const std::string module = m_tree->Dir().Folder() + "Module/";
        std::filesystem::create_directories(module);
        // The save database gets its starting rows as well as its tables, while the game database
        // needs only the tables here.
        TestSupport::BuildDataBaseFile(module + "savedata.qmed", {"savedata_schema", "savedata_rows"});
        TestSupport::BuildDataBaseFile(module + "gamedata.qmed", {"gamedata_schema"});
        StartSaveRoad();
    }
    // The managers close before the base class takes down the world they worked on.
    void TearDown() override {
        StopSaveRoad();
        StoryWorld::TearDown();
    }

    // The save road's managers as the game's start-up makes them.
    void StartSaveRoad() {
        // The databases open first because the variable manager is initialised from the game
        // database below.
        m_databases = std::make_unique<IO::DataBaseManager>();
        m_databases->OpenGameDataBase();
        m_databases->OpenSaveDataBase();
        m_databases->OpenHistoryDataBase();
        m_variables = std::make_unique<Variable::VariableManager>();
        m_variables->Initialize(m_databases->gameDataBase);
        m_saves = std::make_unique<IO::SaveManager>();
        // The rows belong to the serializer of this one save manager, so a manager made after a
        // restart has to be given new ones.
        m_saves->serializer.SetRows(std::make_unique<Scenario::StorySlotRows>());
    }
    // They close, and nothing of the story is left on the screen or in the speakers.
    void StopSaveRoad() {
        // Reverse order of creation, with the databases last because the variable manager was
        // initialised from one of them. Resetting an empty pointer does nothing, so a second call
        // does no harm.
        m_saves.reset();
        m_variables.reset();
        m_databases.reset();
    }
    // Removes what a load has to bring back: objects, sounds and postponed commands. Leftovers
    // would let the checks after loading pass although nothing was restored.
    void ForgetTheStory() {
        Objects().DeleteAll();
        m_sound->ReleaseAll();
        Story().m_conductor.GetExecutor().ClearWaiting();
    }

    Audio::Sound* Sound(const std::string& name) const { return m_sound->FindSound(name); }
    // Lists the element names of the postponed commands in the executor's order. The result is
    // empty when none waits.
    std::vector<std::string> Waiting() {
        std::vector<std::string> names;
        for (const auto* command : Story().m_conductor.GetExecutor().GetWaiting())
            names.push_back(command->element->name);
        return names;
    }

    TestSupport::TempDir m_data;
    TestSupport::ScopedEnvironment m_home;
    std::unique_ptr<IO::DataBaseManager> m_databases;
    std::unique_ptr<Variable::VariableManager> m_variables;
    std::unique_ptr<IO::SaveManager> m_saves;
};

TEST_F(SavedGame, ASlotLoadedAfterARestartShowsTheSameSceneWithItsMusicAndWaitingCommand) {
    Run("<bgm name=\"theme\">\n"
        "<set position=\"背景下\" object=\"sky.png\">\n"
        "<set position=\"立ち絵左\" object=\"hero\" type=\"表情２\">\n"
        "<set position=\"立ち絵右\" object=\"rival\">\n"
        "<accessory object=\"bird\" position=\"立ち絵中\">\n"
        "<se name=\"door\" time=\"600000\">\n");
    // Long enough for the scene to settle, so that the picture taken below is not one of a
    // transition. The long time of the se command keeps it waiting beyond these frames.
    Frames(60);
    ASSERT_NE(Sound("theme"), nullptr);
    ASSERT_EQ(Sound("theme")->GetState(), Audio::Sound::Playing);
    ASSERT_EQ(Waiting(), std::vector<std::string>{"se"});
    const Platform::Image before = Picture();
    ASSERT_EQ(m_saves->Save(3, &Story()), 1) << (m_log.Lines().empty() ? "" : m_log.Lines().back());

    StopSaveRoad();
    ForgetTheStory();
    Frames(2);
    // Proves that the wipe changed the screen. Otherwise the comparison after loading could
    // succeed on the old picture.
    ASSERT_FALSE(TestSupport::SamePicture(before, Picture()));
    StartSaveRoad();

    ASSERT_EQ(m_saves->Load(3, &Story()), 1);
    // The postponed command is back before the story resumes (which replays the page it stood on).
    EXPECT_EQ(Waiting(), std::vector<std::string>{"se"});
    Frames(60);
    EXPECT_TRUE(TestSupport::SamePicture(before, Picture()));
    ASSERT_NE(Sound("theme"), nullptr);
    EXPECT_EQ(Sound("theme")->GetState(), Audio::Sound::Playing);
    // The playing state alone does not show that anything is heard, so the mixed output is
    // measured too.
    EXPECT_GT(MixPeak(4096), 1000);
    auto* hero = dynamic_cast<Objects::Character*>(First(CharacterLeft));
    ASSERT_NE(hero, nullptr);
    // The script's 表情２ is held as index 1, so a character restored with its first face would fail
    // here.
    EXPECT_EQ(hero->m_faceIndex, 1);
    EXPECT_NE(dynamic_cast<Controls::Accessory*>(First(CharacterCenter)), nullptr);
}

// A save that cannot be resumed (its script gone, emptied, or shorter than the saved line) says so in
// the confirmation dialog instead of a screen on which clicks do nothing; the story stays stopped.
TEST_F(SavedGame, ASaveWhoseScriptCannotGoOnTellsThePlayer) {
    struct Case {
        const char* what;
        const char* script;  // the script as it is when loading; null: removed
        int savedLine;       // -1: as saved
        const char* reason;
    };
    const Case cases[] = {
        {"script removed", nullptr, -1, "スクリプトが開けません。(story)"},
        {"script emptied", "", -1, "スクリプトが空です。(story)"},
        {"line past the end", "<set position=\"背景下\" object=\"sky.png\">\n", 40,
         "セーブされた位置がスクリプトの終わりを越えています。(story)"},
    };
    // Each round runs and saves the intact story first, because the round before has removed or
    // replaced the script. The damage is done only between saving and loading.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run("<set position=\"背景下\" object=\"sky.png\">\n<set position=\"立ち絵左\" object=\"hero\">\n");
        Frames(10);
        ASSERT_EQ(m_saves->Save(3, &Story()), 1);
        const std::string path = m_tree->ResourceFolder() + "Scenario/story.qm";
        if (c.script == nullptr)
            std::filesystem::remove(path);
        else
            m_tree->Put("Scenario\\story.qm", c.script);
        if (c.savedLine >= 0) {
            ASSERT_TRUE(m_databases->saveDataBase.Execute(
                ("UPDATE playdata SET scriptline = " + std::to_string(c.savedLine) + " WHERE id = 3")
                    .c_str()));
        }
        // Emptied so that the message found below can only come from this load and not from an
        // earlier round.
        m_log.Clear();
        ForgetTheStory();
        // Load still returns 1 in these cases. The failure has to be read from the log, the
        // story's state and the dialog, which are checked a few frames later.
        ASSERT_EQ(m_saves->Load(3, &Story()), 1);
        Frames(3);
        EXPECT_TRUE(m_log.Contains(std::string("the game cannot go on: ") + c.reason));
        EXPECT_EQ(Story().m_conductor.stateId, Scenario::StateStopped);
        ASSERT_NE(m_scenes->m_pDialog, nullptr);
        EXPECT_EQ(m_scenes->m_pDialog->m_dialogName, Scenes::Scene::kCannotGoOnDialog);
    }
}

TEST_F(SavedGame, QuickSavesFillTheRingAndTheNewestComesBack) {
    Run("<set position=\"背景下\" object=\"sky.png\">\n<set position=\"立ち絵左\" object=\"hero\">\n");
    Frames(30);
    // Quick saves use the ids 100 to 199, and this field holds the one to be written next.
    // Starting at 199, the save goes to slot 199 and the field wraps to 100, which is why 199 is
    // the slot loaded below.
    m_preference.lastquicksaveid = 199;
    Story().OnTextBoxButton("tbU_QSAVE");
    EXPECT_EQ(m_preference.lastquicksaveid, 100);
    const Platform::Image before = Picture();
    ForgetTheStory();
    ASSERT_EQ(m_saves->Load(199, &Story()), 1);
    Frames(30);
    EXPECT_TRUE(TestSupport::SamePicture(before, Picture()));
}

TEST_F(SavedGame, TheStorysTextBoxComesBackAlsoWhenTheSaveScreenOverTheStorySaved) {
    auto* monologue = new Objects::TextBox();  // owned by the story
    monologue->m_name = "monologue";
    monologue->m_transitionState = Objects::TextBox::kShown;
    Story().m_textBoxes["monologue"] = monologue;
    Scenes::SceneManager::InstallStoryTextBoxName(m_play);
    Run("<set position=\"背景下\" object=\"sky.png\">\n");
    Frames(5);
    Story().m_currentTextBoxName = "monologue";
    // Slot 3 is saved with the story as the current scene, slot 4 further down with another scene
    // above it. Both must record the same text box.
    ASSERT_EQ(m_saves->Save(3, &Story()), 1);
    // The save screen is the current scene while it saves the story under it.
    auto* screen = new Scenes::Scene();
    m_scenes->CallScene(screen, &Story());
    Frames(2);
    // Saving before the called screen has become current would only repeat the slot 3 case.
    ASSERT_EQ(m_scenes->m_pCurrentScene, screen);
    ASSERT_EQ(m_saves->Save(4, &Story()), 1);
    // Reads the stored column itself, so a wrong name written by the save is told apart from a
    // fault in loading.
    for (int slot : {3, 4})
        EXPECT_EQ(
            TestSupport::QueryText(m_databases->saveDataBase,
                                   "SELECT textboxname FROM playdata WHERE id = " + std::to_string(slot)),
            "monologue")
            << slot;
    m_scenes->ReturnToParent(screen);
    Frames(2);

    // Set to another name first, so that the last check passes only if the load puts "monologue"
    // back.
    Story().m_currentTextBoxName = "dialogue";
    ASSERT_EQ(m_saves->Load(4, &Story()), 1);
    Frames(2);
    EXPECT_EQ(Story().m_currentTextBoxName, "monologue");
}

}  // namespace
