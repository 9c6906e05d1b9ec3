#include "engine/platform/Window.h"

#include <gtest/gtest.h>

TEST(Window, OpensWithTheRequestedClientArea) {
    Platform::Window window;
    std::string error;
    ASSERT_TRUE(window.Create({.titleUtf8 = "test", .clientWidth = 1024, .clientHeight = 576, .visible = false}, &error))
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
