#include "engine/scenario/commands/SelectItemEndCommand.h"

#include "engine/core/variable/PlayData.h"
#include "engine/objects/TextBox.h"
#include "engine/objects/controls/Button.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<SelectItemEndCommand> kRegistration("/selectitem");

}  // namespace

int SelectItemEndCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenario::IStory* story = CommandSupport::StoryScene(scene);
    if (story == nullptr) return StatePlaying;
    ScenarioConductor& conductor = story->Conductor();
    if (conductor.displayMode == DisplayJump) {
        story->LeaveJumpMode();
        conductor.displayMode = DisplayNormal;
        // The jump passed every speaker and monologue line since it started: the play record would
        // still point there, and a save at this choice would resume pages before it, with the choice's
        // select-item flag set. It resumes here, at the choice, instead.
        if (Variable::PlayData::instance != nullptr) Variable::PlayData::instance->scriptLine = element->line;
    }
    if (Variable::PlayData::instance != nullptr) Variable::PlayData::instance->jumpLock = 1;
    Objects::TextBox* box = story->GetCurrentTextBox();
    if (box != nullptr)
        if (Controls::Button* jump = box->FindButton("tbU_JUMP")) jump->m_enabled = 0;
    conductor.inSelectItem = false;
    if (box != nullptr) box->m_held = 0;
    return StatePlaying;
}

}  // namespace Scenario
