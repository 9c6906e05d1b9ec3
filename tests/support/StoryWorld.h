#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/setting/SettingManager.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/Preference.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/effects/EffectManager.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/platform/Clock.h"
#include "engine/scenario/commands/CommandManager.h"
#include "engine/scenario/saving/AlreadyReadTextManager.h"
#include "engine/scenes/SceneManager.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourceTree.h"

namespace Objects {
class Object;
class TextBox;
}  // namespace Objects

namespace Scenes {
class ScenarioScene;
}

namespace TestSupport {

// A manager of every script command this program registered (its own and the tests'), made anew
// however often the registration file was already read.
std::unique_ptr<Scenario::CommandManager> MakeRegisteredCommands();

// The story as it plays: a hidden game window with real drawing, a resource tree, the settings with
// the layers' anchors, a sound manager on an offline mixer, the scene manager whose current scene is
// a scenario scene with a dialogue box, the effect manager with every registered effect and the
// command manager with every registered command. Scripts run through the scene's real conductor.
class StoryWorld : public DrawingFixture {
public:
    explicit StoryWorld(int gameWidth = 320, int gameHeight = 180) : DrawingFixture(gameWidth, gameHeight) {}

    void SetUp() override;
    void TearDown() override;
    // Runs in SetUp just before the story is made, for the resources and settings it reads as it
    // starts (its text boxes' layouts, the click button's layout).
    virtual void PrepareStory() {}

    // Writes the script "Scenario\<name>.qm" and starts it from its first line, then runs one frame.
    // Returns the conductor's state after that frame, or 1 when the whole script ran (the story then
    // stands stopped at its end, never reaching the script's own end).
    int Run(const std::string& script, const std::string& name = "story");
    // One frame: the scene manager's update and draw.
    void Frame();
    void Frames(int count);

    Scenes::ScenarioScene& Story() const { return *m_story; }
    Objects::ObjectManager& Objects() const;
    // The names of the objects of a layer, in order.
    std::vector<std::string> LayerNames(int layer) const;
    // The first object of the layer, or null.
    Objects::Object* First(int layer) const;

    // A picture file of one colour below the texture folder ("Background\\sky.png").
    void PutPicture(const std::string& relative, int width, int height, uint32_t argb);
    // A standing character "Object\\Character\\<name>.qmobj" of one colour, 16 x 32, with two faces,
    // a cheek "blush", and back animations "idle" (its default) and "wave".
    void PutCharacter(const std::string& name, uint32_t argb, const std::string& folder = "Character");
    // A tone of `frames` samples at 44100 Hz as "Sound\\BGM\\<name>.ogg" or "Sound\\SE\\<name>.ogg".
    void PutSound(int kind, const std::string& name, long frames = 44100);
    // The mixer's output for `frames` frames: the largest absolute sample.
    int MixPeak(int frames);

    // Every effect object of that name in the story's layers.
    int EffectsNamed(const std::string& name) const;

    Platform::ManualClock m_clock{1000};
    Setting::SettingManager m_settings;
    std::unique_ptr<ResourceTree> m_tree;
    Variable::PlayData m_play;
    Variable::Preference m_preference;
    Variable::SystemVariableManager m_systemVariables;
    Scenario::AlreadyReadTextManager m_marks;
    SQLite::Connection m_gameDataBase;
    std::unique_ptr<Audio::SoundManager> m_sound;
    std::unique_ptr<Scenes::SceneManager> m_scenes;
    std::unique_ptr<Effects::EffectManager> m_effects;
    std::unique_ptr<Scenario::CommandManager> m_commands;
    Scenes::ScenarioScene* m_story = nullptr;  // owned by the scene manager
    // The story's dialogue box: the one its settings made, else a bare one; owned by the scene.
    Objects::TextBox* m_box = nullptr;
    LogCapture m_log;
};

}  // namespace TestSupport
