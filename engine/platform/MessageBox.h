#pragma once

#include <functional>
#include <string>

namespace Platform {

enum class MessageBoxIcon { Error, Warning, Information };

// Shows a modal message box over the game (SDL), or writes the text to standard error when no display
// can show one. Title and text are engine text (CP932). The box runs in a process of its own: an end
// signal (CatchEndSignals) that arrives meanwhile takes the box down and returns, the signal still
// pending, so that the game's normal shut-down follows and no box outlives the game.
void ShowMessageBox(MessageBoxIcon icon, const std::string& title, const std::string& text);

// Replaces what ShowMessageBox does (tests record the boxes instead); an empty function restores it.
using MessageBoxHandler =
    std::function<void(MessageBoxIcon, const std::string& title, const std::string& text)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

// Replaces what the box's own process runs (tests stand in for the toolkit's box, which may start a
// process of its own as SDL's does on X11); true when the box was shown. An empty function restores it.
using MessageBoxBody =
    std::function<bool(MessageBoxIcon, const std::string& titleUtf8, const std::string& textUtf8)>;
void SetMessageBoxBody(MessageBoxBody body);

}  // namespace Platform
