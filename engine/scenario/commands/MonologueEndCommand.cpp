/*
 * Runs the "/monologue" command by starting the hiding transition of the current text box and
 * answering StateTextBoxWait. Without an element, a story or a box it answers StatePlaying, so the
 * script never waits for a transition that was not started.
 */
#include "engine/scenario/commands/MonologueEndCommand.h"

#include "engine/objects/TextBox.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<MonologueEndCommand> kRegistration("/monologue");

}  // namespace

int MonologueEndCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenario::IStory* story = CommandSupport::Guarded(scene, Guard::NotInJump);
    if (story == nullptr) return StatePlaying;
    // The box is whichever one is current, not a lookup of the monologue box by name.
    Objects::TextBox* box = story->GetCurrentTextBox();
    if (box == nullptr) return StatePlaying;
    box->SetTransitionState(Objects::TextBox::kHiding);
    return StateTextBoxWait;
}

}  // namespace Scenario
