#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// Takes things off the screen or out of the ears: everything ("all"), the placed pictures
// ("object"), accessories, animations, music, sound effects, the text box, effects or the backlog.
class ClearCommand : public ScriptCommand {
public:
    enum Kind { kBackground, kCharacter, kEventImage, kAccessory };

    int Execute(Scenes::Scene* scene, Element* element) override;

    // The alpha an object of the kind loses per frame when it fades out from `alpha` with the fade
    // divisor n (the fade time divided by the frame rate). Never 0, so every fade ends.
    static int FadeStep(Kind kind, int alpha, int n);
};

}  // namespace Scenario
