#pragma once

#include <string>

#include "engine/core/setting/SettingFont.h"
#include "engine/core/setting/SettingPoint.h"

namespace Setting {

// The record `Place`: the caption that names the place of a scene.
struct PlaceSetting {
    SettingFont Font;
    SettingPoint TextPosition;
    std::string Object05;  // not used
    std::string Object10;  // not used
    std::string Object15;  // not used
};

}  // namespace Setting
