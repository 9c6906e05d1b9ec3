/*
 * Holds one script at a time, loose or from an archive, and hands it out as a StdioFile pointer
 * whichever kind it is.
 */
#include "engine/core/io/StdioFileMediator.h"

namespace IO {

int StdioFileMediator::Open(int mode, const std::string& path, unsigned int openFlags) {
    Close();
    if (mode == Archive) {
        m_mode = Archive;
        m_archive = std::make_unique<MemStdioFile>();
        return m_archive->OpenFromArchive(path);
    }
    m_mode = (mode == None) ? None : Disk;
    m_disk = std::make_unique<StdioFile>();
    // A failed open leaves the file object in place, so the result tells success, not a non-null
    // GetFile.
    return m_disk->Open(path, openFlags) ? 1 : 0;
}

void StdioFileMediator::Close() {
    m_disk.reset();
    m_archive.reset();
    m_mode = None;
}

uint64_t StdioFileMediator::GetPosition() const {
    if (m_mode == None) return 0;
    const StdioFile* file = GetFile();
    return file != nullptr ? file->GetPosition() : 0;
}

StdioFile* StdioFileMediator::GetFile() const {
    if (m_archive) return m_archive.get();
    return m_disk.get();
}

}  // namespace IO
