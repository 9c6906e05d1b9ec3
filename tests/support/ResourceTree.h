#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/io/FileManager.h"
#include "engine/core/io/PackedFileManager.h"
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/TempDir.h"

namespace Setting {
class SettingManager;
}

namespace TestSupport {

// A game folder in a temporary folder (<temp>/Module/FennaFenna beside <temp>/Resource/) with its file
// manager, whose resources are read loose (pack 0) or from the archives (pack non-zero): the same
// bytes are written both ways, so one test runs on either road.
class ResourceTree {
public:
    explicit ResourceTree(int pack);
    ~ResourceTree();
    ResourceTree(const ResourceTree&) = delete;
    ResourceTree& operator=(const ResourceTree&) = delete;

    // A resource below Resource/, named in engine text ("Texture\\Animation\\a.frm").
    void Put(const std::string& relative, const std::string& bytes);
    // Writes the archives and opens them (only with pack on); call after the last Put.
    void Finish();

    std::string ResourceFolder() const { return m_dir.Folder() + "Resource/"; }
    const TempDir& Dir() const { return m_dir; }
    IO::FileManager& Files() { return *m_files; }

private:
    int m_pack;
    // Made only when the test has no setting manager of its own; the Pack member is set either way.
    std::unique_ptr<Setting::SettingManager> m_settings;
    TempDir m_dir;
    std::unique_ptr<IO::FileManager> m_files;
    std::unique_ptr<IO::PackedFileManager> m_packed;
    std::map<std::string, ArchiveBuilder> m_archives;  // by lower-case top folder
};

}  // namespace TestSupport
