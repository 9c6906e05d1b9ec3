#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Qmpack {

// One file to pack: its entry name (engine text, as the program looks it up) and where it lies.
struct PackItem {
    std::string entryName;
    std::filesystem::path source;
};

// The files below `folder`, named as archive entries: the folder's own name first, lower-cased single-
// byte letters, '/' between folders ("Texture/UI/A.png" becomes "texture/ui/a.png"). Sorted by entry name;
// a second file whose name differs only in case is reported on `warnings` and left out.
std::vector<PackItem> CollectFolder(const std::filesystem::path& folder, std::vector<std::string>& warnings);

// Writes the archive: the index size, the scrambled index, then each entry's scrambled data. An
// archive that already holds exactly these bytes is not touched; another is replaced through a
// temporary file beside it and a rename, never rewritten in place.
bool WriteArchive(const std::vector<PackItem>& items, const std::filesystem::path& archive,
                  std::string& error);

struct UnpackedEntry {
    std::string name;
    std::vector<unsigned char> data;
};

// Reads every entry of an archive through the program's own reader.
bool ReadArchive(const std::filesystem::path& archive, std::vector<UnpackedEntry>& entries,
                 std::string& error);

}  // namespace Qmpack
