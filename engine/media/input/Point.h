#pragma once

#include <cstdint>

namespace Input {

// A point in game pixels (x to the right, y downward), as the listeners and hit tests receive it.
struct Point {
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace Input
