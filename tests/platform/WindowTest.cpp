/*
 * Follows a window from creation to teardown: the size and id it opens with, a change of owner,
 * its icon, and SDL's video going down with the last one. Each window is a local of its test and
 * is gone before the next test starts, which the last test needs because it begins by requiring
 * that video and events are down.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/Image.h"
#include "engine/platform/Window.h"

TEST(Window, OpensWithTheRequestedClientArea) {
    Platform::Window window;
    std::string error;
    ASSERT_TRUE(window.Create(
        {.titleUtf8 = "test", .clientWidth = 1024, .clientHeight = 576, .visible = false}, &error))
        << error;
    int width = 0;
    int height = 0;
    window.GetClientSize(&width, &height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 576);
    EXPECT_NE(window.Id(), 0u);

    Platform::Window moved = std::move(window);
    EXPECT_FALSE(window.IsOpen());
    EXPECT_TRUE(moved.IsOpen());
}

TEST(Window, TakesAnIconOnlyWhenOpenAndGivenAPicture) {
    const Platform::Image icon(16, 16, 0xFF336699u);
    Platform::Window window;
    EXPECT_FALSE(window.SetIcon(icon));
    std::string error;
    ASSERT_TRUE(window.Create({.titleUtf8 = "icon", .visible = false}, &error)) << error;
    EXPECT_TRUE(window.SetIcon(icon));
    // The window is open here, so this refusal comes from the empty picture alone.
    EXPECT_FALSE(window.SetIcon(Platform::Image()));
    EXPECT_TRUE(window.IsOpen());
}

// A window started SDL's video for itself: once the last window has gone, the window system is down
// again, and nothing queued while it was up (a posted close request) waits for the next start.
TEST(Window, GivesTheWindowSystemBackWhenTheLastWindowCloses) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0u)
        << "an earlier user left SDL's video running";
    {
        Platform::Window first;
        Platform::Window second;
        ASSERT_TRUE(first.Create({.titleUtf8 = "first", .visible = false}));
        ASSERT_TRUE(second.Create({.titleUtf8 = "second", .visible = false}));
        // No event loop runs in this test, so the request is still queued when the windows go.
        Platform::PostCloseRequest(first.Id());
        Platform::Window moved = std::move(first);
        moved.Destroy();
        EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the second window still needs it";
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0u);

    // SDL_PeepEvents returns -1 without a running queue, so events are started again alone; with a
    // null buffer it just counts the matches.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_PumpEvents();
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT), 0);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
