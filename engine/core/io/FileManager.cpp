#include "engine/core/io/FileManager.h"

#include <charconv>
#include <stdexcept>

#include "engine/core/io/FileSettings.h"
#include "engine/platform/FileSystem.h"

namespace IO {
namespace {

namespace FS = Platform::FileSystem;

// Relative folders of the kinds built on the base folder; kinds 8, 9 and 10 are computed.
constexpr const char* kRelativeFolders[] = {
    "",
    "Module",
    "Resource",
    "Resource/Movie",
    "Resource/Object",
    "Resource/Scenario",
    "Resource/Sound",
    "Resource/Texture",
    "",
    "",
    "",
    "Resource/Layout",
};

std::string TrimTrailingSlashes(std::string text) {
    while (!text.empty() && text.back() == '/') text.pop_back();
    return text;
}

// One trailing '/', and nothing cut in front: an absolute "/..." path stays absolute (a base folder
// that is the root itself gives "/Resource/", not the relative "Resource/").
std::string AsFolder(std::string text) {
    return TrimTrailingSlashes(std::move(text)) + "/";
}

// The folder part of a path, with its trailing '/'.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ParentFolder(const std::string& folder) {
    std::string text = TrimTrailingSlashes(folder);
    const size_t slash = text.rfind('/');
    text = (slash == std::string::npos) ? std::string() : text.substr(0, slash);
    return TrimTrailingSlashes(text) + "/";
}

// Version 120 names the folder "1.2": one decimal, independent of the locale.
std::string VersionFolderName(int version) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, version / 100.0, std::chars_format::fixed, 1);
    return std::string(buffer, result.ptr);
}

void CreateWithParents(const std::string& nativeFolder) {
    if (FS::FolderExists(nativeFolder)) return;
    const std::string trimmed = nativeFolder.substr(0, nativeFolder.find_last_not_of('/') + 1);
    const size_t slash = trimmed.rfind('/');
    if (slash != std::string::npos && slash > 0) CreateWithParents(trimmed.substr(0, slash + 1));
    FS::CreateFolder(trimmed);
}

}  // namespace

FileManager::FileManager() : FileManager(FS::ExecutablePath()) {}

FileManager::FileManager(const std::string& executablePathNative) {
    m_executableFolder = AsFolder(FolderOf(FS::EnginePath(executablePathNative)));
    m_baseFolder = ParentFolder(m_executableFolder);
}

std::string FileManager::GetPath(int kind) const {
    switch (kind) {
        case Executable:
            return m_executableFolder;
        case Save:
            return SaveFolder();
        case Temporary:
            return AsFolder(FS::EnginePath(FS::TemporaryFolder()));
        default:
            break;
    }
    if (kind < Base || kind > Layout)
        throw std::invalid_argument("unknown folder kind " + std::to_string(kind));
    return AsFolder(m_baseFolder + kRelativeFolders[kind]);
}

std::string FileManager::SaveFolder() const {
    const FileSettings settings = CurrentFileSettings();
    const std::string appData = FS::ApplicationDataFolder();
    CreateWithParents(appData);  // a fresh account may not have ~/.local/share yet
    std::string folder = FS::EnginePath(appData);
    // An empty level adds nothing (Windows read the doubled separator as one).
    for (const std::string& level : {settings.companyName, settings.productName,
                                     VersionFolderName(settings.version), settings.diskName}) {
        if (level.empty()) continue;
        folder += level + "/";
        const std::string native = FS::NativePath(folder);
        if (!FS::FolderExists(native)) FS::CreateFolder(native);  // failures show in later file operations
    }
    return AsFolder(folder);
}

}  // namespace IO
