#include "engine/platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Platform {
namespace {

// A short, stable text for the title in a file name (the title may hold any bytes).
std::string TitleHash(const std::string& title) {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : title) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// The per-user folder and a name prefix that keeps users apart when the folder is shared.
std::string Prefix(const std::string& id, const std::string& title) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        std::string folder = runtime;
        if (folder.back() != '/') folder += '/';
        return folder + id + "-" + TitleHash(title);
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
    if (folder.back() != '/') folder += '/';
    return folder + id + "-" + std::to_string(getuid()) + "-" + TitleHash(title);
}

bool FillAddress(const std::string& path, sockaddr_un* address) {
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    if (path.size() >= sizeof address->sun_path) return false;
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

SingleInstance::~SingleInstance() {
    Release();
}

SingleInstance::Result SingleInstance::Acquire(const std::string& id, const std::string& title) {
    Release();
    const std::string prefix = Prefix(id, title);
    m_lockPath = prefix + ".lock";
    m_socketPath = prefix + ".sock";

    const int fd = open(m_lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Result::Unavailable;
    struct stat info {};
    // Only a lock file of our own counts; another user's file in a shared folder is not our game.
    if (fstat(fd, &info) != 0 || info.st_uid != getuid()) {
        close(fd);
        return Result::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        close(fd);
        if (!taken) return Result::Unavailable;
        AskToRaise(m_socketPath);
        return Result::AlreadyRunning;
    }
    m_lockFd = fd;
    Listen();
    return Result::First;
}

void SingleInstance::Listen() {
    sockaddr_un address;
    if (!FillAddress(m_socketPath, &address)) return;
    // Holding the lock means any socket left at the path belongs to a copy that has ended.
    unlink(m_socketPath.c_str());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    const mode_t old = umask(077);
    const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    umask(old);
    if (!bound || listen(fd, 4) != 0) {
        close(fd);
        return;
    }
    m_listenFd = fd;
}

bool SingleInstance::AskToRaise(const std::string& socketPath) {
    sockaddr_un address;
    if (!FillAddress(socketPath, &address)) return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool sent = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                      send(fd, "raise\n", 6, MSG_NOSIGNAL) == 6;
    close(fd);
    return sent;
}

bool SingleInstance::TakeRaiseRequest() {
    if (m_listenFd < 0) return false;
    bool raised = false;
    // A connection is the request; what it carries is not needed.
    for (;;) {
        const int client = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) break;
        close(client);
        raised = true;
    }
    return raised;
}

void SingleInstance::Release() {
    if (m_listenFd >= 0) {
        close(m_listenFd);
        m_listenFd = -1;
        unlink(m_socketPath.c_str());
    }
    if (m_lockFd >= 0) {
        close(m_lockFd);
        m_lockFd = -1;
    }
}

}  // namespace Platform
