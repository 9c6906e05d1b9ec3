#pragma once

#include <exception>
#include <string>

#include "engine/core/setting/BgmSetting.h"
#include "engine/core/setting/ConfigSetting.h"
#include "engine/core/setting/DialogueSetting.h"
#include "engine/core/setting/HistorySetting.h"
#include "engine/core/setting/PlaceSetting.h"
#include "engine/core/setting/PositionSetting.h"
#include "engine/core/setting/SelectSetting.h"
#include "engine/core/setting/SkinshipSetting.h"
#include "engine/core/setting/SpecialSetting.h"
#include "engine/core/setting/SystemSetting.h"
#include "engine/core/setting/TextBoxSetting.h"
#include "engine/core/setting/TextEditSetting.h"
#include "engine/core/setting/TipsSetting.h"
#include "engine/core/setting/VoiceSetting.h"
#include "engine/core/utility/Singleton.h"

namespace Setting {

// Holds the fourteen records of the preference file. The view creates it right after the file manager
// and loads it once during start-up, before any other thread exists; afterwards nothing writes the
// records, so every thread reads the fields directly and without a lock.
class SettingManager : public Utility::Singleton<SettingManager> {
public:
    // Every record starts with its defaults.
    SettingManager();
    ~SettingManager() override;

    // Reads the preference file of the executable folder once, at start-up: the scrambled "pf.dat"
    // whenever it exists, else "Preference.xml". Any fault is thrown on to the caller, with the
    // records read before it kept and the rest at their defaults; a missing file fails at the archive
    // header.
    void Load();
    // The same for a given folder (engine text ending with '/').
    void LoadFromFolder(const std::string& folder);

    // The message box text for a failed load, given the exception that the load threw: the archive's
    // description and code for a fault of the archive library, the first sentence alone otherwise.
    static std::string DescribeLoadFailure(std::exception_ptr error);

    // The records, in file order.
    SystemSetting System;
    PositionSetting Position;
    SelectSetting Select;
    TipsSetting Tips;
    DialogueSetting Dialog;
    VoiceSetting Voice;
    BgmSetting Bgm;
    TextBoxSetting TextBox;
    PlaceSetting Place;
    HistorySetting History;
    SkinshipSetting Skinship;
    SpecialSetting Special;
    ConfigSetting Config;
    TextEditSetting TextEdit;

private:
    void LoadFile(const std::string& nativePath);
};

}  // namespace Setting
