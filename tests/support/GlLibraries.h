#pragma once

namespace TestSupport {

// SDL and Mesa unload the GL libraries and the driver when the last window or context goes, and
// LeakSanitizer then blames their allocations on an unknown module that no suppression can match.
// Keeping them loaded for the whole run removes that false report; real leaks are still caught.
void PinGlLibraries();

}  // namespace TestSupport
