/*
 * Hides or shows the story's current text box and waits in the text box state only when a
 * transition was really started. The wanted visibility is also noted in the story's text box base,
 * 0 for hidden and 1 for shown, before the box itself is looked at.
 */
#include "engine/scenario/commands/TextBoxCommand.h"

#include "engine/objects/TextBox.h"
#include "engine/platform/Cp932.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/ScreenNames.h"

namespace Scenario {
namespace {

const CommandRegistration<TextBoxCommand> kRegistration("textbox");

}  // namespace

int TextBoxCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenario::IStory* story = CommandSupport::Guarded(scene, Guard::JumpRule);
    if (story == nullptr || story->GetCurrentTextBox() == nullptr) return StatePlaying;
    // Only the exact text "off" hides; a missing attribute or any other value shows the box.
    const bool show = element->GetAttribute("visible") != "off";
    if (!show) {
        story->TextBoxBase() = 0;
        Objects::TextBox* box = story->GetCurrentTextBox();
        switch (box->m_transitionState) {
            case Objects::TextBox::kKeptHidden:
                // The state is set again after HideNow, so the box remains kept hidden whatever
                // state that call leaves.
                box->HideNow();
                box->m_transitionState = Objects::TextBox::kKeptHidden;
                return StatePlaying;
            case Objects::TextBox::kHidden:
            case Objects::TextBox::kHiding:
                return StatePlaying;
            default:
                box->SetTransitionState(Objects::TextBox::kHiding);
                box->m_held = 1;
                return StateTextBoxWait;
        }
    }
    story->TextBoxBase() = 1;
    // This runs before the box is fetched again below, because changing the name changes which box
    // is current.
    if (Platform::Cp932::Find(story->CurrentTextBoxName(), Scenes::ScreenNames::kMonologueBox) !=
        std::string::npos)
        story->CurrentTextBoxName() = Scenes::ScreenNames::kDialogueBox;
    Objects::TextBox* box = story->GetCurrentTextBox();
    if (box == nullptr) return StatePlaying;
    if (box->m_transitionState != Objects::TextBox::kShown &&
        box->m_transitionState != Objects::TextBox::kShowing) {
        box->SetTransitionState(Objects::TextBox::kShowing);
        return StateTextBoxWait;
    }
    return StatePlaying;
}

}  // namespace Scenario
