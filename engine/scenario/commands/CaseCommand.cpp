/*
 * Turns a case element into a CaseItem and appends it to the story's list, so the options keep the
 * order of the script.
 */
#include "engine/scenario/commands/CaseCommand.h"

#include "engine/scenario/IStory.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<CaseCommand> kRegistration("case");

}  // namespace

int CaseCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenario::IStory* story = CommandSupport::StoryScene(scene);
    if (story == nullptr) return StatePlaying;
    const std::string value = element->GetAttribute("value");
    const std::string block = element->GetAttribute("block");
    // Both value and block are required; a case without either is left out with no report.
    if (value.empty() || block.empty()) return StatePlaying;
    // The list receives a raw pointer and nothing here deletes it, so releasing the item falls to
    // whoever empties the list.
    auto* item = new Scenario::CaseItem();
    item->value = value;
    item->jumpBlock = block;
    item->name = element->GetAttribute("name");
    item->point = CommandSupport::ReadNumber(element->GetAttribute("point"), 0);
    item->argument = element->GetAttribute("argument");
    // Only the exact text "false" disables a case; "0" or a missing attribute leaves it enabled.
    item->enabled = element->GetAttribute("enabled") == "false" ? 0 : 1;
    story->CaseItems().push_back(item);
    return StatePlaying;
}

}  // namespace Scenario
