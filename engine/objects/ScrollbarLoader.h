#pragma once

#include "engine/objects/IObjectLoader.h"

namespace Objects {

// The body of a "scrollbar" object file: name, picture (below the texture folder's "UI\"), orientation
// (1 vertical), the knob's two limits, then the track, knob and pressed-knob cells.
class ScrollbarLoader : public IObjectLoader {
public:
    Object* Load(ObjectLoader& loader) override;
};

}  // namespace Objects
