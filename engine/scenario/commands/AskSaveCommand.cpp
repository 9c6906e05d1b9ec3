/*
 * Halts the script at a save point by recording where to resume, fading out the sound and
 * returning StateSceneWait, which ends the executor's run.
 */
#include "engine/scenario/commands/AskSaveCommand.h"

#include "engine/core/variable/PlayData.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/objects/TextBox.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<AskSaveCommand> kRegistration("asksave");

}  // namespace

int AskSaveCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenario::IStory* story = CommandSupport::StoryScene(scene);
    if (story == nullptr) return StatePlaying;
    ScenarioConductor& conductor = story->Conductor();
    // A jump must not carry on past the save point, so it is ended here and the current text box,
    // if there is one, is hidden at once.
    if (conductor.displayMode == DisplayJump) {
        story->LeaveJumpMode();
        conductor.displayMode = DisplayNormal;
        if (Objects::TextBox* box = story->GetCurrentTextBox()) box->HideNow();
    }
    if (Variable::PlayData::instance != nullptr) Variable::PlayData::instance->scriptLine = element->line + 1;
    if (Audio::SoundManager::instance != nullptr) Audio::SoundManager::instance->FadeOutCategory(-1, 100);
    return StateSceneWait;
}

}  // namespace Scenario
