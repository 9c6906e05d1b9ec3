/*
 * Unlocks a glossary entry and stores its name in the current text box, where it stays until the
 * closing command clears it. An element without a name is reported and changes neither.
 */
#include "engine/scenario/commands/TipsCommand.h"

#include "engine/core/gamedata/TipsManager.h"
#include "engine/objects/TextBox.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<TipsCommand> kRegistration("tips");

}  // namespace

int TipsCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenario::IStory* story = CommandSupport::Guarded(scene, Guard::NotInJump);
    if (story == nullptr) return StatePlaying;
    const std::string name = element->GetAttribute("name");
    if (name.empty()) {
        CommandSupport::Report("<tips>：nameの指定が必要です。");
        return StatePlaying;
    }
    // The unlocking does not depend on a text box: the entry is unlocked even when no box is
    // current.
    if (GameData::TipsManager::instance != nullptr) GameData::TipsManager::instance->Unlock(name);
    if (Objects::TextBox* box = story->GetCurrentTextBox()) box->m_tipName = name;
    return StatePlaying;
}

}  // namespace Scenario
