/*
 * Switches the story to another text box by name and starts showing it, then waits for the
 * transition. The name is checked against the story's boxes first, so an empty or unknown type is
 * reported and leaves the current box unchanged.
 */
#include "engine/scenario/commands/TextBoxTypeCommand.h"

#include "engine/objects/TextBox.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<TextBoxTypeCommand> kRegistration("textboxtype");

}  // namespace

int TextBoxTypeCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenario::IStory* story = CommandSupport::StoryScene(scene);
    if (story == nullptr) return StatePlaying;
    const std::string type = element->GetAttribute("type");
    if (type.empty()) {
        CommandSupport::Report("<textboxtype>：typeの指定が必要です。");
        return StatePlaying;
    }
    const auto found = story->TextBoxes().find(type);
    // An entry may exist with a null box, so both cases are refused before the pointer is used.
    if (found == story->TextBoxes().end() || found->second == nullptr) {
        CommandSupport::Report("<textboxtype>：存在しないtypeが指定されました。");
        return StatePlaying;
    }
    story->CurrentTextBoxName() = type;
    // The box remembers the script line of this element as its speaker line.
    found->second->m_speakerLine = element->line;
    found->second->SetTransitionState(Objects::TextBox::kShowing);
    return StateTextBoxWait;
}

}  // namespace Scenario
