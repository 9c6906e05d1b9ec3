#include "engine/platform/Application.h"

#include <SDL.h>
#include <langinfo.h>
#include <signal.h>

#include <atomic>
#include <clocale>
#include <cstring>

#include "engine/platform/X11Window.h"

namespace Platform {
namespace {

// Set by the signal handler, read by the event loop on the main thread.
std::atomic<bool> g_endSignal{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler may only touch a lock-free flag");

extern "C" void OnEndSignal(int) {
    g_endSignal.store(true);
}

}  // namespace

void UseUtf8CharacterSet() {
    // Xlib turns typed keys into text by the character set of the locale, and a program starts in
    // the "C" locale, which has nothing beyond ASCII: a kana typed without an input method (xdotool,
    // a keyboard layout with kana) would be dropped. The player's own locale when it is UTF-8, else
    // C.UTF-8; only the character classes change, never how numbers or messages are written.
    const char* chosen = std::setlocale(LC_CTYPE, "");
    const char* codeset = chosen != nullptr ? nl_langinfo(CODESET) : nullptr;
    if (codeset == nullptr || std::strcmp(codeset, "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

bool StartVideo(std::string* error) {
    // SDL would turn SIGINT and SIGTERM into a quit event, which reaches the game as its close box and
    // asks the player; CatchEndSignals handles them instead.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The close box already is a close request; SDL must not add a second one as a quit event.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // An X error (such as one about a window another program destroyed) must not end the game without
    // its shut-down, as Xlib's own handler would.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        X11Window::CatchErrors();
        UseUtf8CharacterSet();
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error != nullptr) *error = SDL_GetError();
        return false;
    }
    // When no display answers, SDL falls back to a driver that draws nowhere, and the game would run
    // for ever with a window no one can see. Those drivers serve only whoever asks for them by name,
    // as the headless tests do.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool drawsNowhere =
        driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (drawsNowhere && (asked == nullptr || asked[0] == '\0')) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (error != nullptr)
            *error = "no display to show it on (neither DISPLAY nor WAYLAND_DISPLAY answers)";
        return false;
    }
    return true;
}

void StopVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SetApplicationId(const std::string& id) {
    SDL_SetHint(SDL_HINT_APP_NAME, id.c_str());
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", id.c_str(), 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", id.c_str(), 0);
}

void PostCloseRequest(uint32_t windowId) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    event.window.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
}

void CatchEndSignals() {
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    // A second signal while the shut-down hangs ends the process, as the player asking again expects.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

bool TakeEndSignal() {
    return g_endSignal.exchange(false);
}

bool EndSignalPending() {
    return g_endSignal.load();
}

}  // namespace Platform
