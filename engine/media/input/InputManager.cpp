/*
 * Turns polled keyboard and mouse state into events, and maps the pointer between window and game
 * pixels. Poll keeps two copies of the state, previous and current, and the two dispatch methods
 * compare them, so an event is sent only for a change between two polls. Both mapping functions
 * take their offset and scale from PlacementOf, which makes them follow the same picture
 * rectangle. Update must run the steps in its order, since each one uses what the step before it
 * left in the members.
 */
#include "engine/media/input/InputManager.h"

#include <cstring>
#include <ctime>

#include "engine/core/debug/Log.h"
#include "engine/core/io/FileManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/Screen.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DirectInputKeys.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Image.h"
#include "engine/platform/InputDevices.h"
#include "engine/platform/Window.h"

namespace Input {
namespace {

constexpr int kKeyCount = 256;
// How long the pointer waits for the window to take its new size after a mode switch (frames).
constexpr int kKeepPointerFrames = 60;

// The high bit alone marks a pressed key or button: 0x80 counts as down, 0x01 as up.
bool IsDown(uint8_t state) {
    return (state & 0x80) != 0;
}

// The window's real size where known; the parameters' back buffer in a full screen without one, the
// game size in a window without one.
Drawing::BackBufferPlacement PlacementOf(const DisplayGeometry& display) {
    // One unusable side discards both, so width and height come from the same source and are never
    // mixed.
    int width = display.windowWidth;
    int height = display.windowHeight;
    if (width <= 0 || height <= 0) {
        width = display.windowed ? display.gameWidth : display.backBufferWidth;
        height = display.windowed ? display.gameHeight : display.backBufferHeight;
    }
    return Drawing::Screen::Place(width, height, display.gameWidth, display.gameHeight);
}

}  // namespace

// Takes the picture's offset off before scaling. With place.x 100 and inverse 0.5, a pointer at x
// 300 gives (300 - 100) * 0.5 = 100. A pointer left of or above the picture gives a negative
// result, such as -5 for x 90; nothing is clamped, so callers have to expect points outside the
// game.
Point BackBufferToGame(const DisplayGeometry& display, Point pointer) {
    const Drawing::BackBufferPlacement place = PlacementOf(display);
    if (place.x == 0 && place.y == 0 && place.width == display.gameWidth &&
        place.height == display.gameHeight)
        return pointer;
    return {static_cast<int32_t>(static_cast<float>(pointer.x - place.x) * place.inverse),
            static_cast<int32_t>(place.inverse * static_cast<float>(pointer.y - place.y))};
}

// The opposite order: scale first, then add the offset. Both directions truncate, so a round trip
// can lose a pixel: with scale 1.5 and no offset, game x 1 goes to window x 1 and comes back as 0.
Point GameToBackBuffer(const DisplayGeometry& display, Point game) {
    const Drawing::BackBufferPlacement place = PlacementOf(display);
    if (place.x == 0 && place.y == 0 && place.width == display.gameWidth &&
        place.height == display.gameHeight)
        return game;
    return {static_cast<int32_t>(place.scale * static_cast<float>(game.x) + static_cast<float>(place.x)),
            static_cast<int32_t>(place.scale * static_cast<float>(game.y) + static_cast<float>(place.y))};
}

InputManager::InputManager() = default;

InputManager::~InputManager() = default;

bool InputManager::Initialize(Platform::Window& mainWindow) {
    return Initialize(Platform::CreateSdlInputDevices(mainWindow));
}

bool InputManager::Initialize(std::unique_ptr<Platform::InputDevices> devices) {
    m_devices = std::move(devices);
    // Cleared before anything can fail, because Poll uses m_devices without a test whenever one of
    // these flags is set.
    m_hasKeyboard = false;
    m_hasMouse = false;
    if (!m_devices) {
        Debug::Log("InputManager: create DirectInput8 failed.\n");
        return false;
    }
    // A failed keyboard ends the set-up, so the mouse is not even tried and m_hasMouse stays
    // false.
    if (!CreateKeyboard()) return false;
    return CreateMouse();
}

bool InputManager::CreateKeyboard() {
    m_hasKeyboard = m_devices->CreateKeyboard();
    if (!m_hasKeyboard) Debug::Log("InputManager: create keyboard device failed.\n");
    return m_hasKeyboard;
}

bool InputManager::CreateMouse() {
    m_hasMouse = m_devices->CreateMouse();
    if (!m_hasMouse) Debug::Log("InputManager: create mouse device failed.\n");
    return m_hasMouse;
}

// The pointer is put back before Poll, while m_currentPosition still holds the game point read
// under the old mode; after Poll that point would be lost. Keys go out before mouse events.
void InputManager::Update() {
    KeepPointerThroughModeChanges();
    Poll();
    DispatchKeys();
    DispatchMouse();
}

void InputManager::KeepPointerThroughModeChanges() {
    if (!m_hasMouse) return;
    const DisplayGeometry display = CurrentDisplay();
    // The first call has nothing to compare with and only records the mode, so start-up does not
    // count as a switch.
    if (!m_displayKnown) {
        m_displayKnown = true;
        m_lastDisplay = display;
    } else if (!display.SameMode(m_lastDisplay)) {
        // The pointer stays where it was on the screen, which is another point of the picture once it is
        // scaled or moved: a click without moving would land on another control. The last poll read
        // it under the old mode.
        m_lastDisplay = display;
        const Point& last = m_currentPosition;
        // Only a pointer that was inside the picture is put back; one on the border or outside is
        // left where it is. A further switch during the wait starts the count again.
        if (last.x >= 0 && last.y >= 0 && last.x < display.gameWidth && last.y < display.gameHeight) {
            m_keepPoint = last;
            m_keepFrames = kKeepPointerFrames;
        }
    }
    if (m_keepFrames == 0) return;
    // Counted down before the size test, so the 60th call reaches 0 and places the pointer even if
    // the window never takes the wanted size. Without a graphics object or window there is nothing
    // to wait for, and it is placed at once.
    --m_keepFrames;
    // The window system changes the window's size in its own time; the pointer is placed once the
    // window shows the new mode.
    const Drawing::DirectXGraphics* graphics = Drawing::DirectXGraphics::instance;
    if (graphics != nullptr && graphics->m_pWindow != nullptr) {
        int width = 0;
        int height = 0;
        graphics->m_pWindow->GetClientSize(&width, &height);
        const int wantWidth = display.windowed ? display.gameWidth : display.backBufferWidth;
        const int wantHeight = display.windowed ? display.gameHeight : display.backBufferHeight;
        if ((width != wantWidth || height != wantHeight) && m_keepFrames > 0) return;
    }
    SetCursorPosition(m_keepPoint);
    m_keepFrames = 0;
}

void InputManager::Poll() {
    if (m_hasKeyboard) {
        // While the window is in the background the keys are not ours: keep the state, but make sure the
        // last good frame's edges are not handed out again on every frame.
        std::memcpy(m_previousKeys, m_currentKeys, kKeyCount);
        // If the keyboard cannot be acquired, both copies are equal and no edge results. A key let
        // go in the meantime gets its OnKeyUp after the next read that shows it up.
        if (m_devices->AcquireKeyboard()) m_devices->ReadKeyboard(m_currentKeys);
    }
    if (m_hasMouse) {
        std::memcpy(m_previousButtons, m_currentButtons, sizeof m_currentButtons);
        m_previousPosition = m_currentPosition;
        // The wheel value belongs to one frame, so it is cleared even when the mouse cannot be
        // acquired; otherwise the last turn would be sent again on every frame in the background.
        // Buttons and position are kept, which gives no edges and no move.
        m_wheelDelta = 0;
        if (m_devices->AcquireMouse()) {
            Platform::InputDevices::MouseState state;
            m_devices->ReadMouse(&state);
            std::memset(m_currentButtons, 0, sizeof m_currentButtons);
            // Three buttons are copied and the fourth entry stays 0. DispatchMouse reports only 0
            // as left and 1 as right; the third is stored without an event.
            for (int button = 0; button < 3; ++button) m_currentButtons[button] = state.buttons[button];
            m_wheelDelta = state.wheel;
            // Mapped with the display as it is now, so a change of the window's size can move the
            // game point, and send OnMouseMove, while the pointer itself rests.
            m_currentPosition = GetCursorPosition();
        }
    }
}

void InputManager::DispatchKeys() {
    for (int code = 0; code < kKeyCount; ++code) {
        const bool was = IsDown(m_previousKeys[code]);
        const bool is = IsDown(m_currentKeys[code]);
        if (!was && is) {
            for (size_t i = 0; i < m_keyboardListeners.size(); ++i) m_keyboardListeners[i]->OnKeyDown(code);
        } else if (was && !is) {
            for (size_t i = 0; i < m_keyboardListeners.size(); ++i) m_keyboardListeners[i]->OnKeyUp(code);
            const Setting::SettingManager* settings = Setting::SettingManager::instance;
            // Taken on release, after the listeners have had their OnKeyUp, and only while the
            // DebugWindow setting is on.
            if (code == Platform::Dik::F10 && settings != nullptr && settings->System.DebugWindow != 0)
                SaveScreenshot();
        }
    }
}

void InputManager::DispatchMouse() {
    // Copied once, so button and move events of this frame carry the same point, even if a
    // listener's work changes the member.
    const Point point = m_currentPosition;
    auto each = [this](auto call) {
        for (size_t i = 0; i < m_mouseListeners.size(); ++i) call(m_mouseListeners[i]);
    };
    const bool leftWas = IsDown(m_previousButtons[0]), leftIs = IsDown(m_currentButtons[0]);
    if (!leftWas && leftIs) each([&](IMouseListener* l) { l->OnLeftButtonDown(point); });
    if (leftWas && !leftIs) each([&](IMouseListener* l) { l->OnLeftButtonUp(point); });
    const bool rightWas = IsDown(m_previousButtons[1]), rightIs = IsDown(m_currentButtons[1]);
    if (!rightWas && rightIs) each([&](IMouseListener* l) { l->OnRightButtonDown(point); });
    if (rightWas && !rightIs) each([&](IMouseListener* l) { l->OnRightButtonUp(point); });
    if (m_currentPosition != m_previousPosition) each([&](IMouseListener* l) { l->OnMouseMove(point); });
    if (m_wheelDelta != 0) {
        // m_wheelDelta is public and may be cleared by a listener; the copy gives the listeners
        // after it the same value.
        const int delta = m_wheelDelta;
        each([&](IMouseListener* l) { l->OnWheel(delta); });
    }
}

// Asks the graphics object anew on each call. Without a window the real size stays 0, which
// PlacementOf reads as unknown.
DisplayGeometry InputManager::CurrentDisplay() {
    const Drawing::DirectXGraphics* graphics = Drawing::DirectXGraphics::instance;
    if (graphics == nullptr) return {};
    DisplayGeometry display{graphics->m_presentParameters.Windowed != 0, graphics->m_backBufferWidth,
                            graphics->m_backBufferHeight, graphics->m_gameWidth, graphics->m_gameHeight};
    if (graphics->m_pWindow != nullptr)
        graphics->m_pWindow->GetDrawableSize(&display.windowWidth, &display.windowHeight);
    return display;
}

Point InputManager::GetCursorPosition() const {
    if (!m_devices) return {};
    return BackBufferToGame(CurrentDisplay(), GetClientCursorPosition());
}

Point InputManager::GetClientCursorPosition() const {
    Point pointer;
    if (m_devices) m_devices->GetPointer(&pointer.x, &pointer.y);
    return pointer;
}

// The inverse of what GetCursorPosition does. m_currentPosition is not changed here; the new place
// shows after the next successful Poll.
void InputManager::SetCursorPosition(const Point& point) {
    if (!m_devices) return;
    const Point target = GameToBackBuffer(CurrentDisplay(), point);
    m_devices->SetPointer(target.x, target.y);
}

void InputManager::SaveScreenshot() {
    if (IO::FileManager::instance == nullptr || Drawing::DirectXGraphics::instance == nullptr) return;
    namespace FS = Platform::FileSystem;
    // The path is built with backslashes, so it goes through NativePath before each use on the
    // file system.
    const std::string folder = IO::FileManager::instance->GetPath(IO::FileManager::Module) + "Capture\\";
    const std::string nativeFolder = FS::NativePath(folder);
    if (!FS::FolderExists(nativeFolder)) FS::CreateFolder(nativeFolder);

    // Fourteen digits, ".png" and the terminator need 19 of the 32 bytes. The name is exact to the
    // second, so two captures within one second share it.
    char name[32];
    const std::tm now = Platform::LocalTimeNow();
    std::strftime(name, sizeof name, "%Y%m%d%H%M%S.png", &now);

    Platform::Image picture;
    // Saving is tried only after a successful capture. Either failure is just logged; the caller
    // learns nothing of it.
    if (!Drawing::DirectXGraphics::instance->CaptureScreenImage(&picture) ||
        !picture.SavePng(FS::NativePath(folder + name)))
        Debug::Log("screenshot failed.(%s)\n", name);
}

}  // namespace Input
