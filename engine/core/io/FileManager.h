#pragma once

#include <string>

#include "engine/core/utility/Singleton.h"

namespace IO {

// Turns a folder kind into an absolute folder path (engine text, '/' between folders, ending in one
// '/'). The base folder is the one that holds the executable's folder: <base>/Module/<program>, with
// <base>/Resource beside it.
class FileManager : public Utility::Singleton<FileManager> {
public:
    enum PathKind {
        Base = 0,
        Module = 1,
        Resource = 2,
        Movie = 3,
        Object = 4,
        Scenario = 5,
        Sound = 6,
        Texture = 7,
        Executable = 8,
        Save = 9,
        Temporary = 10,
        Layout = 11,
    };

    // Finds the running program's own path.
    FileManager();
    // Takes the program's path (UTF-8) as given, for tools and tests that stand in for the game.
    explicit FileManager(const std::string& executablePathNative);

    // The folder of `kind`; the save folder (9) is created level by level when missing. A kind outside
    // 0-11 throws std::invalid_argument.
    std::string GetPath(int kind) const;

    const std::string& GetBaseFolder() const { return m_baseFolder; }

private:
    std::string SaveFolder() const;

    std::string m_executableFolder;  // engine text, ending in '/'
    std::string m_baseFolder;        // engine text, ending in '/'
};

}  // namespace IO
