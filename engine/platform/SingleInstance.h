#pragma once

#include <string>

namespace Platform {

// Keeps the game to one running copy per user and title. The first copy holds an flock on a lock file
// named from the product's fixed id and the title, and listens on a UNIX socket beside it; a later copy
// finds the lock taken, asks the first through the socket to raise its window, and ends.
// The folder is $XDG_RUNTIME_DIR (per user), else the temporary folder with the user id in the names.
class SingleInstance {
public:
    enum class Result {
        First,           // this process is the running copy
        AlreadyRunning,  // another copy holds the lock; it has been asked to raise its window
        Unavailable,     // the lock could not be set up; the game starts without it
    };

    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // `id` is the fixed product id, `title` engine text (CP932).
    Result Acquire(const std::string& id, const std::string& title);
    // True once for every raise request that reached this copy since the last call. Never blocks.
    bool TakeRaiseRequest();
    // Gives the lock up (also done by the destructor).
    void Release();

    const std::string& LockPath() const { return m_lockPath; }
    const std::string& SocketPath() const { return m_socketPath; }

private:
    void Listen();
    static bool AskToRaise(const std::string& socketPath);

    int m_lockFd = -1;
    int m_listenFd = -1;
    std::string m_lockPath;
    std::string m_socketPath;
};

}  // namespace Platform
