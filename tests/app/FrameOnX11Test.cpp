// The main window on a real X server (Xvfb) when the window system, not the game, changes it: a size
// forced from outside, and a full screen the window manager turns on and off by itself. The state is
// written from outside as a window manager writes it. Skipped where Xvfb, xdotool or xprop is not
// installed.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/app/MainFrame.h"
#include "engine/core/variable/Preference.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/input/InputManager.h"
#include "engine/platform/EventLoop.h"
#include "engine/platform/InputDevices.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/XServer.h"

namespace {

// The main window's events, handed to the frame as the application hands them.
struct FrameEvents : Platform::EventHandler {
    explicit FrameEvents(CMainFrame& frame) : frame(frame) {}
    void OnCloseRequest() override {}
    void OnEndRequest() override {}
    void OnDeactivateApp() override {}
    void OnActivate() override {}
    void OnExposed() override {}
    void OnWindowResized() override { frame.OnWindowResized(); }
    void OnRawMessage(const Platform::RawMessage&) override {}
    void OnIdle() override {}
    uint32_t IdleWaitMilliseconds() override { return 0; }
    CMainFrame& frame;
};

// Where the game's clicks land.
struct Clicks : Input::IMouseListener {
    void OnLeftButtonDown(const Input::Point& point) override { down = point; }
    Input::Point down{-1, -1};
};

class FrameOnX11 : public testing::Test {
protected:
    void SetUp() override {
        if (const std::string missing = TestSupport::XServer::Missing(); !missing.empty())
            GTEST_SKIP() << missing;
        ASSERT_TRUE(m_server.Start());
        m_display = std::make_unique<TestSupport::ScopedEnvironment>("DISPLAY", m_server.Display());
        m_driver = std::make_unique<TestSupport::ScopedEnvironment>("SDL_VIDEODRIVER", "x11");
        Platform::Window& window = m_frame.GetWindow();
        std::string error;
        ASSERT_TRUE(window.Create({.titleUtf8 = "frame", .clientWidth = 1024, .clientHeight = 576}, &error))
            << error;
        m_loop = std::make_unique<Platform::EventLoop>(window.Id());
        m_id = std::to_string(m_server.WaitForWindow("--name '^frame$'", 30));
        ASSERT_NE(m_id, "0");
        m_graphics.m_gameWidth = 1024;
        m_graphics.m_gameHeight = 576;
        m_graphics.m_presentParameters = {1, 1024, 576};
        m_graphics.m_backBufferWidth = 1024;
        m_graphics.m_backBufferHeight = 576;
        m_graphics.m_pWindow = &window;
        ASSERT_TRUE(m_input.Initialize(window));
        m_input.m_mouseListeners.push_back(&m_clicks);
        m_server.Run("xdotool windowfocus --sync " + m_id);
    }
    void TearDown() override {
        m_graphics.m_pWindow = nullptr;
        m_input.m_mouseListeners.clear();
        m_loop.reset();
        m_frame.GetWindow().Destroy();
    }

    // Turns the event loop and the input manager, as the frames do, until `done` holds (the server
    // answers at its own pace).
    bool Until(const std::function<bool()>& done) {
        for (int turn = 0; turn < 3000; ++turn) {
            m_loop->RunOnce(m_events);
            m_input.Update();
            if (done()) return true;
            SDL_Delay(2);
        }
        return false;
    }
    bool ClientSizeIs(int width, int height) {
        int w = 0;
        int h = 0;
        m_frame.GetWindow().GetClientSize(&w, &h);
        return w == width && h == height;
    }
    // Clicks at a point of the window's client area; where the game took it.
    Input::Point ClickAt(int x, int y) {
        m_clicks.down = {-1, -1};
        m_server.Run("xdotool mousemove --window " + m_id + " " + std::to_string(x) + " " +
                     std::to_string(y) + " click 1");
        Until([&] { return m_clicks.down.x >= 0; });
        return m_clicks.down;
    }

    TestSupport::XServer m_server;
    std::unique_ptr<TestSupport::ScopedEnvironment> m_display;
    std::unique_ptr<TestSupport::ScopedEnvironment> m_driver;
    Variable::Preference m_preference;
    Drawing::DirectXGraphics m_graphics;
    CMainFrame m_frame;
    Input::InputManager m_input;
    Clicks m_clicks;
    FrameEvents m_events{m_frame};
    std::unique_ptr<Platform::EventLoop> m_loop;
    std::string m_id;
};

// The picture is drawn scaled into a window the window system made 1280 x 720: a click on the game's
// centre, or on a control's corner, lands there, not where the game size would put it.
TEST_F(FrameOnX11, AClickInAWindowOfAnotherSizeLandsWhereThePictureShowsTheGamePoint) {
    m_server.Run("xdotool windowsize --sync " + m_id + " 1280 720");
    ASSERT_TRUE(Until([&] { return ClientSizeIs(1280, 720); }));
    EXPECT_EQ(ClickAt(640, 360), (Input::Point{512, 288}));
    EXPECT_EQ(ClickAt(1000, 600), (Input::Point{800, 480}));
    // The size alone is no full screen: the setting and the mode stay.
    EXPECT_EQ(m_preference.fullscreen, 0);
    EXPECT_EQ(m_graphics.m_presentParameters.Windowed, 1);

    // An odd size: scaled by 1100/1024 to 1100 x 618, 41 lines of margin above.
    m_server.Run("xdotool windowsize --sync " + m_id + " 1100 700");
    ASSERT_TRUE(Until([&] { return ClientSizeIs(1100, 700); }));
    EXPECT_EQ(ClickAt(550, 41 + 275), (Input::Point{512, 256}));
}

// The window manager's own full screen is followed as the game's: the setting turns on and the mode
// switches to the screen's; its own return to a window turns both back.
TEST_F(FrameOnX11, TheWindowManagersFullScreenIsFollowedAsTheGames) {
    m_server.Run("xprop -id " + m_id + " -f _NET_WM_STATE 32a -set _NET_WM_STATE _NET_WM_STATE_FULLSCREEN");
    ASSERT_TRUE(Until([&] { return m_preference.fullscreen == 1; })) << "the full screen was not followed";
    EXPECT_EQ(m_graphics.m_presentParameters.Windowed, 0);
    EXPECT_EQ(m_graphics.m_backBufferWidth, 1280);
    EXPECT_EQ(m_graphics.m_backBufferHeight, 800);

    // The reset of the next frame switches the window itself; the screen is 1280 x 800, so the picture
    // is 1280 x 720 with 40 lines above.
    ASSERT_TRUE(m_frame.GetWindow().SetFullscreenDesktop(true));
    ASSERT_TRUE(Until([&] { return ClientSizeIs(1280, 800); }));
    EXPECT_EQ(ClickAt(640, 400), (Input::Point{512, 288}));
    EXPECT_EQ(m_preference.fullscreen, 1) << "the game's own switch was taken for another request";

    m_server.Run("xprop -id " + m_id + " -remove _NET_WM_STATE");
    ASSERT_TRUE(Until([&] { return m_preference.fullscreen == 0; }))
        << "the return to a window was not followed";
    EXPECT_EQ(m_graphics.m_presentParameters.Windowed, 1);
    EXPECT_EQ(m_graphics.m_backBufferWidth, 1024);
}

}  // namespace
