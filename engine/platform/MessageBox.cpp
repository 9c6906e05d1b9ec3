#include "engine/platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <mutex>

#include "engine/platform/TextCodec.h"

namespace Platform {
namespace {

std::mutex g_handlerLock;
MessageBoxHandler g_handler;

Uint32 SdlFlags(MessageBoxIcon icon) {
    switch (icon) {
        case MessageBoxIcon::Error:
            return SDL_MESSAGEBOX_ERROR;
        case MessageBoxIcon::Warning:
            return SDL_MESSAGEBOX_WARNING;
        case MessageBoxIcon::Information:
            break;
    }
    return SDL_MESSAGEBOX_INFORMATION;
}

}  // namespace

void ShowMessageBox(MessageBoxIcon icon, const std::string& title, const std::string& text) {
    {
        std::lock_guard lock(g_handlerLock);
        if (g_handler) {
            g_handler(icon, title, text);
            return;
        }
    }
    const std::string titleUtf8 = TextCodec::Cp932ToUtf8(title);
    const std::string textUtf8 = TextCodec::Cp932ToUtf8(text);
    // The box is modal and owned by no window: it must show even before the main window exists.
    if (SDL_ShowSimpleMessageBox(SdlFlags(icon), titleUtf8.c_str(), textUtf8.c_str(), nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", titleUtf8.c_str(), textUtf8.c_str());
}

void SetMessageBoxHandler(MessageBoxHandler handler) {
    std::lock_guard lock(g_handlerLock);
    g_handler = std::move(handler);
}

}  // namespace Platform
