/*
 * Reads regular files through a POSIX descriptor, with the read position kept in the object
 * instead of the kernel. Read is a ReadAt at m_position, and ReadAt uses pread, which leaves the
 * descriptor's own offset alone. An m_fd of -1 means closed, and the other methods test for it
 * before they use the descriptor.
 */
#include "engine/platform/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace Platform {

InputFile::~InputFile() {
    Close();
}

// The source is left closed, so its destructor cannot close the descriptor taken here.
InputFile::InputFile(InputFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_position(std::exchange(other.m_position, 0)) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
    // Without this test, self-assignment would close the very file it is meant to keep.
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
        m_position = std::exchange(other.m_position, 0);
    }
    return *this;
}

bool InputFile::Open(const std::string& nativePath) {
    // The previous file is gone even when the new one cannot be opened.
    Close();
    if (nativePath.empty()) return false;
    const int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {  // a folder is no file to read
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_position = 0;
    return true;
}

void InputFile::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_position = 0;
}

size_t InputFile::ReadAt(uint64_t offset, void* buffer, size_t count) const {
    if (m_fd < 0 || count == 0) return 0;
    size_t done = 0;
    auto* out = static_cast<char*>(buffer);
    while (done < count) {
        const ssize_t got = ::pread(m_fd, out + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        // End of file or an error: bytes already read still count.
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

size_t InputFile::Read(void* buffer, size_t count) {
    const size_t done = ReadAt(m_position, buffer, count);
    m_position += done;
    return done;
}

// The position is not checked against the length; a Read beyond the end returns 0.
bool InputFile::Seek(uint64_t position) {
    if (m_fd < 0) return false;
    m_position = position;
    return true;
}

uint64_t InputFile::GetLength() const {
    struct stat info {};
    if (m_fd < 0 || ::fstat(m_fd, &info) != 0) return 0;
    return static_cast<uint64_t>(info.st_size);
}

}  // namespace Platform
