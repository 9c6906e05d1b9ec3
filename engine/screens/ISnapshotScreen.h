#pragma once

namespace Objects {
class BoardObject;
}

namespace Scenes {

// A screen drawn over a still picture of the screen that called it. The caller hands the picture over
// before the screen's first update; the screen owns it from then on.
class ISnapshotScreen {
public:
    virtual ~ISnapshotScreen() = default;
    virtual void SetSnapshot(Objects::BoardObject* snapshot) = 0;
};

}  // namespace Scenes
