/*
 * Sets the volume of the sound called "name" from a percentage. Execute reports a missing name, a
 * missing value, a value that is no number or one outside 0 to 100, and then leaves the sound
 * alone. The script goes on with StatePlaying in every case.
 */
#include "engine/scenario/commands/VolumeCommand.h"

#include "engine/media/audio/SoundManager.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<VolumeCommand> kRegistration("volume");

}  // namespace

int VolumeCommand::Execute(Scenes::Scene*, Element* element) {
    if (element == nullptr) return StatePlaying;
    const std::string name = element->GetAttribute("name");
    if (name.empty()) {
        CommandSupport::Report("<volume>：nameの指定が必要です。");
        return StatePlaying;
    }
    const std::string value = element->GetAttribute("value");
    if (value.empty()) {
        CommandSupport::Report("<volume>：valueの指定が必要です。");
        return StatePlaying;
    }
    if (!CommandSupport::IsNumber(value)) {
        CommandSupport::Report("<volume>：valueの指定が不正です:" + value);
        return StatePlaying;
    }
    const int percent = CommandSupport::ReadNumber(value, 0);
    if (percent < 0 || percent > 100) {
        CommandSupport::Report("<volume>：valueは0～100の間で指定してください。");
        return StatePlaying;
    }
    // Without a sound manager a valid command does nothing. Dividing by 100.0 keeps the fraction,
    // so 50 is passed as 0.5; an integer division would turn everything below 100 into 0.
    if (Audio::SoundManager::instance != nullptr)
        Audio::SoundManager::instance->SetVolume(name, percent / 100.0);
    return StatePlaying;
}

}  // namespace Scenario
