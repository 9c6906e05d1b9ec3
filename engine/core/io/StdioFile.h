#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/InputFile.h"

namespace IO {

// Line reader of a loose text file (the scenario scripts). Lines end with "\n" or "\r\n"; the text of
// a line is cut at a zero byte and loses its trailing "\n" and then "\r" characters. Positions are
// byte offsets into the file, as the archive reader's are.
class StdioFile {
public:
    // Text mode and share-deny-none, the open flags the script readers pass.
    static constexpr unsigned int kTextShareDenyNone = 0x4040;
    static constexpr unsigned int kShareDenyNone = 0x40;

    StdioFile() = default;
    virtual ~StdioFile() = default;
    StdioFile(const StdioFile&) = delete;
    StdioFile& operator=(const StdioFile&) = delete;

    // Opens `path` (engine text; found case-insensitively when the exact name is missing). The flags
    // choose text or binary mode on Windows; here every file is read as bytes.
    bool Open(const std::string& path, unsigned int flags);
    virtual void Close();
    virtual bool IsOpen() const { return m_file.IsOpen(); }

    // The next line; false (text unchanged) at the end of the file.
    virtual bool ReadString(std::string& text);
    virtual bool Seek(uint64_t position);
    virtual uint64_t GetPosition() const;
    virtual uint64_t GetLength() const { return m_file.GetLength(); }

protected:
    // The text of a line as read, with its line break: cut at a zero byte, trailing "\n"s, then "\r"s
    // removed.
    static std::string LineText(std::string line);

private:
    bool Fill();

    Platform::InputFile m_file;
    std::string m_buffer;        // bytes read ahead from the file
    size_t m_bufferPos = 0;      // next unread byte in m_buffer
    uint64_t m_bufferStart = 0;  // file offset of m_buffer[0]
};

}  // namespace IO
