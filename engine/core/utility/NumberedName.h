#pragma once

#include <string>

namespace Utility {

// The numbered parts of the screens ("word_%02d", "item%02d"): the name of number `number` by its
// pattern, and the number a name holds by the same pattern (-1 when it does not match).
std::string NumberedName(const char* pattern, int number);
int NumberInName(const std::string& name, const char* pattern);

}  // namespace Utility
