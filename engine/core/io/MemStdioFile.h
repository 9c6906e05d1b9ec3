#pragma once

#include <memory>
#include <string>

#include "engine/core/io/MemFile.h"
#include "engine/core/io/StdioFile.h"

namespace IO {

// Line reader of a script held in an archive: the whole entry is in memory while the file is open.
// Lines are read by the same rules as loose files, so both give the same lines, a last line of a
// single byte included.
class MemStdioFile : public StdioFile {
public:
    MemStdioFile() = default;
    ~MemStdioFile() override { Close(); }

    // 1 when the archive entry for `path` was found, else 0. Only called on a closed file.
    int OpenFromArchive(const std::string& path);
    // Takes the entry's bytes directly.
    void OpenFromMemory(std::vector<unsigned char> data);

    void Close() override;
    bool IsOpen() const override { return m_memory != nullptr; }
    bool ReadString(std::string& text) override;
    bool Seek(uint64_t position) override;
    uint64_t GetPosition() const override { return m_memory ? m_memory->GetPosition() : 0; }
    uint64_t GetLength() const override { return m_memory ? m_memory->GetLength() : 0; }

private:
    std::unique_ptr<MemFile> m_memory;
};

}  // namespace IO
