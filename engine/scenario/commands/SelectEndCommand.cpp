/*
 * Closes a choice block by handing the conductor over to its choice state, provided the block left
 * at least one case item.
 */
#include "engine/scenario/commands/SelectEndCommand.h"

#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<SelectEndCommand> kRegistration("/select");

}  // namespace

int SelectEndCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenario::IStory* story = CommandSupport::StoryScene(scene);
    // With no items there would be nothing to pick, so the script plays on instead of entering the
    // choice state.
    if (story == nullptr || story->CaseItems().empty()) return StatePlaying;
    story->Conductor().choiceMenuName = "normal";
    return StateChoice;
}

}  // namespace Scenario
