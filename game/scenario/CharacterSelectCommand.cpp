/*
 * Drops the choice items and the last selected item, then opens the character-select screen over
 * the story and puts the story into its scene wait.
 */
#include "game/scenario/CharacterSelectCommand.h"

#include "engine/core/variable/PlayData.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/ScreenNames.h"
#include "game/scenario/CalledScreen.h"

namespace Scenario {
namespace {

const CommandRegistration<CharacterSelectCommand> kRegistration("characterselect");

}  // namespace

int CharacterSelectCommand::Execute(Scenes::Scene* scene, Element* element) {
    Scenario::IStory* story = CommandSupport::StoryScene(scene);
    if (story == nullptr || element == nullptr) return StatePlaying;
    story->ClearCaseItems();
    if (Variable::PlayData::instance != nullptr) Variable::PlayData::instance->selectItem = 0;
    story->Conductor().clearPagePending = true;
    CalledScreen::Prepare(*story, false);
    CalledScreen::Call(*story, Scenes::ScreenNames::kCharacterSelectScene);
    // The wait is returned whether or not a screen was found: with none, Call only logs, and the
    // scene wait ends at the story's next update.
    return StateSceneWait;
}

}  // namespace Scenario
