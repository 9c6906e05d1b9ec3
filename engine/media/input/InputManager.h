#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/utility/Singleton.h"
#include "engine/media/input/IKeyboardListener.h"
#include "engine/media/input/IMouseListener.h"
#include "engine/media/input/Point.h"

namespace Platform {
class InputDevices;
class Window;
}  // namespace Platform

namespace Input {

// Where the game picture lies on the window: the presentation parameters (a window of the game size,
// or full screen at the back buffer's size) and the window's real size, which the window system may have
// made another (0: as the parameters say). The picture is one to one where that size is the game size,
// otherwise scaled and centred with one factor for both axes.
struct DisplayGeometry {
    bool windowed = true;
    int backBufferWidth = 0;
    int backBufferHeight = 0;
    int gameWidth = 0;
    int gameHeight = 0;
    int windowWidth = 0;
    int windowHeight = 0;

    bool operator==(const DisplayGeometry&) const = default;
    // The same presentation parameters, whatever the window's real size.
    bool SameMode(const DisplayGeometry& other) const {
        return windowed == other.windowed && backBufferWidth == other.backBufferWidth &&
               backBufferHeight == other.backBufferHeight && gameWidth == other.gameWidth &&
               gameHeight == other.gameHeight;
    }
};

// Pointer mapping between window pixels and game pixels, through the placement the picture is drawn
// with (one to one in a window of the game size).
Point BackBufferToGame(const DisplayGeometry& display, Point pointer);
Point GameToBackBuffer(const DisplayGeometry& display, Point game);

// Reads the keyboard and the mouse once per frame and turns the change since the last frame into
// events for the two listener lists.
class InputManager : public Utility::Singleton<InputManager> {
public:
    InputManager();
    ~InputManager() override;

    // Opens the keyboard and mouse of the main window. True only when both devices were made.
    bool Initialize(Platform::Window& mainWindow);
    // The same with devices the caller supplies (tests, or another backend).
    bool Initialize(std::unique_ptr<Platform::InputDevices> devices);

    // Once per frame before the scene manager's update: Poll, DispatchKeys, DispatchMouse.
    void Update();

    // The pointer in game coordinates.
    Point GetCursorPosition() const;
    // The pointer in the main window's client pixels (where the finished frame lies), unmapped.
    Point GetClientCursorPosition() const;
    // Moves the system pointer to a point in game coordinates.
    void SetCursorPosition(const Point& point);

    // Where the game picture is shown now, from the graphics object (a window until it exists).
    static DisplayGeometry CurrentDisplay();

    // Writes the last finished game picture to Module/Capture/<local time>.png.
    void SaveScreenshot();

    // Wheel value read in the last poll (the tips box clears it when it closes).
    int m_wheelDelta = 0;

    // 1 while input is open for this frame; consumers of a click test it and clear it.
    int m_bAcceptInput = 1;
    // Not owned. Add a listener only when absent (AddListener) and remove every occurrence
    // (RemoveListener); never change a list from inside its own dispatch.
    std::vector<IMouseListener*> m_mouseListeners;
    std::vector<IKeyboardListener*> m_keyboardListeners;

private:
    bool CreateKeyboard();
    bool CreateMouse();
    void Poll();
    void DispatchKeys();
    void DispatchMouse();
    // After a switch between window and full screen: the pointer back on the game point it was on.
    void KeepPointerThroughModeChanges();

    std::unique_ptr<Platform::InputDevices> m_devices;
    bool m_hasKeyboard = false;
    bool m_hasMouse = false;
    Point m_previousPosition;
    Point m_currentPosition;
    uint8_t m_previousKeys[256] = {};
    uint8_t m_currentKeys[256] = {};
    uint8_t m_previousButtons[4] = {};
    uint8_t m_currentButtons[4] = {};
    // Where the picture was shown at the last poll, and the game point the pointer is to be put back
    // on once the window shows the new mode (for at most m_keepFrames more frames).
    DisplayGeometry m_lastDisplay;
    bool m_displayKnown = false;
    Point m_keepPoint;
    int m_keepFrames = 0;
};

// Appends `listener` unless the list holds it already.
template <typename Listener>
void AddListener(std::vector<Listener*>& list, Listener* listener) {
    if (listener != nullptr && std::find(list.begin(), list.end(), listener) == list.end())
        list.push_back(listener);
}

// Removes every occurrence of `listener`.
template <typename Listener>
void RemoveListener(std::vector<Listener*>& list, Listener* listener) {
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
}

}  // namespace Input
