/*
 * Copies the file-related members of the setting manager's System record into a value the caller
 * owns. A later change of the settings therefore shows only in the next call.
 */
#include "engine/core/io/FileSettings.h"

#include "engine/core/setting/SettingManager.h"

namespace IO {

FileSettings CurrentFileSettings() {
    FileSettings settings;
    if (const Setting::SettingManager* manager = Setting::SettingManager::instance) {
        const Setting::SystemSetting& system = manager->System;
        settings.pack = system.Pack;
        settings.companyName = system.CompanyName;
        settings.productName = system.ProductName;
        settings.version = system.Version;
        settings.diskName = system.DiskName;
    }
    return settings;
}

}  // namespace IO
