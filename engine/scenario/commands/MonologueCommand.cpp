/*
 * Runs the "monologue" command: it makes the box stored under kMonologueBox the story's current
 * one, starts its showing transition and answers StateTextBoxWait. Because the box's name is
 * written to the story, later commands that ask for the current text box work on this box.
 */
#include "engine/scenario/commands/MonologueCommand.h"

#include "engine/core/variable/PlayData.h"
#include "engine/objects/TextBox.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/ScreenNames.h"

namespace Scenario {
namespace {

// Built during static initialisation, which ties the tag to the command class without a call from
// the code below.
const CommandRegistration<MonologueCommand> kRegistration("monologue");

}  // namespace

int MonologueCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenario::IStory* story = CommandSupport::Guarded(scene, Guard::NotInJump);
    if (story == nullptr) return StatePlaying;
    // A missing entry and a null one are treated alike, and both are caught before the current
    // name changes, so the previous box stays current.
    const auto found = story->TextBoxes().find(Scenes::ScreenNames::kMonologueBox);
    if (found == story->TextBoxes().end() || found->second == nullptr) {
        CommandSupport::Report("<monologue>：monologueのテキストボックスがありません。");
        return StatePlaying;
    }
    Objects::TextBox* box = found->second;
    story->CurrentTextBoxName() = Scenes::ScreenNames::kMonologueBox;
    box->m_visible = 1;
    box->m_speakerLine = element->line;
    box->SetTransitionState(Objects::TextBox::kShowing);
    if (Variable::PlayData::instance != nullptr) Variable::PlayData::instance->scriptLine = element->line;
    // Only the exact text "off" gives 0; an absent attribute or any other text gives 1.
    const int background = element->GetAttribute("background") == "off" ? 0 : 1;
    box->SetMonologueBaseVisible(background);
    story->TextBoxBase() = background;
    return StateTextBoxWait;
}

}  // namespace Scenario
