/*
 * Reads a file line by line through a read-ahead buffer, which ReadString searches for newlines
 * and Fill extends in blocks. The file offset of the next unread byte is m_bufferStart +
 * m_bufferPos, so whatever moves the buffer must keep that sum right. ReadString and Seek return
 * false until Open has succeeded.
 */
#include "engine/core/io/StdioFile.h"

#include "engine/platform/FileSystem.h"

namespace IO {
namespace {

constexpr size_t kChunk = 16384;

}  // namespace

bool StdioFile::Open(const std::string& path, unsigned int /*flags*/) {
    Close();
    namespace FS = Platform::FileSystem;
    const std::string native = FS::ResolveLoose(FS::NativePath(path));
    return !native.empty() && m_file.Open(native);
}

void StdioFile::Close() {
    m_file.Close();
    m_buffer.clear();
    m_bufferPos = 0;
    m_bufferStart = 0;
}

std::string StdioFile::LineText(std::string line) {
    const size_t zero = line.find('\0');
    if (zero != std::string::npos) line.resize(zero);
    while (!line.empty() && line.back() == '\n') line.pop_back();
    while (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

bool StdioFile::Fill() {
    // Dropping the consumed bytes leaves GetPosition unchanged: with start 0 and 100 bytes used,
    // the start becomes 100 and the index 0.
    m_bufferStart += m_bufferPos;
    m_buffer.erase(0, m_bufferPos);
    m_bufferPos = 0;
    const size_t kept = m_buffer.size();
    m_buffer.resize(kept + kChunk);
    const size_t got = m_file.ReadAt(m_bufferStart + kept, m_buffer.data() + kept, kChunk);
    m_buffer.resize(kept + got);
    return got > 0;
}

bool StdioFile::ReadString(std::string& text) {
    if (!m_file.IsOpen()) return false;
    size_t searchFrom = m_bufferPos;
    for (;;) {
        const size_t newline = m_buffer.find('\n', searchFrom);
        if (newline != std::string::npos) {
            text = LineText(m_buffer.substr(m_bufferPos, newline + 1 - m_bufferPos));
            m_bufferPos = newline + 1;
            return true;
        }
        // Fill moves the unread bytes to index 0, so their count is where new bytes begin; the
        // search resumes there.
        const size_t scanned = m_buffer.size() - m_bufferPos;
        if (!Fill()) break;
        searchFrom = scanned;
    }
    if (m_bufferPos >= m_buffer.size()) return false;  // nothing left: the end
    // A last line without a newline is still returned.
    text = LineText(m_buffer.substr(m_bufferPos));
    m_bufferPos = m_buffer.size();
    return true;
}

bool StdioFile::Seek(uint64_t position) {
    if (!m_file.IsOpen()) return false;
    m_buffer.clear();
    m_bufferPos = 0;
    m_bufferStart = position;
    return true;
}

uint64_t StdioFile::GetPosition() const {
    return m_bufferStart + m_bufferPos;
}

}  // namespace IO
