#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Platform {

// A file opened for reading, by its native (UTF-8) path. Move-only; destroying it closes the file.
// `Read` moves the file position; `ReadAt` reads at an absolute offset without touching it, so one
// open file can serve several readers.
class InputFile {
public:
    InputFile() = default;
    ~InputFile();
    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool Open(const std::string& nativePath);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

    // Bytes read (fewer at the end of the file, 0 on an error).
    size_t Read(void* buffer, size_t count);
    size_t ReadAt(uint64_t offset, void* buffer, size_t count) const;

    bool Seek(uint64_t position);
    uint64_t GetPosition() const { return m_position; }
    uint64_t GetLength() const;

private:
    int m_fd = -1;
    uint64_t m_position = 0;
};

}  // namespace Platform
