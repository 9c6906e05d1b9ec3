/*
 * Gives the engine its file access on Linux: path conversion, standard folders, and whole-file and
 * stdio operations. Paths from the engine are CP932 with backslashes; they pass through NativePath
 * first, and the other functions work on the native UTF-8 form. ResolveLoose then finds names
 * whose ASCII case differs from the disk, using folder listings held in a cache shared by the
 * process and guarded by a mutex. Failures come back as false, an empty string, an empty list or a
 * null file, not as exceptions of this code's own.
 */
#include "engine/platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>

#include "engine/platform/Cp932.h"
#include "engine/platform/TextCodec.h"

namespace Platform::FileSystem {
namespace {

// An empty folder becomes "/", the root, not the current folder.
std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// An unset variable and an empty one look the same to callers. The null test is needed because
// std::string must not be built from a null pointer.
std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return (value != nullptr) ? std::string(value) : std::string();
}

// stat follows symbolic links, so the type checks built on this describe the link's target.
bool StatOf(const std::string& path, struct stat& info) {
    return ::stat(path.c_str(), &info) == 0;
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// UTF-8 keeps every byte of a multi-byte character at 0x80 or above, so folding A-Z byte by byte never
// touches part of another character.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

// Folder listings for the loose lookup, kept until the folder's modification time changes.
class ListingCache {
public:
    // Returns the name as spelled on disk, without its folder, or an empty string when nothing
    // matches. An empty folder means the current one.
    std::string FindIgnoringCase(const std::string& folder, std::string_view name) {
        struct stat info {};
        if (!StatOf(folder.empty() ? std::string(".") : folder, info) || !S_ISDIR(info.st_mode)) return {};
        // Seconds and nanoseconds are joined into one number. It is read before the listing, so if
        // the folder gets a newer time in between, the stored stamp is the older one and the next
        // lookup lists again.
        const int64_t stamp = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        std::lock_guard lock(m_lock);
        auto& entry = m_listings[folder];
        // The valid flag tells a fresh entry from a listing whose folder time really is 0.
        if (!entry.valid || entry.stamp != stamp) {
            entry.names = ListFolder(folder.empty() ? std::string("./") : folder);
            entry.stamp = stamp;
            entry.valid = true;
        }
        for (const auto& candidate : entry.names)  // sorted, so the choice between look-alikes is stable
            if (SameIgnoringAsciiCase(candidate, name)) return candidate;
        return {};
    }

private:
    struct Listing {
        bool valid = false;
        int64_t stamp = 0;
        std::vector<std::string> names;
    };
    // Held through the refresh and the search, so no other thread replaces the names while they
    // are being walked.
    std::mutex m_lock;
    std::map<std::string, Listing> m_listings;
};

ListingCache& Listings() {
    static ListingCache cache;
    return cache;
}

}  // namespace

std::string NativePath(std::string_view enginePath) {
    return TextCodec::Cp932ToUtf8(Cp932::ReplaceByte(enginePath, '\\', '/'));
}

// Changes the encoding alone; slashes are not turned back into backslashes, so this is not a full
// inverse of NativePath.
std::string EnginePath(std::string_view nativePath) {
    return TextCodec::Utf8ToCp932(nativePath);
}

std::string ExecutablePath() {
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return {};
        // readlink adds no terminator and cuts long results silently, so a completely filled
        // buffer may be incomplete. A 256-byte path fills the first buffer and is read again with
        // 512.
        if (static_cast<size_t>(length) < buffer.size()) {
            buffer.resize(static_cast<size_t>(length));
            return buffer;
        }
        buffer.resize(buffer.size() * 2);  // no fixed limit: long install paths stay whole
    }
}

