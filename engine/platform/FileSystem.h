#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The folders and file operations of the host system. Paths handed to and from the engine are its own
// text (code page 932, '\\' or '/' between folders); `NativePath` turns them into the UTF-8 '/' paths
// the system takes. Every folder returned here ends with '/'.
namespace Platform::FileSystem {

// The engine's path text as the system's path: '\\' becomes '/' outside double-byte characters (a
// trail byte 0x5C is no separator), then code page 932 becomes UTF-8.
std::string NativePath(std::string_view enginePath);

// The other way: a UTF-8 system path as engine text.
std::string EnginePath(std::string_view nativePath);

// Full path of the running executable (UTF-8), empty when the system does not tell.
std::string ExecutablePath();

// $XDG_DATA_HOME, else $HOME/.local/share (UTF-8, ending with '/').
std::string ApplicationDataFolder();

// $TMPDIR, else /tmp (UTF-8, ending with '/').
std::string TemporaryFolder();

bool FileExists(const std::string& nativePath);
bool FolderExists(const std::string& nativePath);

// Creates one folder (owner-only). True when it exists afterwards.
bool CreateFolder(const std::string& nativePath);

bool RemoveFile(const std::string& nativePath);

// Moves a file to another name in the same file system at once, replacing what is there.
bool RenameFile(const std::string& fromNative, const std::string& toNative);

// Copies a whole file; with `overwrite` false an existing target is left alone and the copy fails.
bool CopyFile(const std::string& fromNative, const std::string& toNative, bool overwrite);

// The existing file or folder that `nativePath` names, found case-insensitively (ASCII letters only,
// component by component) when the exact name is missing, as Windows finds it. Folder listings are
// cached and re-read when a folder changes. Empty when nothing matches.
std::string ResolveLoose(const std::string& nativePath);

// Names of the entries of a folder (no "." or ".."), sorted byte-wise; empty when it cannot be read.
std::vector<std::string> ListFolder(const std::string& nativeFolder);

// Creates an empty owner-only file with a unique name "Qme<random><suffix>" in `nativeFolder`, and
// returns its path; empty on failure.
std::string CreateTemporaryFile(const std::string& nativeFolder, std::string_view suffix = "");

// Creates a fresh owner-only folder "Qme<random>/" under the temporary folder, exclusively, for files
// that must not be seen or replaced by other users; empty on failure.
std::string CreatePrivateTemporaryFolder();

// A C stream that closes itself; CloseFile closes it early and says whether everything reached the file.
struct StdioCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using StdioFile = std::unique_ptr<std::FILE, StdioCloser>;
bool CloseFile(StdioFile& file);

// Opens a regular file for reading and writing at its start, without truncating it. A missing file is
// created owner-only, exclusively and never through a symbolic link. Null on failure.
StdioFile OpenForUpdate(const std::string& nativePath);

// Reads a whole file into `data`. False (data unchanged) when it cannot be opened or read.
bool ReadWholeFile(const std::string& nativePath, std::vector<unsigned char>& data);

// Creates or truncates a file, owner-only, and writes `data`. False on any failure.
bool WriteWholeFile(const std::string& nativePath, const unsigned char* data, size_t size);

}  // namespace Platform::FileSystem
