#pragma once

#include <cstdint>
#include <string>

#include "engine/core/setting/SettingFont.h"
#include "engine/core/setting/SettingPoint.h"

namespace Setting {

// The record `Tips`: the box that explains a term of the story.
struct TipsSetting {
    std::string Object;  // layout of the tips box
    SettingFont WordFont;
    SettingPoint WordPoint;
    SettingFont ExplainFont;
    SettingPoint ExplainPoint;
    std::string OpenSEFile;
    std::string CloseSEFile;
    // Colour of a term with a tip inside the story text. A file that stops before it leaves opaque
    // white, so such a term stays readable instead of holding an undefined colour.
    uint32_t TextBoxColor = 0xFFFFFFFF;
};

}  // namespace Setting
