#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// One letter of the page into the current box: in the colour on top of the box's colour stack (the
// glossary colour inside "tips"), held for the reading inside "ruby", a line break for "\n" (none on a
// page that is still empty).
class LetterCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
