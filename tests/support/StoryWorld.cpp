/*
 * Sets up a playing story with drawing, sound, effects and commands, and gives tests helpers to
 * feed it resources and look at the result. SetUp fills the settings and makes the managers first,
 * then lets PrepareStory add resources, and only then creates the scene, which the first update
 * initialises. Run writes a script with a closing test command and plays one frame of it; that
 * command sets a file-wide flag from which Run learns whether the whole script was executed. The
 * Put helpers write pictures, characters and sounds into the resource tree, and the layer helpers
 * and MixPeak read back what the story shows and plays.
 */
#include "tests/support/StoryWorld.h"

#include <algorithm>
#include <cstdlib>

#include "engine/effects/Effect.h"
#include "engine/objects/ObjectManager.h"
#include "engine/objects/TextBox.h"
#include "engine/platform/AudioMixer.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/ScriptCommand.h"
#include "engine/scenario/states/StateId.h"
#include "engine/screens/ScenarioScene.h"
#include "tests/support/EffectWorld.h"
#include "tests/support/OggToneEncoder.h"
#include "tests/support/ResourceDescriptions.h"

namespace TestSupport {
namespace {

// Put at the end of every script a test runs: the story stops there instead of reaching the script's
// end (which would end the story and leave the scene), and Run knows the whole script ran.
bool g_heldAtEnd = false;
// Returning the stopped state keeps the conductor from going past this command. A script may also
// stop by itself with that same state, so the flag is what tells the two cases apart.
struct HoldAtEnd : Scenario::ScriptCommand {
    int Execute(Scenes::Scene*, Scenario::Element*) override {
        g_heldAtEnd = true;
        return Scenario::StateStopped;
    }
};
// Registered during static initialisation under the name that Run appends as a tag; the two
// spellings must stay the same.
const Scenario::CommandRegistration<HoldAtEnd> kHoldAtEnd("teststoryend");

}  // namespace

std::unique_ptr<Scenario::CommandManager> MakeRegisteredCommands() {
    auto& registry = Scenario::CommandRegistry();
    registry.TakeFactories();  // whatever is still waiting is registered again below, in its order
    registry.RegisterAgain();
    auto commands = std::make_unique<Scenario::CommandManager>();
    commands->Initialize();
    return commands;
}

void StoryWorld::SetUp() {
    DrawingFixture::SetUp();
    // Every layer gets an anchor of its own, so a test sees which one an object took.
    Setting::SettingPoint* anchors[] = {
        &m_settings.Position.BackgroundLower,
        &m_settings.Position.BackgroundUpper,
        &m_settings.Position.EffectLower,
        &m_settings.Position.CharacterLeftOut,
        &m_settings.Position.CharacterRightOut,
        &m_settings.Position.CharacterLeft,
        &m_settings.Position.CharacterRight,
        &m_settings.Position.CharacterCenterLeft,
        &m_settings.Position.CharacterCenterRight,
        &m_settings.Position.CharacterCenter,
        &m_settings.Position.Character01,
        &m_settings.Position.Character02,
        &m_settings.Position.Character03,
        &m_settings.Position.Character04,
        &m_settings.Position.EventLower,
        &m_settings.Position.EventUpper,
        &m_settings.Position.EffectUpper,
        &m_settings.Position.FaceLower,
        &m_settings.Position.FaceUpper,
        &m_settings.Position.EffectFace,
        &m_settings.Position.Mostfront,
    };
    // All anchors start at the origin and only the four set next differ, so (40, 100) identifies
    // the left character point, while (0, 0) could be any of the others.
    for (Setting::SettingPoint* anchor : anchors) *anchor = {0, 0};
    m_settings.Position.CharacterLeft = {40, 100};
    m_settings.Position.CharacterRight = {240, 100};
    m_settings.Position.CharacterCenter = {150, 90};
    m_settings.Position.FaceLower = {10, 140};
    m_settings.System.GameFps = 60;
    m_settings.System.Window.Size = {m_gameWidth, m_gameHeight};
    m_tree = std::make_unique<ResourceTree>(0);
    m_marks.SetTextLinePrefixes("");

    auto mixer = std::make_unique<Platform::AudioMixer>(44100);
    m_sound = std::make_unique<Audio::SoundManager>();
    // The sound manager takes the mixer over, so the local pointer is empty afterwards and MixPeak
    // reaches the mixer through m_sound.
    m_sound->Initialize(std::move(mixer), false);
    m_scenes = std::make_unique<Scenes::SceneManager>();
    m_effects = std::make_unique<Effects::EffectManager>();
    m_effects->Initialize(RegisteredEffects());
    m_commands = MakeRegisteredCommands();

    // The last point at which a derived fixture can add what the scene reads while it starts; the
    // tree, settings and managers already exist here.
    PrepareStory();
    m_story = new Scenes::ScenarioScene();  // joins the scene manager, initialised at its first update
    // The scene is made current directly, without a scene change, so that the update below
    // initialises it. The text box can be asked for only after that update.
    m_scenes->m_pCurrentScene = m_story;
    m_scenes->Update();
    m_box = m_story->GetCurrentTextBox();
    // Without a text box from the settings, a bare one is put in by hand, already in its shown
    // state. The map key and the current name must match for the scene to find it.
    if (m_box == nullptr) {
        m_box = new Objects::TextBox();
        m_box->m_name = "dialogue";
        m_box->m_transitionState = Objects::TextBox::kShown;
        m_story->m_textBoxes["dialogue"] = m_box;
        m_story->m_currentTextBoxName = "dialogue";
    }
}

// The scene manager goes first because its objects and effects were made with the other managers.
// From then on m_story and m_box point to destroyed objects and must not be used.
void StoryWorld::TearDown() {
    m_scenes.reset();  // the story, its objects and the effects in its layers go with it
    m_commands.reset();
    m_effects.reset();
    m_sound.reset();
    m_tree.reset();
    DrawingFixture::TearDown();
}

int StoryWorld::Run(const std::string& script, const std::string& name) {
    // The line break before the tag gives it a line of its own even if the script does not end
    // with one.
    m_tree->Put("Scenario\\" + name + ".qm", script + "\n<teststoryend>\n");
    // The flag outlives each run, so without this reset a script that stops early would count as
    // complete after an earlier one that ran through.
    g_heldAtEnd = false;
    m_story->m_conductor.Start(name);
    Frame();
    // A script still waiting or stopped midway after its single frame gives the conductor's own
    // state; a test can then go on with Frame and read the state itself.
    return g_heldAtEnd ? Scenario::StatePlaying : m_story->m_conductor.stateId;
}

// The clock is not moved here, so a test that needs time to pass has to advance m_clock between
// frames.
void StoryWorld::Frame() {
    m_scenes->Update();
    m_scenes->Draw();
}

void StoryWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

Objects::ObjectManager& StoryWorld::Objects() const {
    return m_story->m_objectManager;
}

std::vector<std::string> StoryWorld::LayerNames(int layer) const {
    std::vector<Objects::Object*> objects;
    Objects().GetLayerObjects(layer, objects);
    std::vector<std::string> names;
    for (const Objects::Object* object : objects) names.push_back(object->m_name);
    return names;
}

Objects::Object* StoryWorld::First(int layer) const {
    std::vector<Objects::Object*> objects;
    Objects().GetLayerObjects(layer, objects);
    return objects.empty() ? nullptr : objects.front();
}

// The cast leaves out ordinary objects that happen to carry the same name as an effect.
int StoryWorld::EffectsNamed(const std::string& name) const {
    int count = 0;
    for (int layer = 0; layer < Objects::kLayerCount; ++layer) {
        std::vector<Objects::Object*> objects;
        Objects().GetLayerObjects(layer, objects);
        for (const Objects::Object* object : objects)
            if (dynamic_cast<const Effects::Effect*>(object) != nullptr && object->m_name == name) ++count;
    }
    return count;
}

void StoryWorld::PutPicture(const std::string& relative, int width, int height, uint32_t argb) {
    m_tree->Put("Texture\\" + relative,
                MakeImage(width, height, [argb](int, int) { return argb; }).EncodePng());
}

void StoryWorld::PutCharacter(const std::string& name, uint32_t argb, const std::string& folder) {
    // The sheet: the 16 x 32 body; face 0's mark (white) and face 1's (blue), 4 x 4 each; the cheek
    // (pink, 2 x 2); everything else transparent (eyes, mouths and animations draw nothing).
    const std::string picture = name + ".png";
    // The tests run from left to right, so each needs only its upper bound: pixel (18, 2) is
    // white, (22, 2) blue, (29, 1) pink and (30, 1) transparent. The cells in the description
    // below must match these areas.
    m_tree->Put("Texture\\Character\\" + picture, MakeImage(48, 32, [argb](int x, int y) -> uint32_t {
                                                      if (x < 16) return argb;
                                                      if (y < 4 && x < 20) return kWhite;
                                                      if (y < 4 && x < 24) return kBlue;
                                                      if (y < 2 && x >= 28 && x < 30) return 0xFFFF80C0u;
                                                      return 0;
                                                  }).EncodePng());
    const std::string description = R"({
      "type": "character", "name": ")" +
                                    name + R"(", "image": ")" + picture +
                                    R"(", "hotSpot": [0, 0], "body": [0, 0, 16, 32],
      "faces":  [{"name": "f0", "position": [6, 4], "cells": [[16, 0, 4, 4]]},
                 {"name": "f1", "position": [6, 4], "cells": [[20, 0, 4, 4]]}],
      "eyes":   [{"name": "e0", "position": [0, 0], "cells": [[40, 8, 4, 2], [40, 8, 4, 2], [40, 8, 4, 2]]},
                 {"name": "e1", "position": [0, 0], "cells": [[40, 8, 4, 2], [40, 8, 4, 2], [40, 8, 4, 2]]}],
      "cheeks": [{"name": "blush", "position": [2, 20], "cells": [[28, 0, 2, 2]]}],
      "mouths": [{"name": "m0", "position": [0, 0], "cells": [[40, 8, 4, 2], [40, 8, 4, 2], [40, 8, 4, 2]]},
                 {"name": "m1", "position": [0, 0], "cells": [[40, 8, 4, 2], [40, 8, 4, 2], [40, 8, 4, 2]]}],
      "back":   [{"name": "idle", "position": [0, 0], "frames": [{"duration": 100, "cell": [40, 16, 4, 4]}]},
                 {"name": "wave", "position": [0, 0], "frames": [{"duration": 100, "cell": [44, 16, 4, 4]}]}],
      "front":  []
    })";
    // The folder applies to the description alone; the picture's path depends only on the name, so
    // characters of one name in two folders share a picture path.
    m_tree->Put("Object\\" + folder + "\\" + name + ".qmobj", ObjectFileBytes(description));
}

void StoryWorld::PutSound(int kind, const std::string& name, long frames) {
    OggTone tone;
    tone.frames = frames;
    // Every kind other than BGM, voices included, is written to the SE folder.
    m_tree->Put(std::string(kind == Audio::SoundKindBgm ? "Sound\\BGM\\" : "Sound\\SE\\") + name + ".ogg",
                EncodeOggTone(tone));
}

// Mixing moves the playing sounds forward, so each call measures the stretch after the previous
// one. The buffer holds 512 stereo frames, and the last block is shortened: 1000 frames are mixed
// as 512 and 488.
int StoryWorld::MixPeak(int frames) {
    std::vector<int16_t> out(512 * 2);
    int peak = 0;
    for (int done = 0; done < frames; done += 512) {
        const int count = std::min(512, frames - done);
        m_sound->Mixer()->Mix(out.data(), count);
        // Widening to int first lets the lowest sample, -32768, have the absolute value 32768,
        // which int16_t cannot hold.
        for (int i = 0; i < count * 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(out[i])));
    }
    return peak;
}

}  // namespace TestSupport
