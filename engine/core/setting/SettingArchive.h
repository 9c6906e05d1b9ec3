#pragma once

#include <cstdint>
#include <string>

namespace Setting {

class SettingManager;

// Reads the fourteen records of a preference file, given whole, into `target` in file order. Each
// element is stored as soon as it has been read, so a fault keeps what came before it and leaves the
// rest at its defaults. Faults of the file raise the archive library's exceptions.
void ReadSettingArchive(const std::string& xml, SettingManager& target);

// The value of a colour element: leading blanks, an optional "0x", hexadecimal digits (the low 32
// bits are kept). Text without hexadecimal digits leaves `colour` as it was.
void ParseColour(const std::string& text, uint32_t& colour);

}  // namespace Setting
