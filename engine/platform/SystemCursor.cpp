/*
 * Shows SDL's system cursors, creating each on first use and keeping it for later calls until the
 * object is destroyed.
 */
#include "engine/platform/SystemCursor.h"

#include <SDL.h>

namespace Platform {
namespace {

class SdlSystemCursor final : public SystemCursor {
public:
    ~SdlSystemCursor() override {
        for (SDL_Cursor*& cursor : m_cursors) {
            if (cursor != nullptr) SDL_FreeCursor(cursor);
            cursor = nullptr;
        }
    }

    void SetKind(int kind) override {
        // Before SDL video is up the request is dropped, not remembered, so it has to be made
        // again afterwards.
        if (kind < 0 || kind > 2 || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
        static constexpr SDL_SystemCursor kIds[3] = {SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_HAND,
                                                     SDL_SYSTEM_CURSOR_IBEAM};
        if (m_cursors[kind] == nullptr) m_cursors[kind] = SDL_CreateSystemCursor(kIds[kind]);
        // If creation failed, the current cursor stays and the next call for this kind tries
        // again.
        if (m_cursors[kind] != nullptr) SDL_SetCursor(m_cursors[kind]);
    }

    void Show(bool shown) override {
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    }

private:
    SDL_Cursor* m_cursors[3] = {};
};

}  // namespace

std::unique_ptr<SystemCursor> CreateSdlSystemCursor() {
    return std::make_unique<SdlSystemCursor>();
}

}  // namespace Platform
