#pragma once

#include <cstdint>

#include "engine/effects/WeakRef.h"
#include "engine/objects/BoardObject.h"

namespace Effects {

// A board an effect shows as a member of a layer. The layer's object manager may delete it before the
// effect does (when the scene deletes all its objects), so the effect holds it through a WeakRef.
class EffectBoard : public Objects::BoardObject {
public:
    // Takes the texture board over (it goes with this object); at (0, 0) with alpha 255.
    EffectBoard(Drawing::TextureBoard* board, const char* name);

    // Corner colours of the object and of its board.
    void SetColor(uint32_t color);

    LifeToken m_life;
};

// Takes the board out of the layer that holds it, if any, then finalises and deletes it.
void DiscardBoard(WeakRef<EffectBoard>& board);

}  // namespace Effects
