#include "engine/scenario/commands/SelectCommand.h"

#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/Preference.h"
#include "engine/objects/TextBox.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<SelectCommand> kRegistration("select");

}  // namespace

int SelectCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenario::IStory* story = CommandSupport::StoryScene(scene);
    if (story == nullptr) return StatePlaying;
    ScenarioConductor& conductor = story->Conductor();
    story->ClearCaseItems();
    const bool jumping = conductor.displayMode == DisplayJump;
    if (jumping) story->LeaveJumpMode();
    // A save at the choice resumes at the choice, however it was reached: by clicks, skip or auto the
    // play record still points at the page before it, whose load would wait for a click there; after a
    // jump, at the page where the jump started.
    if (Variable::PlayData::instance != nullptr) Variable::PlayData::instance->scriptLine = element->line;
    const Variable::Preference* preference = Variable::Preference::instance;
    if (!jumping && (preference == nullptr || preference->selectstop == 0)) return StatePlaying;
    conductor.displayMode = DisplayNormal;
    if (Objects::TextBox* box = story->GetCurrentTextBox()) {
        box->ReleaseAutoButton();
        box->ReleaseSkipButton();
    }
    return StatePlaying;
}

}  // namespace Scenario
