#include "engine/scenario/commands/ColorEndCommand.h"

#include "engine/objects/TextBox.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<ColorEndCommand> kRegistration("/color");

}  // namespace

int ColorEndCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenario::IStory* story = CommandSupport::Guarded(scene, Guard::NotInJumpOrSelectItem);
    if (story == nullptr) return StatePlaying;
    Objects::TextBox* box = story->GetCurrentTextBox();
    // The box's own colour stays at the bottom: letters after one "/color" too many keep it.
    if (box != nullptr && box->m_messageText.m_colorStack.size() > 1)
        box->m_messageText.m_colorStack.pop_back();
    return StatePlaying;
}

}  // namespace Scenario
