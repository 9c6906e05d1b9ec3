#pragma once

namespace Scenes {

// The quick-load list's window over the ring of quick saves (ids 100-199): where it opens, how far
// its arrows, wheel and scroll bar move it, and which slot is the newest save. The preference of the
// next quick slot holds the id the next quick save uses: 0 before the first, n + 1 after a save at n,
// 100 again after a save at 199.
class QuickLoadWindow {
public:
    static constexpr int kFirstSlot = 100;
    static constexpr int kSlotCount = 100;

    explicit QuickLoadWindow(int itemCount) : m_itemCount(itemCount) {}

    // The largest first offset: the window cannot move when it holds the whole ring.
    int LastTop() const { return kSlotCount - m_itemCount > 0 ? kSlotCount - m_itemCount : 0; }
    int Clamp(int top) const;
    // Opens with the newest quick save as the last item; with a full ring whose newest save is 199
    // (the next number wrapped to 100) it opens at the end.
    int StartTop(int nextQuickSlot, int quickSaveCount) const;
    // The first offset after an arrow (-page, -1, +1, +page) or a wheel step (up for delta >= 1, down
    // for delta < 0, none for 0).
    int PageUp(int top) const { return Clamp(top - m_itemCount); }
    int PageDown(int top) const { return Clamp(top + m_itemCount); }
    int Wheel(int top, int delta) const;
    // The scroll bar's fraction for a first offset and back (truncated toward zero).
    double Fraction(int top) const;
    int TopFromFraction(double fraction) const;

    // The slot the next quick save writes: the preference when it is above 0, else the first.
    static int NextSlot(int nextQuickSlot) { return nextQuickSlot > 0 ? nextQuickSlot : kFirstSlot; }
    // True for the slot the last quick save wrote; also after the ring wrapped, where the number
    // that follows it is 100 again and the newest save is 199. Nothing is newest before the first.
    static bool IsNewest(int slot, int nextQuickSlot);

private:
    int m_itemCount;
};

}  // namespace Scenes
