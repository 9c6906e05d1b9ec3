/*
 * Clears the choice items, prepares the story for a called screen and opens the ending over it,
 * without asking for the text box to be hidden.
 */
#include "game/scenario/EndingCommand.h"

#include "engine/scenario/IStory.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/ScreenNames.h"
#include "game/scenario/CalledScreen.h"

namespace Scenario {
namespace {

const CommandRegistration<EndingCommand> kRegistration("ending");

}  // namespace

int EndingCommand::Execute(Scenes::Scene* scene, Element* element) {
    Scenario::IStory* story = CommandSupport::StoryScene(scene);
    if (story == nullptr || element == nullptr) return StatePlaying;
    story->ClearCaseItems();
    // Prepare comes before Call so that jump mode has ended by the time the screen opens.
    CalledScreen::Prepare(*story, false);
    CalledScreen::Call(*story, Scenes::ScreenNames::kEndingScene);
    return StateSceneWait;
}

}  // namespace Scenario
