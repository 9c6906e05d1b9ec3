#include "engine/platform/X11Window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <vector>

#include "engine/platform/Image.h"

namespace Platform::X11Window {
namespace {

struct Native {
    Display* display = nullptr;
    ::Window window = 0;
};

bool NativeOf(SDL_Window* window, Native* native) {
    if (window == nullptr) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
    native->display = info.info.x11.display;
    native->window = info.info.x11.window;
    return native->display != nullptr && native->window != 0;
}

Atom AtomOf(Display* display, const char* name) {
    return XInternAtom(display, name, False);
}

// The text as the ICCCM types a title; false when Xlib cannot convert it.
bool SetTextProperty(Display* display, ::Window window, const std::string& utf8, Atom property) {
    char* list[] = {const_cast<char*>(utf8.c_str())};
    XTextProperty text{};
    const int status = Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &text);
    // A positive status counts characters the encoding had no room for: still better than nothing.
    if (status < 0 || text.value == nullptr) return false;
    XSetTextProperty(display, window, &text, property);
    XFree(text.value);
    return true;
}

void SetUtf8Property(Display* display, ::Window window, const std::string& utf8, Atom property) {
    XChangeProperty(display, window, property, AtomOf(display, "UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
}

// The X windows of the program and what became of them.
struct Watched {
    ::Window window = 0;
    bool lost = false;      // destroyed by someone else
    bool reported = false;  // TakeLostNotice told so
};

std::vector<Watched>& WatchedWindows() {
    static std::vector<Watched> windows;
    return windows;
}

Watched* FindWatched(::Window window) {
    for (Watched& watched : WatchedWindows())
        if (watched.window == window) return &watched;
    return nullptr;
}

int OnXError(Display* display, XErrorEvent* error) {
    Watched* watched = FindWatched(static_cast<::Window>(error->resourceid));
    if (watched != nullptr && (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        // The window is gone before its destroy notice was read; the loop hears of it all the same.
        watched->lost = true;
        return 0;
    }
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error (ignored): %s, request %d.%d, resource 0x%lx\n", text,
                 static_cast<int>(error->request_code), static_cast<int>(error->minor_code),
                 static_cast<unsigned long>(error->resourceid));
    return 0;
}

}  // namespace

bool IsOnX11(SDL_Window* window) {
    Native native;
    return NativeOf(window, &native);
}

bool SetTitle(SDL_Window* window, const std::string& utf8) {
    Native native;
    if (!NativeOf(window, &native)) return false;
    bool typed = SetTextProperty(native.display, native.window, utf8, XA_WM_NAME);
    typed = SetTextProperty(native.display, native.window, utf8, XA_WM_ICON_NAME) && typed;
    if (!typed) {
        // No converter for the text: a UTF8_STRING that most window managers read beats mislabelled bytes.
        SetUtf8Property(native.display, native.window, utf8, XA_WM_NAME);
        SetUtf8Property(native.display, native.window, utf8, XA_WM_ICON_NAME);
    }
    SetUtf8Property(native.display, native.window, utf8, AtomOf(native.display, "_NET_WM_NAME"));
    SetUtf8Property(native.display, native.window, utf8, AtomOf(native.display, "_NET_WM_ICON_NAME"));
    XFlush(native.display);
    return true;
}

bool SetIcons(SDL_Window* window, const std::vector<Image>& icons) {
    Native native;
    if (!NativeOf(window, &native)) return false;
    // Width, height, then the ARGB pixels row by row; format 32 properties hold C longs.
    std::vector<unsigned long> data;
    for (const Image& icon : icons) {
        if (icon.Empty()) continue;
        data.push_back(static_cast<unsigned long>(icon.Width()));
        data.push_back(static_cast<unsigned long>(icon.Height()));
        for (int y = 0; y < icon.Height(); ++y)
            for (int x = 0; x < icon.Width(); ++x) data.push_back(icon.Pixel(x, y));
    }
    if (data.empty()) return false;
    XChangeProperty(native.display, native.window, AtomOf(native.display, "_NET_WM_ICON"), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
    XFlush(native.display);
    return true;
}

bool IsFullscreenByWindowManager(SDL_Window* window) {
    Native native;
    if (!NativeOf(window, &native)) return false;
    const Atom state = AtomOf(native.display, "_NET_WM_STATE");
    const Atom fullscreen = AtomOf(native.display, "_NET_WM_STATE_FULLSCREEN");
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* value = nullptr;
    bool found = false;
    if (XGetWindowProperty(native.display, native.window, state, 0, 64, False, XA_ATOM, &type, &format,
                           &count, &after, &value) == Success &&
        value != nullptr && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(value);
        for (unsigned long i = 0; i < count; ++i) found = found || atoms[i] == fullscreen;
    }
    if (value != nullptr) XFree(value);
    return found;
}

void CatchErrors() {
    XSetErrorHandler(&OnXError);
}

void Watch(SDL_Window* window) {
    Native native;
    if (!NativeOf(window, &native)) return;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    if (FindWatched(native.window) == nullptr) WatchedWindows().push_back({native.window});
}

void Destroy(SDL_Window* window) {
    Native native;
    const bool onX11 = NativeOf(window, &native);
    if (onX11) {
        const Watched* watched = FindWatched(native.window);
        if (watched != nullptr && watched->lost) {
            // SDL hides a window before destroying it and waits for the server's unmap notice, which a
            // window that no longer exists never gets (asking whether it is mapped fails too): the
            // notice is put in the queue for it.
            XEvent unmap{};
            unmap.type = UnmapNotify;
            unmap.xunmap.display = native.display;
            unmap.xunmap.event = native.window;
            unmap.xunmap.window = native.window;
            XPutBackEvent(native.display, &unmap);
        }
    }
    SDL_DestroyWindow(window);
    if (!onX11) return;
    // Kept on the list: the server may still answer late about the window it no longer has.
    if (Watched* watched = FindWatched(native.window)) watched->lost = true;
    XSync(native.display, False);
}

void TakeEvent(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type != DestroyNotify) return;
    if (Watched* watched = FindWatched(x.xdestroywindow.window)) watched->lost = true;
}

bool IsStateChange(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type != PropertyNotify || FindWatched(x.xproperty.window) == nullptr) return false;
    return x.xproperty.atom == AtomOf(x.xproperty.display, "_NET_WM_STATE");
}

bool TakeLostNotice(SDL_Window* window) {
    Native native;
    if (!NativeOf(window, &native)) return false;
    Watched* watched = FindWatched(native.window);
    if (watched == nullptr || !watched->lost || watched->reported) return false;
    watched->reported = true;
    return true;
}

}  // namespace Platform::X11Window
