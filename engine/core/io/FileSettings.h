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

// The current values from the setting manager's `System` record, read afresh on each call; the
// defaults (loose files, no save-folder names) while no setting manager exists, as in the tools.
FileSettings CurrentFileSettings();

}  // namespace IO
