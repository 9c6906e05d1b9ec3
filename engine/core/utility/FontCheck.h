#pragma once

#include <string>

namespace Utility {

// 1 when an installed font's face name contains `faceName` (engine text), else 0. The preferences
// ask this once for the Japanese UI font.
int IsFontInstalled(const std::string& faceName);

}  // namespace Utility
