/*
 * Closes an "if" block by clearing the branch mark in both places that hold it, the conductor and
 * the play record, so that a later "else" does not take this block's result for its own.
 */
#include "engine/scenario/EndIfCommand.h"

#include "engine/core/variable/PlayData.h"
#include "engine/scenario/CommandRegistrar.h"
#include "engine/scenario/CommandSupport.h"
#include "engine/scenario/Element.h"
#include "engine/scenario/StateId.h"
#include "engine/scenes/ScenarioScene.h"

namespace Scenario {
namespace {

const CommandRegistration<EndIfCommand> kRegistration("/if");

}  // namespace

int EndIfCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenes::ScenarioScene* story = CommandSupport::StoryScene(scene);
    if (story == nullptr) return StatePlaying;
    story->m_conductor.ifBranchTaken = 0;
    // The play record may not exist; the conductor's mark is cleared regardless.
    if (Variable::PlayData::instance != nullptr) Variable::PlayData::instance->ifState = 0;
    return StatePlaying;
}

}  // namespace Scenario
