#pragma once

#include <cstdint>
#include <string>

#include "engine/core/setting/SettingFont.h"
#include "engine/core/setting/SettingPoint.h"

namespace Setting {

// The record `Special`: the screens of the bonus menu.
struct SpecialSetting {
    SettingFont MemoryNameFont;     // entries of the scene-replay list
    SettingFont MemoryExplainFont;  // not used
    uint32_t MemorySelectColor = 0;
    uint32_t TipsSelectColor = 0;
    uint32_t TipsWordsCount = 0;  // glossary entries on one page
    uint32_t TipsPageCount = 0;   // glossary pages
    SettingFont VoiceInformationFont;
    SettingFont VoiceItemFont;
    uint32_t VoiceSelectItemColor = 0;
    std::string MenuSe;  // not used
    std::string SelectSe;
    SettingPoint SoundNumberUV;  // texture positions of the music room's track numbers and titles
    SettingPoint SoundTitleUV;
};

}  // namespace Setting
