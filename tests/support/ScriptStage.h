#pragma once

#include <memory>
#include <string>

#include "engine/core/gamedata/TipsManager.h"
#include "engine/core/io/FileManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/Preference.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Window.h"
#include "engine/scenario/HistoryManager.h"
#include "engine/scenario/commands/CommandManager.h"
#include "engine/scenario/saving/AlreadyReadTextManager.h"
#include "engine/screens/ScenarioScene.h"

namespace TestSupport {

// The smallest world a script plays in: a hidden window with real drawing, the settings with the two
// text boxes, the play record, every registered script command and a scenario scene with its real
// conductor, on a hand-set clock. The game tree is `folder` (Module/ beside Resource/Scenario/).
class ScriptStage {
public:
    explicit ScriptStage(const std::string& folder);
    ~ScriptStage();
    ScriptStage(const ScriptStage&) = delete;
    ScriptStage& operator=(const ScriptStage&) = delete;

    // False when the window or the drawing could not be made (nothing else works then).
    bool IsReady() const { return m_scene != nullptr; }
    Scenario::ScenarioConductor& Conductor() const { return m_scene->m_conductor; }
    // One frame of the scene: the clock moves 20 ms, then the scene's update (which runs the conductor).
    void Frame() const;

private:
    mutable Platform::ManualClock m_clock{1000};
    Platform::Window m_window;
    std::unique_ptr<Drawing::DirectXGraphics> m_graphics;
    std::unique_ptr<Drawing::TextureBoardManager> m_boards;
    std::unique_ptr<Setting::SettingManager> m_settings;
    std::unique_ptr<IO::FileManager> m_files;
    std::unique_ptr<Variable::Preference> m_preference;
    std::unique_ptr<Variable::PlayData> m_play;
    std::unique_ptr<Scenario::CommandManager> m_commands;
    std::unique_ptr<Scenario::AlreadyReadTextManager> m_marks;
    std::unique_ptr<GameData::TipsManager> m_tips;
    std::unique_ptr<Scenario::HistoryManager> m_history;
    std::unique_ptr<Scenes::ScenarioScene> m_scene;
};

}  // namespace TestSupport
