/*
 * Computes list positions over the quick-save ring as plain arithmetic, keeping nothing but the
 * item count. Offsets count from slot 100, and the moving methods pass their result through Clamp,
 * so it stays between 0 and LastTop.
 */
#include "engine/screens/QuickLoadWindow.h"

namespace Scenes {

int QuickLoadWindow::Clamp(int top) const {
    if (top < 0) return 0;
    return top > LastTop() ? LastTop() : top;
}

int QuickLoadWindow::StartTop(int nextQuickSlot, int quickSaveCount) const {
    int next = nextQuickSlot;
    // A wrapped full ring counts as next = 200: with 10 items the offset is 200 - 10 - 100 = 90,
    // the last page.
    if (next == kFirstSlot && quickSaveCount == kSlotCount) next = kFirstSlot + kSlotCount;
    return Clamp(next - m_itemCount - kFirstSlot);
}

int QuickLoadWindow::Wheel(int top, int delta) const {
    if (delta >= 1) return Clamp(top - 1);
    if (delta < 0) return Clamp(top + 1);
    return top;
}

double QuickLoadWindow::Fraction(int top) const {
    const int range = kSlotCount - m_itemCount;
    return range > 0 ? static_cast<double>(top) / range : 0.0;
}

int QuickLoadWindow::TopFromFraction(double fraction) const {
    const int range = kSlotCount - m_itemCount;
    if (range <= 0) return 0;
    return Clamp(static_cast<int>(fraction * range));
}

bool QuickLoadWindow::IsNewest(int slot, int nextQuickSlot) {
    if (nextQuickSlot <= 0) return false;
    // A next slot of 100 means 199 was written last; 143 means 142.
    const int newest = nextQuickSlot == kFirstSlot ? kFirstSlot + kSlotCount - 1 : nextQuickSlot - 1;
    return slot == newest;
}

}  // namespace Scenes
