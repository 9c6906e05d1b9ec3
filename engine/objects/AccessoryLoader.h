#pragma once

#include "engine/objects/IObjectLoader.h"

namespace Objects {

// The body of an "accessory" object file: name, picture (below the texture folder's "Accessory\"), hot
// spot, cell, and the animation list of its parts.
class AccessoryLoader : public IObjectLoader {
public:
    Object* Load(ObjectLoader& loader) override;
};

}  // namespace Objects
