#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/io/PackedFile.h"
#include "engine/core/utility/Singleton.h"

namespace IO {

// The archives of the resource folder, one per top-level folder: Resource/Texture/UI/a.png is the
// entry "texture/ui/a.png" of texture.zfa. Exists only while the Pack setting is non-zero.
class PackedFileManager : public Utility::Singleton<PackedFileManager> {
public:
    PackedFileManager() = default;
    ~PackedFileManager() override = default;

    // Opens every "*.zfa" of `resourceFolder` (engine text, ending in '/'), keyed by the lower-cased
    // file name without its extension. Opened by absolute path: the current folder is left alone.
    void Initialize(const std::string& resourceFolder);

    // Reads the entry for a resource path, full (below the resource folder) or relative to it, with
    // '\\' or '/' between folders and in any ASCII case. False, `data` unchanged, when there is none.
    bool Read(const std::string& path, std::vector<unsigned char>& data) const;

    // Whether the archive for the first folder of `relativePath` is loaded.
    bool HasArchive(const std::string& relativePath) const;

    // The entry name for a resource path as the archives store it (lower-case ASCII, '/'), or empty.
    std::string EntryName(const std::string& path) const;

    const std::string& GetResourceFolder() const { return m_resourceFolder; }

private:
    std::string m_resourceFolder;
    std::map<std::string, std::unique_ptr<PackedFile>> m_archives;
};

// The archive entry name for a path relative to the resource folder: single-byte A-Z lower-cased,
// double-byte characters copied whole, '\\' turned into '/'. The packing tool names entries with it.
std::string ArchiveEntryName(const std::string& relativePath);

}  // namespace IO
