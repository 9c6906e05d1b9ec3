/*
 * Checks that a picture is named, prepares the story, then calls the message-board screen, handing
 * it the sound and the picture just before it becomes current.
 */
#include "game/scenario/MessageBoardCommand.h"

#include "engine/scenario/IStory.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/ScreenNames.h"
#include "game/scenario/CalledScreen.h"
#include "game/scenario/IMessageBoardScreen.h"

namespace Scenario {
namespace {

const CommandRegistration<MessageBoardCommand> kRegistration("messageboard");

}  // namespace

int MessageBoardCommand::Execute(Scenes::Scene* scene, Element* element) {
    Scenario::IStory* story = CommandSupport::StoryScene(scene);
    if (story == nullptr || element == nullptr) return StatePlaying;
    const std::string image = element->GetAttribute("image");
    // Tested before Prepare, so a refused command leaves the display mode and the text box
    // untouched.
    if (image.empty()) {
        CommandSupport::Report("<messageboard>：imageを指定してください。");
        return StatePlaying;
    }
    CalledScreen::Prepare(*story, true);
    const std::string sound = element->GetAttribute("se");
    // The lambda can hold the locals by reference because Call runs it at once, on the new screen,
    // and does not keep it.
    CalledScreen::Call(*story, Scenes::ScreenNames::kMessageBoardScene, [&](Scenes::Scene& screen) {
        // A stand-in registered under the name (tests) takes nothing.
        if (auto* board = dynamic_cast<Scenes::IMessageBoardScreen*>(&screen)) board->Setup(sound, image);
    });
    return StateSceneWait;
}

}  // namespace Scenario
