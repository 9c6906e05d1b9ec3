// Where the debug window goes beside the game's window: on the same display, whole.
#include <gtest/gtest.h>

#include "engine/platform/DebugWindow.h"
#include "tests/support/ParamNames.h"

namespace {

using Platform::DebugWindow;

constexpr int kWidth = 434;
constexpr int kHeight = 388;
// A title bar of 30 and frames of 4, as a desktop draws them.
constexpr DebugWindow::Borders kBorders{30, 4, 4, 4};

struct PlaceCase {
    const char* name;
    DebugWindow::Rect owner;
    DebugWindow::Rect usable;
    int x;
    int y;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class DebugWindowPlacement : public testing::TestWithParam<PlaceCase> {};

TEST_P(DebugWindowPlacement, StaysBesideTheGameAndOnItsDisplay) {
    const PlaceCase& c = GetParam();
    int x = -1, y = -1;
    DebugWindow::PlaceBeside(c.owner, kBorders, c.usable, kWidth, kHeight, &x, &y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    // The whole frame lies inside the usable area whenever it fits there at all.
    EXPECT_GE(x - kBorders.left, c.usable.x);
    EXPECT_GE(y - kBorders.top, c.usable.y);
    EXPECT_LE(x + kWidth + kBorders.right, c.usable.x + c.usable.width);
    EXPECT_LE(y + kHeight + kBorders.bottom, c.usable.y + c.usable.height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DebugWindowPlacement,
    testing::Values(
        // Room to the right: frame against frame, tops level.
        PlaceCase{"RoomBeside", {100, 100, 800, 600}, {0, 0, 1920, 1080}, 100 + 800 + 4 + 4, 100},
        // The game centred on a small display: moved left until its right frame meets the edge.
        PlaceCase{"CentredOnASmallDisplay", {112, 84, 800, 600}, {0, 0, 1024, 768}, 1024 - kWidth - 4, 84},
        // Low on the display: moved up until its bottom frame meets the edge.
        PlaceCase{"LowOnTheDisplay", {0, 760, 640, 300}, {0, 0, 1920, 1080}, 640 + 8, 1080 - kHeight - 4},
        // A second display to the right of the first, with a panel of 40 at its top.
        PlaceCase{"SecondDisplayWithAPanel",
                  {2000, 50, 1600, 900},
                  {1920, 40, 1920, 1040},
                  3840 - kWidth - 4,
                  40 + 30}),
    TestSupport::PrintedName());

TEST(DebugWindowPlacementEdge, ADisplayTooSmallKeepsTheTitleBarOnIt) {
    int x = -1, y = -1;
    DebugWindow::PlaceBeside({0, 30, 300, 200}, kBorders, {0, 0, 320, 240}, kWidth, kHeight, &x, &y);
    EXPECT_EQ(x, kBorders.left);
    EXPECT_EQ(y, kBorders.top);
}

}  // namespace
