/*
 * Runs the "color" script command by pushing a colour onto the current text box's colour stack,
 * where "/color" later pops it. It does nothing in jump mode or inside a "selectitem" block, and
 * "/color" uses the same guard so that pushes and pops stay paired.
 */
#include "engine/scenario/commands/ColorCommand.h"

#include "engine/objects/TextBox.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<ColorCommand> kRegistration("color");

}  // namespace

int ColorCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenario::IStory* story = CommandSupport::Guarded(scene, Guard::NotInJumpOrSelectItem);
    if (story == nullptr) return StatePlaying;
    const std::string value = element->GetAttribute("value");
    if (value.empty()) {
        CommandSupport::Report("<color>：valueの指定が必要です。");
        return StatePlaying;
    }
    // Text without hexadecimal digits still pushes 0, so the matching "/color" has an entry of its
    // own to pop.
    if (Objects::TextBox* box = story->GetCurrentTextBox())
        box->m_messageText.m_colorStack.push_back(CommandSupport::ReadColor(value, 0));
    return StatePlaying;
}

}  // namespace Scenario
