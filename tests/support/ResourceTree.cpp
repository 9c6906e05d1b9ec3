/*
 * Writes each resource as a loose file and also gathers it in an archive for its top folder, which
 * Finish saves as a .zfa file and opens when pack is on. A Put after Finish no longer reaches the
 * archives on disk.
 */
#include "tests/support/ResourceTree.h"

#include "engine/core/setting/SettingManager.h"
#include "engine/platform/FileSystem.h"

namespace TestSupport {

ResourceTree::ResourceTree(int pack) : m_pack(pack) {
    if (Setting::SettingManager::instance == nullptr)
        m_settings = std::make_unique<Setting::SettingManager>();
    Setting::SettingManager::instance->System.Pack = pack;
    m_files = std::make_unique<IO::FileManager>(m_dir.Folder() + "Module/FennaFenna");
}

ResourceTree::~ResourceTree() {
    m_packed.reset();
    m_files.reset();
    // A setting manager made here goes away with the tree; one that was there before lives on, so
    // its Pack goes back to 0.
    if (!m_settings && Setting::SettingManager::instance != nullptr)
        Setting::SettingManager::instance->System.Pack = 0;
}

void ResourceTree::Put(const std::string& relative, const std::string& bytes) {
    m_dir.Write("Resource/" + Platform::FileSystem::NativePath(relative), bytes);
    const std::string entry = IO::ArchiveEntryName(relative);
    m_archives[entry.substr(0, entry.find('/'))].Add(entry, bytes);
}

void ResourceTree::Finish() {
    if (m_pack == 0) return;
    for (const auto& [folder, archive] : m_archives)
        m_dir.Write("Resource/" + folder + ".zfa", archive.Bytes());
    m_packed = std::make_unique<IO::PackedFileManager>();
    m_packed->Initialize(ResourceFolder());
}

}  // namespace TestSupport
