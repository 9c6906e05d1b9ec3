#pragma once

namespace Scenes {

// A screen that saves or loads slots and can be opened for loading only. The screens that open it by
// its registered name (the title's load entry) switch it before its first update.
class ILoadModeScreen {
public:
    virtual ~ILoadModeScreen() = default;
    virtual void SetLoadMode() = 0;
};

}  // namespace Scenes
