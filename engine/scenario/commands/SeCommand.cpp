/*
 * Plays one sound effect named by the element, with optional loop, volume and fade-in, and lets
 * the script go on at once whatever happens to the sound.
 */
#include "engine/scenario/commands/SeCommand.h"

#include "engine/media/audio/SoundManager.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<SeCommand> kRegistration("se");

}  // namespace

int SeCommand::Execute(Scenes::Scene* scene, Element* element) {
    Audio::SoundManager* sound = Audio::SoundManager::instance;
    if (element == nullptr || sound == nullptr) return StatePlaying;
    // The skip and jump checks need a conductor, so they apply only in a story scene; in another
    // scene the effect plays without them.
    if (Scenario::IStory* story = CommandSupport::StoryScene(scene)) {
        const int mode = story->Conductor().displayMode;
        if (!CommandSupport::Passes(story->Conductor(), Guard::JumpRule) || mode == DisplaySkipRead ||
            mode == DisplaySkipAll)
            return StatePlaying;
    }
    const std::string name = element->GetAttribute("name");
    if (name.empty()) return StatePlaying;
    const int loop = element->GetAttribute("loop") == "on" ? 1 : 0;
    // -1 marks a volume or fade time that was not given, and its call is then left out.
    const int volume = CommandSupport::ReadNumber(element->GetAttribute("volume"), -1);
    const int fadeInTime = CommandSupport::ReadNumber(element->GetAttribute("fadeintime"), -1);
    if (!sound->Load(name, Audio::SoundKindSe, false, true)) return StatePlaying;
    // The script gives percent: 50 becomes 0.5. It is set before Play, so the sound starts at that
    // level.
    if (volume != -1) sound->SetVolume(name, volume / 100.0);
    sound->Play(name, loop);
    if (fadeInTime != -1) sound->FadeIn(fadeInTime, name);
    return StatePlaying;
}

}  // namespace Scenario
