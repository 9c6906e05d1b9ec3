/*
 * Ends a glossary word by emptying the tip name that the opening command stored in the current
 * text box. It skips that command's jump guard, so in a story scene the name is cleared during a
 * jump too.
 */
#include "engine/scenario/commands/TipsEndCommand.h"

#include "engine/objects/TextBox.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<TipsEndCommand> kRegistration("/tips");

}  // namespace

int TipsEndCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenario::IStory* story = CommandSupport::StoryScene(scene);
    if (story == nullptr) return StatePlaying;
    if (Objects::TextBox* box = story->GetCurrentTextBox()) box->m_tipName.clear();
    return StatePlaying;
}

}  // namespace Scenario
