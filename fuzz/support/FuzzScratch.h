#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "tests/support/TempDir.h"

namespace FuzzSupport {

// A folder of the process's own below the temporary folder, kept while the process runs, where a
// target puts the bytes it is handed for the readers that take a path. A fuzzer that runs one input
// per process names a folder of its own in QUELMAR_FUZZ_SCRATCH instead, which is used as it is and
// left in place.
class FuzzScratch {
public:
    static FuzzScratch& Instance();

    // Writes the bytes to `relative` ('/' between folders) below the folder, replacing any earlier
    // content, and returns the file's native path.
    std::string Write(const std::string& relative, const uint8_t* data, size_t size) const;
    // The folder as a native path and as engine text, both ending with '/'.
    std::string Folder() const { return m_folder; }
    std::string EngineFolder() const;

private:
    FuzzScratch();
    std::unique_ptr<TestSupport::TempDir> m_dir;
    std::string m_folder;
};

}  // namespace FuzzSupport
