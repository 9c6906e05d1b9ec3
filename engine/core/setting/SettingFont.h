#pragma once

#include <cstdint>
#include <string>

namespace Setting {

// A font with its colours, shared by many setting records. Colours are 0xAARRGGBB.
struct SettingFont {
    std::string Name;
    int Size = 0;
    uint32_t ForeColor = 0;
    uint32_t ShadowColor = 0;
    uint32_t LineColor = 0;
    int WithShadow = 1;
    int WithLine = 1;
};

}  // namespace Setting
