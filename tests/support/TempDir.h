#pragma once

#include <filesystem>
#include <string>

namespace TestSupport {

// A fresh folder under the temporary folder, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // The folder as the engine hands folders out: absolute, ending with '/'.
    std::string Folder() const { return m_path.string() + "/"; }

    // Writes `bytes` to `relative` below the folder (creating parents) and returns the full path.
    std::filesystem::path Write(const std::string& relative, const std::string& bytes) const;

private:
    std::filesystem::path m_path;
};

// The whole content of a file, or an empty string when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace TestSupport
