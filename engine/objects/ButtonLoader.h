#pragma once

#include "engine/objects/IObjectLoader.h"

namespace Objects {

// The body of a "button" object file: name, picture (below the texture folder's "UI\"), decide sound,
// the normal, hover, decided and disabled cells, then, when the file holds them, the decide effect and
// a spare text.
class ButtonLoader : public IObjectLoader {
public:
    Object* Load(ObjectLoader& loader) override;
};

}  // namespace Objects
