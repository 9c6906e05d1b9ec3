/*
 * Runs the "effect" script command by handing the name, position and argument to the effect
 * manager. The start result picks the next state: an exchange sends the story to the effect wait,
 * and the other results keep it playing.
 */
#include "engine/scenario/commands/EffectCommand.h"

#include "engine/effects/EffectManager.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<EffectCommand> kRegistration("effect");

}  // namespace

int EffectCommand::Execute(Scenes::Scene* scene, Element* element) {
    Effects::EffectManager* effects = Effects::EffectManager::instance;
    if (element == nullptr || effects == nullptr) return StatePlaying;
    const std::string name = element->GetAttribute("name");
    if (name.empty()) return StatePlaying;
    Scenario::IStory* story = CommandSupport::Guarded(scene, Guard::JumpRule);
    if (story == nullptr) return StatePlaying;
    const int mode = story->Conductor().displayMode;
    // While skipping, effects that the manager marks as skip effects are not started, so an
    // exchange among them causes no wait either. Other effects still start in the skip modes.
    if ((mode == DisplaySkipRead || mode == DisplaySkipAll) && effects->IsSkipEffect(name) == 1)
        return StatePlaying;
    using Result = Effects::EffectManager::StartResult;
    // The position and argument go through as raw text, and either may be empty. An unregistered
    // name is the one result reported here.
    switch (
        effects->Start(name, element->GetAttribute("position"), element->GetAttribute("argument"), scene)) {
        case Result::Unregistered:
            CommandSupport::Report("<effect>存在しないエフェクトです。:" + name);
            return StatePlaying;
        case Result::Exchange:
            return StateEffectWait;
        default:
            return StatePlaying;
    }
}

}  // namespace Scenario
