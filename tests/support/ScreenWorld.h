#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/media/audio/SoundManager.h"
#include "engine/media/input/InputManager.h"
#include "engine/platform/Clock.h"
#include "engine/scenario/HistoryManager.h"
#include "engine/scenario/saving/AlreadyReadTextManager.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/FakeInputDevices.h"
#include "tests/support/SaveWorld.h"

namespace TestSupport {

// The player's screens as they run: a hidden game window with real drawing, the save set-up with its
// three databases, a sound manager on an offline mixer, the input manager on fake devices, the
// backlog and read marks, and the scene manager with the screens a test registers. Layouts are written
// with the tools' writers below the game's resource folder; every button is one 40 x 20 grey picture.
class ScreenWorld : public DrawingFixture {
protected:
    ScreenWorld() : DrawingFixture(640, 480) {}

    void SetUp() override;
    void TearDown() override;

    // A resource file below the game's Resource folder (engine path "Layout\\x.qmlay").
    void Put(const std::string& relative, const std::string& bytes);
    // A layout whose records are the JSON texts given ("button" parts name the common button file).
    void PutLayout(const std::string& name, const std::vector<std::string>& records);
    // A button record at (x, y), and a board record of the 40 x 20 picture.
    static std::string Button(const std::string& name, int x, int y);
    static std::string Board(const std::string& name, int x, int y, int width = 40, int height = 20);
    // A tone as "Sound\\Voice\\<name>.ogg" (or SE / BGM by kind).
    void PutSound(int kind, const std::string& name, long frames = 44100);
    // Rows for the game database, which is reopened read-only afterwards.
    void ExecuteOnGameDataBase(const std::string& sql);

    // Registers a screen class under its name for CreateScene.
    template <typename T>
    void Register(const std::string& name) {
        m_scenes->m_sceneFactories[name] = []() -> Scenes::Scene* { return new T(); };
    }
    // Makes the scene current as the first scene is made (no fade, no activation).
    Scenes::Scene* Start(const std::string& name);

    // One frame: the input update, the scene manager's update and draw.
    void Frame();
    void Frames(int count);
    // Moves the pointer there, presses and releases the left button, then lets a decide effect end.
    void Click(int x, int y, int frames = 20);
    void ClickPart(Objects::LayoutObject& layout, const std::string& part, int frames = 20);
    Scenes::Scene* Current() const { return m_scenes->m_pCurrentScene; }
    bool IsPlaying(const std::string& name) const;

    std::unique_ptr<SaveWorld> m_save;
    Platform::ManualClock m_clock{10000};
    std::unique_ptr<Audio::SoundManager> m_sound;
    std::unique_ptr<Input::InputManager> m_input;
    FakeInputDevices* m_devices = nullptr;
    std::unique_ptr<Scenario::HistoryManager> m_history;
    std::unique_ptr<Scenario::AlreadyReadTextManager> m_marks;
    std::unique_ptr<Scenes::SceneManager> m_scenes;
};

}  // namespace TestSupport