std::string ApplicationDataFolder() {
    const std::string xdg = FromEnvironment("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return WithSlash(xdg);  // relative values are invalid by XDG
    return WithSlash(WithSlash(FromEnvironment("HOME")) + ".local/share");
}

std::string TemporaryFolder() {
    const std::string tmp = FromEnvironment("TMPDIR");
    return WithSlash(tmp.empty() ? std::string("/tmp") : tmp);
}

bool FileExists(const std::string& nativePath) {
    struct stat info {};
    return StatOf(nativePath, info) && S_ISREG(info.st_mode);
}

bool FolderExists(const std::string& nativePath) {
    struct stat info {};
    return StatOf(nativePath, info) && S_ISDIR(info.st_mode);
}

bool CreateFolder(const std::string& nativePath) {
    if (::mkdir(nativePath.c_str(), 0700) == 0) return true;
    // A folder that is already there counts as success, while a file of that name does not.
    // Missing parents are not created.
    return errno == EEXIST && FolderExists(nativePath);
}

bool RemoveFile(const std::string& nativePath) {
    return ::unlink(nativePath.c_str()) == 0;
}

// rename replaces an existing target file and fails across file systems.
bool RenameFile(const std::string& fromNative, const std::string& toNative) {
    return ::rename(fromNative.c_str(), toNative.c_str()) == 0;
}

bool CopyFile(const std::string& fromNative, const std::string& toNative, bool overwrite) {
    std::vector<unsigned char> data;
    // The source is fully in memory before the target is opened, so an unreadable source leaves
    // the target untouched.
    if (!ReadWholeFile(fromNative, data)) return false;
    if (!overwrite && ::access(toNative.c_str(), F_OK) == 0) return false;
    return WriteWholeFile(toNative, data.data(), data.size());
}

// A folder that cannot be opened gives the same empty list as an empty one.
std::vector<std::string> ListFolder(const std::string& nativeFolder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(nativeFolder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// Walks the path one component at a time, correcting each against the disk. With data/A.PNG on
// disk, "Data/a.png" first becomes "data/", then "data/A.PNG". An empty result means some
// component had no match.
std::string ResolveLoose(const std::string& nativePath) {
    if (nativePath.empty()) return {};
    if (::access(nativePath.c_str(), F_OK) == 0) return nativePath;

    std::string resolved = nativePath.front() == '/' ? "/" : "";
    size_t start = 0;
    while (start <= nativePath.size()) {
        size_t end = nativePath.find('/', start);
        if (end == std::string::npos) end = nativePath.size();
        const std::string component = nativePath.substr(start, end - start);
        start = end + 1;
        if (component.empty()) continue;
        std::string candidate = resolved + component;
        // The exact spelling wins; the folder is searched only when that is absent.
        if (::access(candidate.c_str(), F_OK) != 0) {
            if (component == "." || component == "..") return {};
            const std::string match = Listings().FindIgnoringCase(resolved, component);
            if (match.empty()) return {};
            candidate = resolved + match;
        }
        resolved = candidate;
        // A slash is added only where the input had one, so a trailing slash is kept and a plain
        // file name gains none.
        if (end < nativePath.size()) resolved += '/';
    }
    return resolved;
}

std::string CreateTemporaryFile(const std::string& nativeFolder, std::string_view suffix) {
    std::string pattern = WithSlash(nativeFolder) + "QmeXXXXXX" + std::string(suffix);
    // The suffix length tells mkstemps where the six X characters end. It overwrites them in
    // place, so pattern becomes the real name; the empty file stays on disk for the caller to use
    // and remove.
    const int fd = ::mkstemps(pattern.data(), static_cast<int>(suffix.size()));  // mode 0600, exclusive
    if (fd < 0) return {};
    ::close(fd);
    return pattern;
}

std::string CreatePrivateTemporaryFolder() {
    std::string pattern = TemporaryFolder() + "QmeXXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return {};  // mode 0700, fails rather than reuse a name
    return pattern + "/";
}

bool ReadWholeFile(const std::string& nativePath, std::vector<unsigned char>& data) {
    const int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ok = false;
        if (got <= 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    // Swapped in only after a complete read, so on failure the caller's data is unchanged.
    if (ok) data.swap(bytes);
    return ok;
}

bool CloseFile(StdioFile& file) {
    // Ownership is released first, so the smart pointer does not close the file a second time.
    // fclose also flushes, so its result reveals a late write error.
    std::FILE* raw = file.release();
    return raw == nullptr || std::fclose(raw) == 0;
}

StdioFile OpenForUpdate(const std::string& nativePath) {
    // Two tries: another process may create the file between the failed open and the creation.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ::open(nativePath.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT)
            fd = ::open(nativePath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            // The file appeared in between, so the next round opens it as existing. A dangling
            // symbolic link ends here on both tries and yields null.
            if (errno == EEXIST) continue;
            return nullptr;
        }
        struct stat info {};
        // Checked on the open descriptor rather than the path, so the answer concerns the very
        // file that was opened. Folders and devices are refused.
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return nullptr;
        }
        // "r+b" matches O_RDWR and does not truncate. If fdopen fails, the descriptor still
        // belongs to this function and must be closed here.
        std::FILE* file = ::fdopen(fd, "r+b");
        if (file == nullptr) ::close(fd);
        return StdioFile(file);
    }
    return nullptr;
}

bool WriteWholeFile(const std::string& nativePath, const unsigned char* data, size_t size) {
    // Existing content is cut at this point, so a later failure can leave the file empty or
    // partial. A symbolic link as the last component makes the open fail.
    const int fd = ::open(nativePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    if (::fchmod(fd, 0600) != 0) {  // an older file keeps its mode through O_TRUNC
        ::close(fd);
        return false;
    }
    size_t done = 0;
    // write may accept fewer bytes than asked: after 4096 of 10000, the next call starts at offset
    // 4096 with 5904 left. A size of 0 skips the loop and leaves an empty file.
    while (done < size) {
        const ssize_t put = ::write(fd, data + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) break;
        done += static_cast<size_t>(put);
    }
    // close can report a delayed write error, so it counts towards the result.
    const bool closed = ::close(fd) == 0;
    return done == size && closed;
}

}  // namespace Platform::FileSystem
