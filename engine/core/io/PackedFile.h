#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/InputFile.h"

namespace IO {

// One opened archive (.zfa): a scrambled index of entries and the entries' scrambled data. The file
// stays open for the archive's lifetime. Every length and count in the index is checked against the
// bytes present: a damaged index is reported and the archive read as empty; an entry whose data runs
// past the end of the file is reported and left out.
class PackedFile {
public:
    struct FileElement {
        std::string name;
        uint32_t size = 0;
        uint32_t offsetLow = 0;
        uint32_t offsetHigh = 0;

        uint64_t Offset() const { return (static_cast<uint64_t>(offsetHigh) << 32) | offsetLow; }
    };

    PackedFile() = default;
    ~PackedFile() = default;
    PackedFile(const PackedFile&) = delete;
    PackedFile& operator=(const PackedFile&) = delete;

    // Opens the archive at `path` (engine text); 1 on success, 0 when it cannot be opened or its index
    // is damaged (the archive then holds no entries).
    int Open(const std::string& path);
    void Close();

    // Reads the entry named exactly `name` into `data` (unscrambled). False, with `data` unchanged, when
    // there is no such entry or it cannot be read whole.
    bool Read(const std::string& name, std::vector<unsigned char>& data) const;

    const std::map<std::string, FileElement>& Index() const { return m_index; }

private:
    bool ReadIndex(const std::string& path);

    Platform::InputFile m_file;
    std::map<std::string, FileElement> m_index;
};

}  // namespace IO
