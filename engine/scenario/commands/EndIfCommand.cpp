#include "engine/scenario/commands/EndIfCommand.h"

#include "engine/core/variable/PlayData.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"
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
    if (Variable::PlayData::instance != nullptr) Variable::PlayData::instance->ifState = 0;
    return StatePlaying;
}

}  // namespace Scenario
