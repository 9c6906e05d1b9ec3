#pragma once

#include "engine/core/utility/Singleton.h"

namespace Input {

// The decorated mouse cursor. Only what the scenes call is here so far: the kind of cursor asked for
// this frame (0 arrow, 1 hand, 2 I-beam), which falls back to the arrow every frame. The cursor
// pictures come with the decorator itself.
class MouseDecorater : public Utility::Singleton<MouseDecorater> {
public:
    void Load() {}
    void Clear() {}
    void SetKind(int kind) { m_kind = kind; }
    void Update() { m_kind = 0; }

    int m_kind = 0;
};

}  // namespace Input
