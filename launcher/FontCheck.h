#pragma once

// The start-up check for the face the game's text is designed for: is a font installed whose family
// name is that face, or contains it (a variant of the face counts)?
#include <string>
#include <string_view>
#include <vector>

namespace Launcher {

// True when one of `families` (UTF-8 family names, each font's names in every language) is `face` or
// contains it. The comparison is by bytes of UTF-8, which cannot match across character boundaries.
bool FamiliesHoldFace(const std::vector<std::string>& families, std::string_view face);

// The family names of every font fontconfig knows, in every language the fonts give.
std::vector<std::string> InstalledFontFamilies();

// The question asked when the face is missing: the game still plays, and shall the font's download
// page be opened?
std::string MissingFontQuestion(std::string_view face);

}  // namespace Launcher
