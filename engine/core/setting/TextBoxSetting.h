#pragma once

#include <string>
#include <vector>

#include "engine/core/setting/SettingFont.h"
#include "engine/core/setting/SettingPoint.h"

namespace Setting {

// The record `TextBox`: one entry per text box the story can show, in file order. The entry whose
// `Type` is "history" describes the backlog's box.
struct TextBoxSetting {
    struct TextBox {
        std::string Type;  // the box's name, by which the scenario selects it
        SettingFont Font;
        SettingPoint TextPosition;
        SettingFont NameFont;
        SettingPoint NamePosition;
        std::string Object;         // layout of the box
        int IsSlide = 0;            // 1 slides in and out, anything else fades
        std::string IconFile;       // layout shown when the page is complete
        SettingPoint IconPosition;  // not used
        int IsNameCentering = 0;
    };
    std::vector<struct TextBox> TextBox;
};

}  // namespace Setting
