#include "engine/scenario/commands/SelectCommand.h"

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
