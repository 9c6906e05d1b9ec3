#pragma once

namespace Setting {

// A size in pixels.
struct SettingSize {
    int Width = 0;
    int Height = 0;
};

}  // namespace Setting
