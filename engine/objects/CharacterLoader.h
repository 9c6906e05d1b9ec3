#pragma once

#include "engine/objects/IObjectLoader.h"

namespace Objects {

// The body of a "character" object file: name, sheet picture (below the texture folder's
// "Character\"), hot spot, body cell, the part lists of faces, eyes, cheeks and mouths, then the back
// and front animation lists.
class CharacterLoader : public IObjectLoader {
public:
    Object* Load(ObjectLoader& loader) override;
};

}  // namespace Objects
