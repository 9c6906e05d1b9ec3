/*
 * Marks that the script is inside a select-item block, so that other code can tell this stretch
 * from ordinary script, and then plays on.
 */
#include "engine/scenario/commands/SelectItemCommand.h"

#include "engine/core/variable/PlayData.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<SelectItemCommand> kRegistration("selectitem");

}  // namespace

int SelectItemCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenario::IStory* story = CommandSupport::StoryScene(scene);
    if (story == nullptr) return StatePlaying;
    // The mark is kept in two places: on the conductor, where the closing command clears it, and
    // as 1 in the play record when one exists.
    story->Conductor().inSelectItem = true;
    if (Variable::PlayData::instance != nullptr) Variable::PlayData::instance->selectItem = 1;
    return StatePlaying;
}

}  // namespace Scenario
