#pragma once

#include <cstdint>

class CMainFrame;

namespace Platform {
class Window;
}

namespace Shell {

// What the application shell lends the layers below it. The shell's main frame implements the
// window and publishes itself in `current` while it lives; below it nothing includes the shell.

// Hears one kind of raw window message (a text edit takes characters and the input method's
// messages this way).
class IMessageListener {
public:
    virtual ~IMessageListener() = default;
    virtual void OnMessage(CMainFrame* frame, uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
};

// The program's main window: its listeners of raw messages and the window the debug window stands
// beside.
class IMainWindow {
public:
    // The main frame while it lives, else null.
    static inline IMainWindow* current = nullptr;

    virtual void AddMessageListener(uint32_t message, IMessageListener* listener) = 0;
    virtual void RemoveMessageListener(uint32_t message, IMessageListener* listener) = 0;
    virtual Platform::Window& GetWindow() = 0;

protected:
    ~IMainWindow() = default;
};

// The title of the program's message boxes.
inline constexpr const char* kMessageBoxTitle = "FENNA=FENNA";

}  // namespace Shell
