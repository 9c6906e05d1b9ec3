#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/io/MemStdioFile.h"
#include "engine/core/io/StdioFile.h"

namespace IO {

// Opens a script either loose or from its archive and lets the reader use the open file directly.
class StdioFileMediator {
public:
    enum Mode { None = 0, Disk = 1, Archive = 2 };

    StdioFileMediator() = default;
    ~StdioFileMediator() { Close(); }
    StdioFileMediator(const StdioFileMediator&) = delete;
    StdioFileMediator& operator=(const StdioFileMediator&) = delete;

    // Closes whatever is open, then opens `path` from the archives (mode 2) or from disk (any other
    // mode, with `openFlags`). 1 opened, 0 failed. Callers pass 2 when the Pack setting is 2.
    int Open(int mode, const std::string& path, unsigned int openFlags);
    void Close();

    // 0 with nothing open, else the byte offset of the open file.
    uint64_t GetPosition() const;

    Mode GetMode() const { return m_mode; }
    // The open file (the loose or the archive one), null in mode 0.
    StdioFile* GetFile() const;
    StdioFile* GetDiskFile() const { return m_disk.get(); }
    MemStdioFile* GetArchiveFile() const { return m_archive.get(); }

private:
    Mode m_mode = None;
    std::unique_ptr<StdioFile> m_disk;
    std::unique_ptr<MemStdioFile> m_archive;
};

}  // namespace IO
