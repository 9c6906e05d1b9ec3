/*
 * Runs the "/if" script command by clearing the branch flag that "if" sets and "else" reads. It
 * has no mode guard, so the flag is cleared in jump mode too.
 */
#include "engine/scenario/commands/EndIfCommand.h"

#include "engine/core/variable/PlayData.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<EndIfCommand> kRegistration("/if");

}  // namespace

int EndIfCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenario::IStory* story = CommandSupport::StoryScene(scene);
    if (story == nullptr) return StatePlaying;
    story->Conductor().ifBranchTaken = 0;
    // "if" writes the flag to the play data as well, so both copies are reset together and stay
    // equal.
    if (Variable::PlayData::instance != nullptr) Variable::PlayData::instance->ifState = 0;
    return StatePlaying;
}

}  // namespace Scenario
