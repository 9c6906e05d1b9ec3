// The window's input on a real X server (Xvfb), driven from outside with xdotool as a player's
// devices would: presses on the window manager's frame, a pointer that jumps. Skipped where Xvfb or xdotool
// is not installed.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/EventLoop.h"
#include "engine/platform/InputDevices.h"
#include "engine/platform/TextMessages.h"
#include "engine/platform/Window.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/XServer.h"

namespace {

// Text messages of the main window, as the game's frame would hand them on.
struct Recorder : Platform::EventHandler {
    void OnCloseRequest() override {}
    void OnEndRequest() override {}
    void OnDeactivateApp() override {}
    void OnActivate() override {}
    void OnExposed() override {}
    void OnRawMessage(const Platform::RawMessage& message) override {
        if (message.message == Platform::WindowMessage::Char) typed += static_cast<char>(message.wParam);
        if (message.message == Platform::WindowMessage::ImeComposition &&
            message.lParam == Platform::WindowMessage::ResultString)
            typed += Platform::CurrentTextComposition().result;
    }
    void OnIdle() override {}
    uint32_t IdleWaitMilliseconds() override { return 0; }
    std::string typed;
};

class X11Input : public testing::Test {
protected:
    void Open(bool windowManager) {
        if (const std::string missing = TestSupport::XServer::Missing(); !missing.empty())
            GTEST_SKIP() << missing;
        ASSERT_TRUE(m_server.Start(windowManager));
        if (windowManager && !m_server.HasWindowManager()) GTEST_SKIP() << "openbox is not installed";
        m_display = std::make_unique<TestSupport::ScopedEnvironment>("DISPLAY", m_server.Display());
        m_driver = std::make_unique<TestSupport::ScopedEnvironment>("SDL_VIDEODRIVER", "x11");
        std::string error;
        ASSERT_TRUE(m_window.Create({.titleUtf8 = "input", .clientWidth = 400, .clientHeight = 300}, &error))
            << error;
        m_devices = Platform::CreateSdlInputDevices(m_window);
        ASSERT_TRUE(m_devices);
        m_loop = std::make_unique<Platform::EventLoop>(m_window.Id());
        m_id = std::to_string(m_server.WaitForWindow("--name '^input$'", 30));
        ASSERT_NE(m_id, "0");
        m_server.Run("xdotool windowactivate --sync " + m_id);
        m_server.Run("xdotool windowfocus --sync " + m_id);
        ASSERT_TRUE(Until([&] { return m_devices->AcquireMouse(); })) << "the window never got the focus";
    }
    void TearDown() override {
        m_loop.reset();
        m_devices.reset();
        m_window.Destroy();
    }

    // Turns the event loop until `done` holds, at most a few thousand turns (the server answers
    // xdotool's requests at its own pace).
    bool Until(const std::function<bool()>& done) {
        for (int turn = 0; turn < 3000; ++turn) {
            m_loop->RunOnce(m_recorder);
            if (done()) return true;
            SDL_Delay(2);
        }
        return false;
    }
    // What the devices show once the server has delivered the press: the first read after it.
    bool LeftShown() {
        Platform::InputDevices::MouseState state;
        m_devices->ReadMouse(&state);
        return state.buttons[0] == 0x80;
    }
    void Settle() {
        m_server.Run("xdotool sleep 0");  // a round trip: what was sent before has been handled
        for (int turn = 0; turn < 20; ++turn) {
            m_loop->RunOnce(m_recorder);
            SDL_Delay(2);
        }
    }

    TestSupport::XServer m_server;
    std::unique_ptr<TestSupport::ScopedEnvironment> m_display;
    std::unique_ptr<TestSupport::ScopedEnvironment> m_driver;
    Platform::Window m_window;
    std::unique_ptr<Platform::InputDevices> m_devices;
    std::unique_ptr<Platform::EventLoop> m_loop;
    Recorder m_recorder;
    std::string m_id;
};

// A press on the title bar moves or raises the window; it is no click of the game's. One in the
// client area is, even when its release comes within the same frame.
TEST_F(X11Input, OnlyPressesInsideTheClientAreaCountEvenWhenTappedWithinOneFrame) {
    Open(true);
    int x = 0;
    int y = 0;
    m_window.GetPosition(&x, &y);
    m_server.Run("xdotool mousemove " + std::to_string(x + 200) + " " + std::to_string(y - 8) + " click 1");
    Settle();
    EXPECT_FALSE(LeftShown()) << "a press on the title bar reached the game";

    m_server.Run("xdotool mousemove --window " + m_id + " 200 150 click 1");
    bool shown = false;
    EXPECT_TRUE(Until([&] { return shown = LeftShown(); })) << "a click in the window was lost";
    EXPECT_TRUE(shown);
    EXPECT_FALSE(LeftShown());  // and released in the next frame
}

// A pointer that jumps (warped, or moved by a tablet or xdotool) is where the window's motion events
// say, not where SDL's global cache last saw it.
TEST_F(X11Input, ThePointerIsWhereTheWindowLastSawIt) {
    Open(false);
    for (const auto& [px, py] : std::vector<std::pair<int, int>>{{100, 120}, {310, 40}, {5, 290}}) {
        m_server.Run("xdotool mousemove --window " + m_id + " " + std::to_string(px) + " " +
                     std::to_string(py));
        int x = -1;
        int y = -1;
        EXPECT_TRUE(Until([&] {
            m_devices->GetPointer(&x, &y);
            return x == px && y == py;
        })) << "pointer read at "
            << x << "," << y << " for " << px << "," << py;
    }
}

}  // namespace
