/*
 * Lets a test write small scripts and play them in a real scenario scene under a hand-set clock.
 * SetUp builds the save world, the managers and then the scene, and TearDown releases them in
 * exactly the opposite order. A script has to be written before Play starts it by name. Each frame
 * moves the clock before it updates the scene, so script time follows the frames run and not real
 * time.
 */
#include "tests/support/ScriptWorld.h"

#include "engine/core/sqlite/Connection.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/variable/VariableManager.h"
#include "engine/objects/TextBox.h"
#include "engine/scenario/states/StateId.h"
#include "tests/support/StoryParts.h"

namespace TestSupport {

void ScriptWorld::SetUp() {
    DrawingFixture::SetUp();
    m_world = std::make_unique<SaveWorld>(0);
    m_world->settings->TextBox.TextBox = {StoryBoxEntry("dialogue"), StoryBoxEntry("monologue")};
    m_world->settings->Tips.TextBoxColor = 0xFF00FF00u;
    m_world->settings->System.GameFps = 60;
    MakeStoryManagers(m_commands, m_marks, m_tips, m_history);
    m_scene.reset(MakeScene());
    m_scene->Initialize();
}

void ScriptWorld::TearDown() {
    // Finalize runs while the managers and the databases are still alive.
    m_scene->Finalize();
    m_scene.reset();
    m_history.reset();
    m_tips.reset();
    m_marks.reset();
    m_commands.reset();
    m_world.reset();
    DrawingFixture::TearDown();
}

Scenes::ScenarioScene* ScriptWorld::MakeScene() {
    return new Scenes::ScenarioScene();
}

void ScriptWorld::Script(const std::string& name, const std::string& text) const {
    m_world->Dir().Write("game/Resource/Scenario/" + name + ".qm", text);
}

int ScriptWorld::Frame() {
    m_clock.Advance(20);
    m_scene->Update();
    return Conductor().stateId;
}

int ScriptWorld::FramesWhile(int state, int frames) {
    // The state is tested before each frame, so a conductor already in another state runs none;
    // Play's default of 10 frames covers at most 200 ms.
    for (int i = 0; i < frames && Conductor().stateId == state; ++i) Frame();
    return Conductor().stateId;
}

int ScriptWorld::Play(const std::string& name, int frames) {
    Conductor().Start(name);
    return FramesWhile(Scenario::StatePlaying, frames);
}

void ScriptWorld::DeclarePlayVariable(const std::string& name, int value) const {
    m_world->variables->Variables().Register(name, value);
}

void ScriptWorld::DeclareSystemVariable(const std::string& name, int value) const {
    SQLite::Connection writer;
    ASSERT_EQ(writer.Open((m_world->ModuleFolder() + "gamedata.qmed").c_str()), 1);
    SQLite::StatementPtr insert =
        SQLite::Prepare("INSERT INTO systemvariable (name, value) VALUES (?, ?)", writer);
    insert->BindText(1, name);
    insert->BindInt(2, value);
    ASSERT_TRUE(insert->Execute());
    m_world->systemVariables->Initialize(m_world->databases->gameDataBase);
}

int ScriptWorld::PlayVariable(const std::string& name) const {
    // Returned unchanged if GetValue writes nothing, which keeps that case apart from a variable
    // holding 0.
    int value = -99999;
    m_world->variables->Variables().GetValue(name, value);
    return value;
}

Objects::TextBox* ScriptWorld::Box(const std::string& name) const {
    const auto found = m_scene->m_textBoxes.find(name);
    return found != m_scene->m_textBoxes.end() ? found->second : nullptr;
}

}  // namespace TestSupport
