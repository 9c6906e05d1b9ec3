/*
 * Puts one input where the settings reader looks for its preferences, runs the load, and traps
 * when a load that threw has an empty description. A throw by itself is an accepted outcome.
 */
#include "fuzz/support/PreferenceLoad.h"

#include <exception>
#include <string>

#include "engine/core/setting/SettingManager.h"
#include "engine/platform/FileSystem.h"
#include "fuzz/support/FuzzScratch.h"

namespace FuzzSupport {

void LoadPreferenceFile(const char* fileName, const uint8_t* data, size_t size) {
    const auto& scratch = FuzzScratch::Instance();
    // The other form must not be there: pf.dat wins over Preference.xml.
    Platform::FileSystem::RemoveFile(scratch.Folder() + "preference/pf.dat");
    // Write replaces just the file it names, so an earlier plain input would otherwise stay beside
    // a pf.dat one.
    Platform::FileSystem::RemoveFile(scratch.Folder() + "preference/Preference.xml");
    scratch.Write(std::string("preference/") + fileName, data, size);
    Setting::SettingManager settings;
    try {
        settings.LoadFromFolder(scratch.EngineFolder() + "preference/");
    } catch (...) {
        if (Setting::SettingManager::DescribeLoadFailure(std::current_exception()).empty()) __builtin_trap();
    }
}

}  // namespace FuzzSupport
