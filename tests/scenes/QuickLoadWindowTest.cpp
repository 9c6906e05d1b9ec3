// The quick-load list's window over the ring of quick saves: where it opens, how it scrolls and which
// slot is marked newest, also once the ring has wrapped.
#include <gtest/gtest.h>

#include "engine/screens/QuickLoadWindow.h"

namespace {

using Scenes::QuickLoadWindow;

TEST(QuickLoadWindow, OpensWithTheNewestSaveAsItsLastItem) {
    struct Case {
        const char* what;
        int items, next, saved, top;
    };
    // A slot's place in the ring is its number minus 100, and the window's top is the newest place
    // minus the items plus one, not below 0. Saves at 100-107 put the newest at place 7, so the
    // top is 7 - 5 + 1 = 3. With next at 100 in a full ring the newest is place 99 and the top 95.
    const Case cases[] = {
        {"no quick save yet", 5, 0, 0, 0},
        {"saves at 100-107", 5, 108, 8, 3},
        {"fewer saves than items", 5, 103, 3, 0},
        {"a full ring whose newest is 199", 5, 100, 100, 95},
        {"a full ring whose newest is 100", 5, 101, 100, 0},
        {"a full ring whose newest is 150", 5, 151, 100, 46},
        {"a window as large as the ring", 100, 150, 50, 0},
        {"a window larger than the ring", 120, 150, 50, 0},
        {"no items", 0, 150, 50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(QuickLoadWindow(c.items).StartTop(c.next, c.saved), c.top);
    }
}

TEST(QuickLoadWindow, ArrowsWheelAndBarStayInsideTheRing) {
    // With five items over 100 slots the top runs from 0 to 95.
    const QuickLoadWindow window(5);
    // 93 + 5 would be 98, so the step is cut to the last top.
    EXPECT_EQ(window.PageDown(93), 95);
    EXPECT_EQ(window.PageDown(10), 15);
    EXPECT_EQ(window.PageUp(3), 0);
    EXPECT_EQ(window.Clamp(96), 95);
    EXPECT_EQ(window.Clamp(-1), 0);
    EXPECT_EQ(window.Wheel(10, 1), 9);
    // Only the wheel's direction counts: 3 moves the window by one slot, just as 1 does. A
    // positive turn goes up.
    EXPECT_EQ(window.Wheel(10, 3), 9);
    EXPECT_EQ(window.Wheel(10, -2), 11);
    EXPECT_EQ(window.Wheel(10, 0), 10);
    EXPECT_EQ(window.Wheel(0, 1), 0);
    EXPECT_EQ(window.Wheel(95, -1), 95);
    // The fraction is taken of the largest top, not of the ring: 19 / 95 = 0.2.
    EXPECT_DOUBLE_EQ(window.Fraction(19), 0.2);
    EXPECT_EQ(window.TopFromFraction(0.2), 19);
    EXPECT_EQ(window.TopFromFraction(0.999), 94);  // truncated, not rounded
    EXPECT_EQ(window.TopFromFraction(1.0), 95);
    // A window that holds the whole ring cannot move; its bar stays at the top.
    const QuickLoadWindow whole(100);
    EXPECT_EQ(whole.PageDown(0), 0);
    EXPECT_EQ(whole.Wheel(0, -1), 0);
    // The largest top is 0 here, so a plain division would be 0 / 0. The result has to be 0.
    EXPECT_DOUBLE_EQ(whole.Fraction(0), 0.0);
    EXPECT_EQ(whole.TopFromFraction(0.7), 0);
}

TEST(QuickLoadWindow, TheLastQuickSaveIsNewestAlsoAfterTheRingWrapped) {
    struct Case {
        const char* what;
        int next, slot;
        bool newest;
    };
    // The newest slot is the one before next, and for next at 100 that is 199. A next of 0 means
    // nothing has been saved, so it must not make any slot the newest.
    const Case cases[] = {
        {"before the first quick save", 0, 100, false},
        {"before the first quick save, the last slot", 0, 199, false},
        {"after a save at 107", 108, 107, true},
        {"after a save at 107, its neighbour", 108, 108, false},
        {"after a save at 100", 101, 100, true},
        {"after a save at 199, which wraps the number to 100", 100, 199, true},
        {"after a save at 199, the slot the next save takes", 100, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(QuickLoadWindow::IsNewest(c.slot, c.next), c.newest);
    }
    // The 0 from before the first save stands for the ring's first slot.
    EXPECT_EQ(QuickLoadWindow::NextSlot(0), 100);
    EXPECT_EQ(QuickLoadWindow::NextSlot(150), 150);
}

}  // namespace
