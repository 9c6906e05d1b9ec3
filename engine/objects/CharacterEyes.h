#pragma once

#include <cstdint>

#include "engine/objects/CharacterBodyParts.h"

namespace Objects {

// The eyes of a character: one part per face whose cells are the blink frames, cell 0 open. While
// blinking, a blink comes every 15 to 614 updates (by the program's random generator) and shows each
// further cell for two updates before the eyes open again.
class CharacterEyes : public CharacterBodyParts {
public:
    void Update() override;
    // Eyes open (cell 0), timer cleared, blinking or not.
    void Restart(int32_t blinking);

    int32_t m_blinking = 0;
    int32_t m_blinkTimer = 0;
};

}  // namespace Objects
