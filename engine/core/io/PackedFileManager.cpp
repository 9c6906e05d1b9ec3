/*
 * Maps resource paths to entries of the archives found in one folder. Initialize opens the
 * archives and keys them by lower-cased base name; until it has run, Read finds nothing. Read
 * normalises the path with EntryName, picks the archive by the first folder and asks that
 * PackedFile for the entry. Names must go through ArchiveEntryName on both the packing and the
 * reading side, since the final lookup is exact.
 */
#include "engine/core/io/PackedFileManager.h"

#include "engine/core/debug/Log.h"
#include "engine/platform/Cp932.h"
#include "engine/platform/FileSystem.h"

namespace IO {
namespace {

namespace Cp932 = Platform::Cp932;
namespace FS = Platform::FileSystem;

bool HasArchiveExtension(const std::string& name) {
    // More than four characters are required, so a file named just ".zfa" is refused and no
    // archive gets an empty key.
    return name.size() > 4 && Cp932::ToLowerAscii(name.substr(name.size() - 4)) == ".zfa";
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

}  // namespace

std::string ArchiveEntryName(const std::string& relativePath) {
    return Cp932::ReplaceByte(Cp932::ToLowerAscii(relativePath), '\\', '/');
}

void PackedFileManager::Initialize(const std::string& resourceFolder) {
    m_resourceFolder = resourceFolder;
    m_archives.clear();
    const std::string nativeFolder = FS::NativePath(resourceFolder);
    for (const std::string& nativeName : FS::ListFolder(nativeFolder)) {
        const std::string name = FS::EnginePath(nativeName);
        if (!HasArchiveExtension(name)) continue;
        const std::string lowered = Cp932::ToLowerAscii(name);
        const std::string key = lowered.substr(0, lowered.size() - 4);
        if (m_archives.count(key) != 0) {  // "Sound.zfa" beside "sound.ZFA": the first in name order wins
            Debug::Log("archive %s ignored: another archive has the key %s", name.c_str(), key.c_str());
            continue;
        }
        auto archive = std::make_unique<PackedFile>();
        archive->Open(resourceFolder + name);  // kept even when it fails: its reads then find nothing
        m_archives.emplace(key, std::move(archive));
    }
}

std::string PackedFileManager::EntryName(const std::string& path) const {
    if (m_resourceFolder.empty() || path.empty()) return {};
    std::string rest = path;
    // With the resource folder "/g/Resource/", the path "/g/Resource/Texture/UI/A.png" becomes
    // "texture/ui/a.png". A path without that prefix is taken as already relative.
    if (rest.compare(0, m_resourceFolder.size(), m_resourceFolder) == 0) {
        rest.erase(0, m_resourceFolder.size());
        size_t lead = 0;
        while (lead < rest.size() && IsSeparator(rest[lead])) ++lead;
        rest.erase(0, lead);
    }
    return ArchiveEntryName(rest);
}

bool PackedFileManager::Read(const std::string& path, std::vector<unsigned char>& data) const {
    const std::string entry = EntryName(path);
    const size_t slash = entry.find('/');  // '/' is never a trail byte
    // The first folder selects the archive, so a path with no folder, or with an empty first one,
    // cannot match.
    if (entry.empty() || slash == std::string::npos || slash == 0) return false;
    const auto archive = m_archives.find(entry.substr(0, slash));
    if (archive == m_archives.end()) return false;
    // The whole entry name is passed on, first folder included: "texture/ui/a.png" is looked up
    // under that name in the archive keyed "texture".
    return archive->second->Read(entry, data);
}

bool PackedFileManager::HasArchive(const std::string& relativePath) const {
    const std::string lowered = Cp932::ToLowerAscii(relativePath);
    // Both separators are searched because this path has not been through ArchiveEntryName. In
    // code page 932 the second byte of a character can equal a backslash, hence the Cp932 search
    // instead of a plain find.
    const size_t separator = Cp932::FindAnyOf(lowered, "\\/");
    if (separator == std::string::npos || separator == 0) return false;
    // True also for an archive that failed to open, because Initialize keeps those in the map.
    return m_archives.count(lowered.substr(0, separator)) != 0;
}

}  // namespace IO
