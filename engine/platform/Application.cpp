#include "engine/platform/Application.h"

#include <SDL.h>

namespace Platform {

bool StartVideo(std::string* error) {
    // A close request reaches the game as its close box would; SIGINT and SIGTERM keep their default
    // meaning of ending the process at once.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The close box already is a close request; SDL must not add a second one as a quit event.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error != nullptr) *error = SDL_GetError();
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

}  // namespace Platform
