/*
 * Starts a voice from the script and ties the current text box, the speaking layers and the
 * postponed "set" commands to it. The checks come first, then the skip case, then loading, and
 * playback starts only once the sound is loaded. The box's m_voiceEnded flag is 1 on the paths
 * where nothing plays, so that nobody waits for a voice that never started.
 */
#include "game/scenario/VoiceCommand.h"

#include "engine/media/audio/SoundManager.h"
#include "engine/objects/ObjectManager.h"
#include "engine/objects/TextBox.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/ScenarioExecutor.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<VoiceCommand> kRegistration("voice");

}  // namespace

int VoiceCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenario::IStory* story = CommandSupport::Guarded(scene, Guard::JumpRule);
    if (story == nullptr) return StatePlaying;
    const std::string name = element->GetAttribute("name");
    if (name.empty()) {
        CommandSupport::Report("<voice>：nameの指定が必要です。");
        return StatePlaying;
    }
    ScenarioConductor& conductor = story->Conductor();
    // Reset for every voice that has a name, even when skipping or when there is no box.
    conductor.clearPagePending = false;
    Objects::TextBox* box = story->GetCurrentTextBox();
    if (box == nullptr) return StatePlaying;
    const std::string object = element->GetAttribute("object");
    const bool skipping = conductor.displayMode == DisplaySkipRead || conductor.displayMode == DisplaySkipAll;
    // Recorded before the skip check and the load, so name and targets stand even if no sound is
    // played. Without "object" the earlier targets are kept.
    if (!object.empty()) {
        box->m_voiceName = name;
        story->VoiceTargets() = object;
    }
    if (skipping) {
        box->m_voiceEnded = 1;
        box->m_voiceName = name;
        return StatePlaying;
    }
    Audio::SoundManager* sound = Audio::SoundManager::instance;
    if (sound == nullptr || !sound->Load(name, Audio::SoundKindVoice, false, true)) {
        CommandSupport::Report("<voice>：ボイスを読み込めません。(" + name + ")");
        box->m_voiceEnded = 1;
        return StatePlaying;
    }
    box->m_voiceName = name;
    if (!object.empty())
        for (const std::string& layer : CommandSupport::SplitNames(object))
            story->SceneObjects().AttachVoiceToLayer(layer, name);
    // The box listens before playback begins, so it does not miss the start of the voice.
    sound->AddGainListener(name, box);
    sound->Play(name, 0);
    // A waiting "set" has not placed its character yet, so AttachVoiceToLayer above may find
    // nothing for it. It carries the voice in its attributes until it runs, with the whole unsplit
    // "object" list as target.
    if (!object.empty())
        for (const ScenarioExecutor::WaitCommand* waiting : conductor.GetExecutor().GetWaiting())
            if (waiting->element != nullptr && waiting->element->name == "set") {
                waiting->element->SetAttribute("voicefile", name);
                waiting->element->SetAttribute("voicetarget", object);
            }
    box->m_voiceEnded = 0;
    return StatePlaying;
}

}  // namespace Scenario
