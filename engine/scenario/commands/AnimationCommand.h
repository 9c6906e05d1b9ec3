#pragma once

#include <string>

#include "engine/scenario/commands/ScriptCommand.h"

namespace Objects {
class Animation;
class Character;
}  // namespace Objects

namespace Scenario {

// "animation": starts (looping or once) or stops a named animation of a character or an accessory.
class AnimationCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;

    // The named animation in the character's first list, else its second. With `play` the list's
    // default (first) animation stops and hides; without, it is rewound and shown again.
    static Objects::Animation* FindCharacterAnimation(Objects::Character& character, const std::string& name,
                                                      int play);
};

}  // namespace Scenario
