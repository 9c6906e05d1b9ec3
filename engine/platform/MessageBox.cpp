#include "engine/platform/MessageBox.h"

#include <SDL.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "engine/platform/Application.h"
#include "engine/platform/TextCodec.h"

namespace Platform {
namespace {

std::mutex g_handlerLock;
MessageBoxHandler g_handler;

Uint32 SdlFlags(MessageBoxIcon icon) {
    switch (icon) {
        case MessageBoxIcon::Error:
            return SDL_MESSAGEBOX_ERROR;
        case MessageBoxIcon::Warning:
            return SDL_MESSAGEBOX_WARNING;
        case MessageBoxIcon::Information:
            break;
    }
    return SDL_MESSAGEBOX_INFORMATION;
}

MessageBoxBody g_body;

bool ShowWithSdl(MessageBoxIcon icon, const std::string& titleUtf8, const std::string& textUtf8) {
    // Modal and owned by no window: it must show even before the main window exists.
    return SDL_ShowSimpleMessageBox(SdlFlags(icon), titleUtf8.c_str(), textUtf8.c_str(), nullptr) == 0;
}

// The box runs in a child process that leads a process group of its own, so that the toolkit's own
// helpers (SDL's X11 box forks once more) are in that group too. The main thread meanwhile watches for
// an end signal: on one, the whole group goes and the caller returns with the signal still pending.
// False when the box could not be shown.
bool ShowInChildProcess(MessageBoxIcon icon, const std::string& titleUtf8, const std::string& textUtf8,
                        const MessageBoxBody& body) {
    const pid_t child = fork();
    if (child < 0) return body(icon, titleUtf8, textUtf8);
    if (child == 0) {
        setpgid(0, 0);
        // A game killed outright takes its box along.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        for (const int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &fallback, nullptr);
        _exit(body(icon, titleUtf8, textUtf8) ? 0 : 2);
    }
    setpgid(child, child);  // either side may get there first
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0 && errno != EINTR) return false;
        if (EndSignalPending()) {
            kill(-child, SIGKILL);
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            return true;
        }
        const timespec pause{0, 20 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
}

}  // namespace

void ShowMessageBox(MessageBoxIcon icon, const std::string& title, const std::string& text) {
    MessageBoxBody body;
    {
        std::lock_guard lock(g_handlerLock);
        if (g_handler) {
            g_handler(icon, title, text);
            return;
        }
        body = g_body ? g_body : MessageBoxBody(ShowWithSdl);
    }
    const std::string titleUtf8 = TextCodec::Cp932ToUtf8(title);
    const std::string textUtf8 = TextCodec::Cp932ToUtf8(text);
    if (!ShowInChildProcess(icon, titleUtf8, textUtf8, body))
        std::fprintf(stderr, "%s: %s\n", titleUtf8.c_str(), textUtf8.c_str());
}

void SetMessageBoxHandler(MessageBoxHandler handler) {
    std::lock_guard lock(g_handlerLock);
    g_handler = std::move(handler);
}

void SetMessageBoxBody(MessageBoxBody body) {
    std::lock_guard lock(g_handlerLock);
    g_body = std::move(body);
}

}  // namespace Platform
