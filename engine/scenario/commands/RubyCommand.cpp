/*
 * Runs the "ruby" command: it adds a Ruby with its reading to the current box's message and marks
 * it open. RubyEndCommand later fetches it with GetLastRuby, adds its base letters to the message
 * and places the reading.
 */
#include "engine/scenario/commands/RubyCommand.h"

#include "engine/objects/Ruby.h"
#include "engine/objects/TextBox.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<RubyCommand> kRegistration("ruby");

}  // namespace

int RubyCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenario::IStory* story = CommandSupport::Guarded(scene, Guard::NotInJump);
    const std::string value = element->GetAttribute("value");
    if (story == nullptr || value.empty()) return StatePlaying;
    Objects::TextBox* box = story->GetCurrentTextBox();
    if (box == nullptr) return StatePlaying;
    Objects::DecorativeText& message = box->m_messageText;
    // Created only after the checks above, so an empty reading neither adds a Ruby nor opens one.
    auto* ruby = new Objects::Ruby();
    message.AddRuby(ruby);
    ruby->SetReading(value);
    message.m_rubyOpen = 1;
    // The index the next letter will get: with 5 letters in the message it is 5, the place of the
    // first base letter once "/ruby" adds it.
    ruby->m_startIndex = static_cast<int>(message.m_letters.size());
    return StatePlaying;
}

}  // namespace Scenario
