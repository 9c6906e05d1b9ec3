#pragma once

#include <string>

// The fonts installed on the system, as fontconfig knows them.
namespace Platform::FontCatalog {

// True when some installed font has a family name (any of its localised names) that contains `name`
// (UTF-8).
bool HasFamilyContaining(const std::string& name);

}  // namespace Platform::FontCatalog
