#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/app/ChildView.h"
#include "engine/core/shell/MainWindow.h"
#include "engine/core/utility/Singleton.h"
#include "engine/platform/Window.h"

namespace Platform {
class EventLoop;
}

// The game's top-level window: a fixed client area of 1024 x 576, the close request that goes through
// the current scene, the return to a window when the game loses the focus in full screen, and the
// listeners of raw window messages (the text edit takes characters and IME messages from here).
class CMainFrame : public Utility::Singleton<CMainFrame>, public Shell::IMainWindow {
public:
    using IMessageListener = Shell::IMessageListener;

    static constexpr int kClientWidth = 1024;
    static constexpr int kClientHeight = 576;

    CMainFrame();
    ~CMainFrame() override;

    // Opens the window (hidden, centred, the fixed client area) and creates the view, which starts the
    // engine. False when the window cannot be made.
    bool Create(const std::string& title);
    void ShowWindow();
    // The frame's default close: the view stops the engine, the window goes and the loop ends.
    void DestroyWindow();
    bool IsOpen() const { return m_window.IsOpen(); }

    void SetWindowText(const std::string& title);
    // Shows the picture at `path` (engine text) as the window's icon. A missing or unreadable file is
    // logged and the window keeps the desktop's default icon; false then.
    bool SetIconFromFile(const std::string& path);
    // The pictures at `paths` that can be read, as the icon in every size they give; how many were
    // set (0 when none could be read or the window took none, which is not logged).
    int SetIconsFromFiles(const std::vector<std::string>& paths);
    Platform::Window& GetWindow() override { return m_window; }
    CChildView& GetView() { return m_wndView; }
    void SetEventLoop(Platform::EventLoop* loop) { m_pLoop = loop; }

    void AddMessageListener(uint32_t message, IMessageListener* listener) override;
    void RemoveMessageListener(uint32_t message, IMessageListener* listener) override;
    // Hands the message to its listeners, in the order they were added. Listeners cannot swallow it.
    void PreTranslateMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);

    // The close box: asks the current scene first unless closing has been allowed.
    void OnClose();
    // The player agreed to end the game: the next close request closes; one is posted now.
    void AllowCloseAndClose();
    // The program lost the focus (`active` false) or got it back.
    void OnActivateApp(bool active);
    // The main window got the focus and is not minimised.
    void OnActivate();
    // Another program destroyed the window: the game ends through its shut-down, which saves, with
    // no question and no more frames.
    void OnWindowDestroyed();
    bool IsWindowLost() const { return m_windowLost; }
    // The window's size or state changed under the game (the window manager's own full screen, or a
    // forced size). A full screen the window manager turned on or off by itself (its key or menu) is
    // followed as the game's own: the full-screen preference takes it and the display mode switches, so
    // the picture fills the screen and the options screen shows the setting as it is. A mere forced size
    // is kept; the picture and the pointer are scaled into it.
    void OnWindowResized();

    CChildView m_wndView;
    // Listeners by message number; a number is present only while its list is not empty.
    std::map<uint32_t, std::vector<IMessageListener*>> m_messageListeners;
    int m_bCloseAllowed = 0;

private:
    Platform::Window m_window;
    Platform::EventLoop* m_pLoop = nullptr;
    bool m_windowLost = false;
    // The window manager's full screen as last seen: only a change of it is a request.
    bool m_fullscreenByWindowManager = false;
};
