#include "game/scenario/MessageBoardCommand.h"

#include "engine/scenario/CommandRegistrar.h"
#include "engine/scenario/CommandSupport.h"
#include "engine/scenario/Element.h"
#include "engine/scenario/StateId.h"
#include "engine/scenes/ScenarioScene.h"
#include "engine/scenes/ScreenNames.h"
#include "game/scenario/CalledScreen.h"

namespace Scenario {
namespace {

const CommandRegistration<MessageBoardCommand> kRegistration("messageboard");

}  // namespace

int MessageBoardCommand::Execute(Scenes::Scene* scene, Element* element) {
    Scenes::ScenarioScene* story = CommandSupport::StoryScene(scene);
    if (story == nullptr || element == nullptr) return StatePlaying;
    const std::string image = element->GetAttribute("image");
    if (image.empty()) {
        CommandSupport::Report("<messageboard>：imageを指定してください。");
        return StatePlaying;
    }
    CalledScreen::Prepare(*story, true);
    // The screen takes its picture and sound once it exists (it is built with the other screens).
    CalledScreen::Call(*story, Scenes::ScreenNames::kMessageBoardScene);
    return StateSceneWait;
}

}  // namespace Scenario
