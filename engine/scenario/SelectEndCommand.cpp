/*
 * Closes a choice: with at least one collected case it names the menu and returns StateChoice,
 * which ends the executor's run, and with none the script simply plays on.
 */
#include "engine/scenario/SelectEndCommand.h"

#include "engine/scenario/CommandRegistrar.h"
#include "engine/scenario/CommandSupport.h"
#include "engine/scenario/Element.h"
#include "engine/scenario/StateId.h"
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
