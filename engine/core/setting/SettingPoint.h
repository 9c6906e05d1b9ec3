#pragma once

namespace Setting {

// A position in pixels of the game's coordinate space.
struct SettingPoint {
    int X = 0;
    int Y = 0;
};

}  // namespace Setting
