#pragma once

#include "engine/core/setting/SettingFont.h"

namespace Setting {

// The record `Select`: the choice menu. Only the font's Name and Size are used; the choice texts take
// their colours and switches from the `WordFont` of `History`.
struct SelectSetting {
    SettingFont Font;
};

}  // namespace Setting
