#pragma once

#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace Platform {

class Image;

// What SDL leaves undone for a window shown by an X server. Every call does nothing (and answers
// false) when the window is not on X11 (Wayland, the offscreen driver of the tests).
namespace X11Window {

// True when `window` lives on an X server.
bool IsOnX11(SDL_Window* window);

// The title in the properties window managers read: WM_NAME and WM_ICON_NAME typed as the ICCCM
// asks (STRING when Latin-1 holds the text, else COMPOUND_TEXT), _NET_WM_NAME and _NET_WM_ICON_NAME
// as UTF8_STRING. SDL writes UTF-8 bytes into WM_NAME typed as STRING, which reads as garbage.
bool SetTitle(SDL_Window* window, const std::string& utf8);

// Every picture of `icons` in _NET_WM_ICON, so that the desktop takes the size it shows (SDL gives it
// a single one). Empty pictures are skipped; false when none is left.
bool SetIcons(SDL_Window* window, const std::vector<Image>& icons);

// Whether the window manager shows `window` full screen (_NET_WM_STATE_FULLSCREEN), whoever asked.
bool IsFullscreenByWindowManager(SDL_Window* window);

// True when `event` is the window system's notice that a window's _NET_WM_STATE changed (the window
// manager's full screen among them), which SDL reports as no window event of its own.
bool IsStateChange(const SDL_Event& event);

// From now on an X error does not end the process (Xlib's default) but is written to standard error;
// errors about a watched window that another program destroyed are expected and dropped. Called
// before SDL starts its video, so that SDL keeps this handler behind its own and gives it back, not
// Xlib's, when it closes its connections (where late errors of a lost window are read).
void CatchErrors();
// Follows `window` on X11: its errors as above, and the window system's own events come through SDL
// (SDL_SYSWMEVENT), where TakeEvent reads its destroy notice.
void Watch(SDL_Window* window);
// Destroys the window through SDL and has the X server's answer handled while errors are still caught.
void Destroy(SDL_Window* window);
// Notes from an event of the loop whether a watched window was destroyed by another program.
void TakeEvent(const SDL_Event& event);
// True once after another program destroyed `window` (`xdotool windowclose`, a window manager's kill):
// nothing more can be drawn in it.
bool TakeLostNotice(SDL_Window* window);

}  // namespace X11Window
}  // namespace Platform
