/*
 * Reads the attributes of a camera element and hands one of three actions to the story's camera,
 * with the speed as a count of frames. It returns StatePlaying at once, so the script does not
 * wait for the movement to end. Missing or unknown values are reported and leave the camera alone.
 */
#include "engine/scenario/commands/CameraCommand.h"

#include <algorithm>
#include <cstdio>

#include "engine/media/drawing/MovableCamera.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/PlacedObjects.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<CameraCommand> kRegistration("camera");

}  // namespace

int CameraCommand::Execute(Scenes::Scene* scene, Element* element) {
    Scenario::IStory* story = CommandSupport::Guarded(scene, Guard::NotInJumpOrSelectItem);
    if (element == nullptr || story == nullptr) return StatePlaying;
    const std::string action = element->GetAttribute("action");
    if (action.empty()) {
        CommandSupport::Report("<camera>：actionの指定が必要です。");
        return StatePlaying;
    }
    const int x = CommandSupport::ReadNumber(element->GetAttribute("x"), 0);
    const int y = CommandSupport::ReadNumber(element->GetAttribute("y"), 0);
    float scale = 0.0f;
    if (std::sscanf(element->GetAttribute("scale").c_str(), "%f", &scale) != 1) scale = 0.0f;
    const std::string speedText = element->GetAttribute("speed");
    // Only "reset" may omit the speed, which then falls back to 0.
    if (action != "reset" && speedText.empty()) {
        CommandSupport::Report("<camera>：speedの指定が必要です。");
        return StatePlaying;
    }
    // A negative count of frames would leave the camera where it is: it arrives at the next frame.
    const int speed = std::max(0, CommandSupport::ReadNumber(speedText, 0));
    if (action == "move") {
        // The script names the point to be centred, while the pan takes an offset from the unmoved
        // view. In a game of 1280 by 720, (640, 360) gives (0, 0) and (900, 360) gives (260, 0).
        story->StoryCamera().PanTo(x - PlacedObjects::GameWidth() / 2, y - PlacedObjects::GameHeight() / 2,
                                   speed);
    } else if (action == "zoom") {
        story->StoryCamera().ZoomTo(scale, speed);
    } else if (action == "reset") {
        story->StoryCamera().ResetView(speed);
    } else {
        CommandSupport::Report("<action>：不明なactionです。(" + action + ")");
    }
    return StatePlaying;
}

}  // namespace Scenario
