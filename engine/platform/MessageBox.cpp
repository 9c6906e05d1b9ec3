#include "engine/platform/MessageBox.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <iterator>
#include <mutex>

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

// While a modal box is up the game's loop cannot take an end signal, so for that time the end signals
// end the process at once, as they would a program without handlers; the game's own handling comes
// back with the box's end.
class DefaultEndSignals {
public:
    DefaultEndSignals() {
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &fallback, &m_saved[i]);
    }
    ~DefaultEndSignals() {
        for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &m_saved[i], nullptr);
    }
    DefaultEndSignals(const DefaultEndSignals&) = delete;
    DefaultEndSignals& operator=(const DefaultEndSignals&) = delete;

private:
    static constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
    struct sigaction m_saved[std::size(kSignals)]{};
};

}  // namespace

void ShowMessageBox(MessageBoxIcon icon, const std::string& title, const std::string& text) {
    const DefaultEndSignals endSignals;
    {
        std::lock_guard lock(g_handlerLock);
        if (g_handler) {
            g_handler(icon, title, text);
            return;
        }
    }
    const std::string titleUtf8 = TextCodec::Cp932ToUtf8(title);
    const std::string textUtf8 = TextCodec::Cp932ToUtf8(text);
    // The box is modal and owned by no window: it must show even before the main window exists.
    if (SDL_ShowSimpleMessageBox(SdlFlags(icon), titleUtf8.c_str(), textUtf8.c_str(), nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", titleUtf8.c_str(), textUtf8.c_str());
}

void SetMessageBoxHandler(MessageBoxHandler handler) {
    std::lock_guard lock(g_handlerLock);
    g_handler = std::move(handler);
}

}  // namespace Platform
