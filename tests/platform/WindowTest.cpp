#include <gtest/gtest.h>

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
    EXPECT_FALSE(window.SetIcon(Platform::Image()));
    EXPECT_TRUE(window.IsOpen());
}
