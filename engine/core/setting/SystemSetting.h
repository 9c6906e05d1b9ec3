#pragma once

#include <cstdint>
#include <string>

#include "engine/core/setting/SettingFont.h"
#include "engine/core/setting/SettingSize.h"

namespace Setting {

// The record `System`: the window, the save folder's names, the start scene, the switches for packing,
// debugging and scrambled databases, the frame rate, the cursors and the sound effects. Fields are in
// file order.
struct SystemSetting {
    struct Window {
        SettingSize Size;   // the game size: back buffer and coordinate space
        std::string Title;  // caption of the main window
    } Window;

    // The save folder below the application-data folder: CompanyName/ProductName/Version÷100 ("%1.1lf")
    // and DiskName when it is not empty.
    std::string CompanyName;
    std::string ProductName;
    int Version = 0;
    std::string DiskName;

    uint32_t BackgroundColor = 0;  // the screen's clear colour (red, green and blue are used)

    // Layouts shown as indicators of the automatic, skip and jump modes.
    std::string AutoMode;
    std::string SkipMode;
    std::string JumpMode;

    struct Save {
        SettingSize ThumnailSize;  // spelt so in the file
        int QuickLoadItemCount = 0;
    } Save;

    int GameHeroineName = 0;  // not used
    int GameFps = 0;          // frames per second; the frame loop treats 0 or below as 60

    std::string CursorArrow;
    std::string CursorHand;
    std::string CursorIBeam;

    // Script tag names separated by commas or blanks that also count as text lines for read marks.
    std::string AlreadyReadTextDelimiter;
    std::string StartSceneName;
    std::string StartScriptFile;

    int Pack = 0;           // 0 loose files, otherwise the archives; 2 the scenario scripts from archives too
    int DebugWindow = 0;    // non-zero: the debug window exists and F10 saves a screenshot
    int SaveDataCrypt = 0;  // non-zero: the save database is "sd.dat"
    int GameDataCrypt = 0;  // non-zero: the game database is read from "gd.dat"

    std::string CgClick;
    std::string ScreenExchangeSe;  // not used
    std::string SaveLoadSe;
    std::string DialogSe;
    std::string SelectBoxSe;
    std::string LoveUpSe;
    std::string OpeningMovieName;
    std::string DayFlagName;
    std::string RouteFlagName;
    int BgmFadeWhenPlayVoice = 0;  // exactly 1 lowers the BGM while a voice plays
    SettingFont DefaultFont;       // the glossary's font (Name and Size only)
};

}  // namespace Setting
