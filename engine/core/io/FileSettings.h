#pragma once

#include <string>

namespace IO {

// The members of the `System` setting record that the file layer reads: `Pack` chooses archives or
// loose files, the other four name the levels of the save folder.
struct FileSettings {
    int pack = 0;
    std::string companyName;
    std::string productName;
    int version = 0;
    std::string diskName;
};

// The current values, read afresh on each call.
FileSettings CurrentFileSettings();

// Until the setting manager supplies the `System` record, start-up code and tests set the values here.
void SetFileSettings(const FileSettings& settings);

}  // namespace IO
