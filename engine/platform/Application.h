#pragma once

#include <cstdint>
#include <string>

namespace Platform {

// The character set of the C library's locale becomes UTF-8 (the player's UTF-8 locale, else
// C.UTF-8), so that text the window system types arrives whole. StartVideo does it first.
void UseUtf8CharacterSet();
// Starts the window system for the program (video and events); false with the reason in `error`.
bool StartVideo(std::string* error = nullptr);
// Ends what StartVideo started, after the last window has gone.
void StopVideo();
// The name the desktop groups the program's windows under (the window class on X11).
void SetApplicationId(const std::string& id);
// Asks the event loop, at its next turn, to handle a close request of the window as if its close box
// had been clicked. Safe to call from inside the frame tick.
void PostCloseRequest(uint32_t windowId);
// From now on SIGTERM, SIGHUP and SIGINT (logout, shut-down, a closed terminal, Ctrl+C) no longer end
// the process at once: the event loop hands them to the game as an end request, so that its normal
// shut-down runs and saves. A second signal of the same kind ends the process as before.
void CatchEndSignals();
// True once for each time one of those signals arrived since the last call.
bool TakeEndSignal();
// Whether one arrived that TakeEndSignal has not taken yet; takes nothing.
bool EndSignalPending();

}  // namespace Platform
