#pragma once

#include <memory>
#include <string>

#include "engine/core/gamedata/TipsManager.h"
#include "engine/platform/Clock.h"
#include "engine/scenario/HistoryManager.h"
#include "engine/scenario/commands/CommandManager.h"
#include "engine/scenario/saving/AlreadyReadTextManager.h"
#include "engine/screens/ScenarioScene.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SaveWorld.h"

namespace Objects {
class TextBox;
}

namespace TestSupport {

// A story scene with the program's real script commands, conductor and text boxes ("dialogue" and
// "monologue"), its databases and variables, running small scripts written by the test, frame by
// frame on a hand-set clock.
class ScriptWorld : public DrawingFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // The scene the world plays in; the game's tests make the game's.
    virtual Scenes::ScenarioScene* MakeScene();

    // A script of the scenario folder.
    void Script(const std::string& name, const std::string& text) const;
    // Starts the script at its top and runs frames until the conductor leaves the playing state
    // (at most `frames`); the conductor's state.
    int Play(const std::string& name, int frames = 10);
    // One frame of the scene (the clock moves 20 ms first); the conductor's state.
    int Frame();
    // Frames until the conductor's state differs from `state` (at most `frames`).
    int FramesWhile(int state, int frames = 200);

    void DeclarePlayVariable(const std::string& name, int value) const;
    // Declares system variables in the game database and reads every declaration again.
    void DeclareSystemVariable(const std::string& name, int value) const;
    int PlayVariable(const std::string& name) const;

    Objects::TextBox* Box(const std::string& name) const;
    Scenario::ScenarioConductor& Conductor() const { return m_scene->m_conductor; }

    Platform::ManualClock m_clock{1000};
    std::unique_ptr<SaveWorld> m_world;
    std::unique_ptr<Scenario::CommandManager> m_commands;
    std::unique_ptr<Scenario::AlreadyReadTextManager> m_marks;
    std::unique_ptr<GameData::TipsManager> m_tips;
    std::unique_ptr<Scenario::HistoryManager> m_history;
    std::unique_ptr<Scenes::ScenarioScene> m_scene;
    LogCapture m_log;
};

}  // namespace TestSupport
