#pragma once

#include "engine/core/setting/SettingFont.h"

namespace Setting {

// The record `Config`: the configuration screen.
struct ConfigSetting {
    SettingFont ExplainFont;  // not used
    int CharacterCount = 0;   // characters whose voice switches the screen shows
};

}  // namespace Setting
