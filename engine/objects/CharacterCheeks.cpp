/*
 * Blends the cheeks while m_shown is set; otherwise clears the dirty flag without drawing.
 */
#include "engine/objects/CharacterCheeks.h"

namespace Objects {

void CharacterCheeks::Compose(const PixelSurface& source, PixelSurface& destination) {
    if (m_shown != 0)
        CharacterBodyParts::Compose(source, destination);
    else
        m_dirty = 0;
}

}  // namespace Objects
