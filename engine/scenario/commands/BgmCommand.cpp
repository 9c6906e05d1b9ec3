/*
 * Plays, pauses or resumes background music without ever stopping the script. A name takes
 * precedence: an element with both name and state only plays, and the state is not read.
 */
#include "engine/scenario/commands/BgmCommand.h"

#include "engine/media/audio/SoundManager.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<BgmCommand> kRegistration("bgm");

}  // namespace

int BgmCommand::Execute(Scenes::Scene* scene, Element* element) {
    Audio::SoundManager* sound = Audio::SoundManager::instance;
    if (element == nullptr || sound == nullptr || CommandSupport::Guarded(scene, Guard::JumpRule) == nullptr)
        return StatePlaying;
    const std::string name = element->GetAttribute("name");
    if (!name.empty()) {
        // Play is reached only after a successful load; a failed one is passed over here without a
        // report.
        if (sound->Load(name, Audio::SoundKindBgm, false, true)) sound->Play(name, 0);
        return StatePlaying;
    }
    const std::string state = element->GetAttribute("state");
    // Any other state, or none, does nothing.
    if (state == "pause")
        sound->PauseCategory(Audio::SoundKindBgm);
    else if (state == "resume")
        sound->ResumeCategory(Audio::SoundKindBgm, 0);
    return StatePlaying;
}

}  // namespace Scenario
