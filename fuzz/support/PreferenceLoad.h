#pragma once

#include <cstddef>
#include <cstdint>

namespace FuzzSupport {

// Writes the bytes as `fileName` ("Preference.xml" or "pf.dat") alone in a fresh folder and loads the
// preference file from there as the game does at start-up, building the failure message when it fails.
void LoadPreferenceFile(const char* fileName, const uint8_t* data, size_t size);

}  // namespace FuzzSupport
