#pragma once

#include <cstdint>

#include "engine/objects/CharacterBodyParts.h"

namespace Objects {

// The cheek variants of a character, chosen by name or index; drawn only while shown.
class CharacterCheeks : public CharacterBodyParts {
public:
    void Compose(const PixelSurface& source, PixelSurface& destination) override;

    int32_t m_shown = 0;
};

}  // namespace Objects
