#pragma once

#include "engine/core/setting/SettingFont.h"

namespace Setting {

// The record `History`: the backlog's fonts and line pitch. `WordFont`'s colours and switches also
// colour the choice texts.
struct HistorySetting {
    SettingFont NameFont;
    SettingFont WordFont;
    int WordLineHeight = 0;
};

}  // namespace Setting
