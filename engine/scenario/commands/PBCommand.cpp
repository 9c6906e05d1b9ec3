/*
 * Runs the "pb" command: it adds the current page to the history, notes when the wait began and
 * answers StateTextWait. In jump mode the break is passed over and nothing is recorded.
 */
#include "engine/scenario/commands/PBCommand.h"

#include "engine/core/variable/PlayData.h"
#include "engine/objects/TextBox.h"
#include "engine/platform/Clock.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<PBCommand> kRegistration("pb");

}  // namespace

int PBCommand::Execute(Scenes::Scene* scene, Element* element) {
    (void)element;
    Scenario::IStory* story = CommandSupport::StoryScene(scene);
    if (story == nullptr) return StateTextWait;
    ScenarioConductor& conductor = story->Conductor();
    if (conductor.displayMode == DisplayJump) return StatePlaying;
    // Must happen while the page's text still stands in the box; the clearing is only requested
    // below, through clearPagePending.
    if (Objects::TextBox* box = story->GetCurrentTextBox()) box->AddToHistory();
    conductor.waitStart = Platform::Clock::Now();
    // A nonzero selectItem leaves the flag as it was; it does not reset a clear that is already
    // pending.
    if (Variable::PlayData::instance == nullptr || Variable::PlayData::instance->selectItem == 0)
        conductor.clearPagePending = true;
    return StateTextWait;
}

}  // namespace Scenario
