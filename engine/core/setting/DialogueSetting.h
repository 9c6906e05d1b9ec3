#pragma once

#include <string>

#include "engine/core/setting/SettingFont.h"
#include "engine/core/setting/SettingPoint.h"

namespace Setting {

// The record `Dialog`: the confirmation dialog and its question texts.
struct DialogueSetting {
    std::string Object;     // layout of the dialog
    SettingPoint Position;  // position of the question text
    SettingFont Font;

    struct Messages {
        std::string End;          // before the game ends
        std::string Save;         // not used
        std::string Title;        // before returning to the title screen
        std::string Load;         // before a save is loaded
        std::string ConfigSave;   // whether changed options are saved on leaving the configuration
        std::string ConfigReset;  // before the options are reset
        std::string OverWrite;    // before a save slot is overwritten
    } Messages;

    std::string Se;  // not used: the dialog's sound is the `DialogSe` of `System`
};

}  // namespace Setting
