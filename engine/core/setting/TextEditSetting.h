#pragma once

#include <cstdint>
#include <string>

#include "engine/core/setting/SettingFont.h"
#include "engine/core/setting/SettingPoint.h"
#include "engine/core/setting/SettingSize.h"

namespace Setting {

// The record `TextEdit`: the name-entry field. The font's `Size` is also the caret's height, and the
// input method's composition is drawn in its colours.
struct TextEditSetting {
    SettingFont Font;
    std::string TextureFile;  // image of the field, in the texture folder
    SettingPoint BaseUV;      // the field's picture within that image
    SettingSize BaseSize;
    uint32_t CaretColor = 0;
};

}  // namespace Setting
