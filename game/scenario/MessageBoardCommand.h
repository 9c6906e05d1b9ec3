#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// "messageboard": a picture (and a sound) on the message-board screen over the story, whose text box
// stays hidden meanwhile; the story waits until the screen returns.
class MessageBoardCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
