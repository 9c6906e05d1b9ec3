#pragma once

#include <functional>
#include <string>

namespace Platform {

enum class MessageBoxIcon { Error, Warning, Information };

// Shows a modal message box over the game (SDL), or writes the text to standard error when no display
// can show one. Title and text are engine text (CP932).
void ShowMessageBox(MessageBoxIcon icon, const std::string& title, const std::string& text);

// Replaces what ShowMessageBox does (tests record the boxes instead); an empty function restores it.
using MessageBoxHandler =
    std::function<void(MessageBoxIcon, const std::string& title, const std::string& text)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace Platform
