/*
 * Converts scroll bar fractions to first rows and back through count - window.
 */
#include "engine/core/utility/ScrollWindow.h"

namespace Utility {

int ScrollTopFromFraction(double fraction, int count, int window, bool rounded) {
    const double top = fraction * static_cast<double>(count - window);
    // Fraction 0.6, count 10 and window 4 give 3, rounded 4.
    return static_cast<int>(rounded ? top + 0.5 : top);
}

double ScrollFractionOfTop(int top, int count, int window) {
    const int range = count - window;
    return range > 0 ? static_cast<double>(top) / static_cast<double>(range) : 0.0;
}

}  // namespace Utility
