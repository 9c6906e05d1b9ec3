#include "engine/platform/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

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

// The lock files this process holds, with its id: POSIX locks never conflict inside one process, so a
// second object of the same process is turned away here (a forked child, which holds no lock, is not).
std::mutex g_heldLock;
std::map<std::string, pid_t> g_held;

const char kAnswer[] = "ok\n";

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

SingleInstance::Result SingleInstance::Acquire(const std::string& id, const std::string& title,
                                               int answerWaitMs) {
    Release();
    const std::string prefix = Prefix(id, title);
    m_lockPath = prefix + ".lock";
    m_socketPath = prefix + ".sock";
    {
        std::lock_guard guard(g_heldLock);
        const auto held = g_held.find(m_lockPath);
        if (held != g_held.end() && held->second == getpid()) return Result::AlreadyRunning;
    }

    const int fd = open(m_lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Result::Unavailable;
    struct stat info {};
    // Only a lock file of our own counts; another user's file in a shared folder is not our game.
    if (fstat(fd, &info) != 0 || info.st_uid != getuid()) {
        close(fd);
        return Result::Unavailable;
    }
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (fcntl(fd, F_SETLK, &lock) != 0) {
        const bool taken = errno == EACCES || errno == EAGAIN;
        close(fd);
        if (!taken) return Result::Unavailable;
        return AskToRaise(m_socketPath, answerWaitMs);
    }
    m_lockFd = fd;
    {
        std::lock_guard guard(g_heldLock);
        g_held[m_lockPath] = getpid();
    }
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

SingleInstance::Result SingleInstance::AskToRaise(const std::string& socketPath, int answerWaitMs) {
    sockaddr_un address;
    if (!FillAddress(socketPath, &address)) return Result::NoAnswer;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return Result::NoAnswer;
    // The connection is the request; the running copy answers it and closes.
    bool answered = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (answered) {
        // The running copy answers from its idle loop; one busy with a long step or a modal message
        // box does not, and the caller says so.
        pollfd wait{fd, POLLIN, 0};
        char reply[sizeof kAnswer] = {};
        answered = poll(&wait, 1, answerWaitMs) == 1 && recv(fd, reply, sizeof reply - 1, 0) > 0 &&
                   std::strcmp(reply, kAnswer) == 0;
    }
    close(fd);
    return answered ? Result::AlreadyRunning : Result::NoAnswer;
}

bool SingleInstance::TakeRaiseRequest() {
    if (m_listenFd < 0) return false;
    bool raised = false;
    // A connection is the request; the answer tells the later copy that it was heard.
    for (;;) {
        const int client = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) break;
        send(client, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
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
        std::lock_guard guard(g_heldLock);
        g_held.erase(m_lockPath);
    }
}

}  // namespace Platform
