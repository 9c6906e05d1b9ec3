/*
 * Runs the "name" command, which puts the speaker into the current text box, brings the box back
 * if it is hidden or hiding, and records the element's line in the box and in the play data. It
 * answers StatePlaying, so the script does not wait for the box to finish showing.
 */
#include "engine/scenario/commands/NameCommand.h"

#include "engine/core/variable/PlayData.h"
#include "engine/objects/TextBox.h"
#include "engine/platform/Cp932.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<NameCommand> kRegistration("name");

}  // namespace

int NameCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenario::IStory* story = CommandSupport::Guarded(scene, Guard::NotInJump);
    // A tag without attributes leaves the previous speaker in place, whereas one with an empty
    // "value" goes on and sets an empty name.
    if (story == nullptr || element->attributes.empty()) return StatePlaying;
    Objects::TextBox* box = story->GetCurrentTextBox();
    if (box == nullptr) return StatePlaying;
    // Only the three hidden or hiding states start a showing transition; restarting it in other
    // states would disturb a box that is already up.
    const int transition = box->m_transitionState;
    if (transition == Objects::TextBox::kHiding || transition == Objects::TextBox::kHidden ||
        transition == Objects::TextBox::kKeptHidden)
        box->SetTransitionState(Objects::TextBox::kShowing);
    const std::string value = element->GetAttribute("value");
    // The flag needs the whole value to be "%name%", while the replacement below also works inside
    // longer text: "%name%?" gets the given name but leaves the flag at 0.
    box->m_playerNameSpeaker = value == "%name%" ? 1 : 0;
    Variable::PlayData* play = Variable::PlayData::instance;
    // Speaker lines reach the command with their names unreplaced.
    box->SetSpeakerName(Platform::Cp932::ReplaceAll(value, "%name%", play != nullptr ? play->givenName : ""));
    box->m_speakerLine = element->line;
    // A loaded game replays the page from its speaker.
    if (play != nullptr) play->scriptLine = element->line;
    return StatePlaying;
}

}  // namespace Scenario
