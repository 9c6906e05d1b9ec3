/*
 * Keeps one scratch folder for the process, chosen when Instance is first called, and turns a
 * target's bytes into a file there. Write and EngineFolder both build on the folder text fixed in
 * the constructor.
 */
#include "fuzz/support/FuzzScratch.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/FileSystem.h"

namespace FuzzSupport {

FuzzScratch::FuzzScratch() {
    const char* given = std::getenv("QUELMAR_FUZZ_SCRATCH");
    if (given != nullptr && given[0] != '\0') {
        // The slash lets Write append a relative name directly: "/tmp/a" becomes "/tmp/a/".
        m_folder = std::string(given) + "/";
        std::filesystem::create_directories(m_folder);
    } else {
        m_dir = std::make_unique<TestSupport::TempDir>();
        m_folder = m_dir->Folder();
    }
}

FuzzScratch& FuzzScratch::Instance() {
    static FuzzScratch scratch;
    return scratch;
}

std::string FuzzScratch::Write(const std::string& relative, const uint8_t* data, size_t size) const {
    const std::filesystem::path path = m_folder + relative;
    std::filesystem::create_directories(path.parent_path());
    // The stream closes as the function returns, so the bytes are flushed before a caller opens
    // the path.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path.string();
}

std::string FuzzScratch::EngineFolder() const {
    return Platform::FileSystem::EnginePath(Folder());
}

}  // namespace FuzzSupport
