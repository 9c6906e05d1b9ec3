#pragma once

namespace Utility {

// A window of `window` rows over `count` rows, moved by a scroll bar whose position is a fraction
// 0-1 of the rows the window can pass over.

// The first row shown for the bar's fraction: truncated, or rounded to the nearest row.
int ScrollTopFromFraction(double fraction, int count, int window, bool rounded);
// The bar's fraction for the first row shown; 0 when the rows fit in the window.
double ScrollFractionOfTop(int top, int count, int window);

}  // namespace Utility
