/*
 * Ends a monologue by starting to hide the current text box and answering with the text box wait
 * state; without a story or a box there is nothing to wait for and the script plays on.
 */
#include "engine/scenario/MonologueEndCommand.h"

#include "engine/objects/TextBox.h"
#include "engine/scenario/CommandRegistrar.h"
#include "engine/scenario/CommandSupport.h"
#include "engine/scenario/Element.h"
#include "engine/scenario/StateId.h"
#include "engine/scenes/ScenarioScene.h"

namespace Scenario {
namespace {

const CommandRegistration<MonologueEndCommand> kRegistration("/monologue");

}  // namespace

int MonologueEndCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenes::ScenarioScene* story = CommandSupport::Guarded(scene, Guard::NotInJump);
    if (story == nullptr) return StatePlaying;
    Objects::TextBox* box = story->GetCurrentTextBox();
    if (box == nullptr) return StatePlaying;
    // This only sets the transition; the box is still there when Execute returns, hence the wait
    // state instead of StatePlaying.
    box->SetTransitionState(Objects::TextBox::kHiding);
    return StateTextBoxWait;
}

}  // namespace Scenario
