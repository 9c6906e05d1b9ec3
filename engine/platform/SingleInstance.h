#pragma once

#include <string>

namespace Platform {

// Keeps the game to one running copy per user and title. The first copy holds a lock on a lock file
// named from the product's fixed id and the title, and listens on a UNIX socket beside it; a later copy
// finds the lock taken, asks the first through the socket to raise its window, waits for its answer,
// and ends. The lock is a POSIX record lock, which belongs to the process alone: a child that inherits
// the file (the window system's message box is shown by one) neither holds it nor keeps it after the
// game is killed. The folder is $XDG_RUNTIME_DIR (per user), else the temporary folder with the user
// id in the names.
class SingleInstance {
public:
    enum class Result {
        First,           // this process is the running copy
        AlreadyRunning,  // another copy holds the lock; it has been asked to raise its window
        NoAnswer,        // another copy holds the lock but did not answer (busy, or showing a message)
        Unavailable,     // the lock could not be set up; the game starts without it
    };

    // How long a later copy waits for the running copy's answer.
    static constexpr int kAnswerWaitMs = 3000;

    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // `id` is the fixed product id, `title` engine text (CP932). A copy that finds the lock taken waits
    // up to `answerWaitMs` for the running copy's answer. Within one process the lock is held once:
    // a second object asking for it gets AlreadyRunning at once.
    Result Acquire(const std::string& id, const std::string& title, int answerWaitMs = kAnswerWaitMs);
    // True once for every raise request that reached this copy since the last call; each is answered.
    // Never blocks.
    bool TakeRaiseRequest();
    // Gives the lock up (also done by the destructor).
    void Release();

    const std::string& LockPath() const { return m_lockPath; }
    const std::string& SocketPath() const { return m_socketPath; }

private:
    void Listen();
    static Result AskToRaise(const std::string& socketPath, int answerWaitMs);

    int m_lockFd = -1;
    int m_listenFd = -1;
    std::string m_lockPath;
    std::string m_socketPath;
};

}  // namespace Platform
