#include "engine/scenario/commands/SelectEndCommand.h"

#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/ScenarioScene.h"

namespace Scenario {
namespace {

const CommandRegistration<SelectEndCommand> kRegistration("/select");

}  // namespace

int SelectEndCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenes::ScenarioScene* story = CommandSupport::StoryScene(scene);
    if (story == nullptr || story->m_caseItems.empty()) return StatePlaying;
    story->m_conductor.choiceMenuName = "normal";
    return StateChoice;
}

}  // namespace Scenario
