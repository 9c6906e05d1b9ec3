/*
 * Checks the translation of SDL scancodes into DirectInput key codes, first key by key and then
 * for a whole keyboard array. A table pins the expected codes, a sweep over the scancode range
 * looks for collisions, and the last test sends SDL key flags through the conversion into a
 * 256-byte state. Code 0 means that a scancode has no counterpart, so the sweep passes over it.
 */
#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "engine/platform/DirectInputKeys.h"

namespace {

struct KeyCase {
    SDL_Scancode scancode;
    int dik;
};

// The keys the game and its screens react to, and the Japanese keys, with their DirectInput codes.
TEST(DirectInputKeys, TheKeysTheGameUsesHaveTheirDirectInputCodes) {
    const KeyCase cases[] = {
        {SDL_SCANCODE_RETURN, 28},
        {SDL_SCANCODE_KP_ENTER, 156},
        {SDL_SCANCODE_ESCAPE, 1},
        {SDL_SCANCODE_SPACE, 57},
        {SDL_SCANCODE_LCTRL, 29},
        {SDL_SCANCODE_RCTRL, 157},
        {SDL_SCANCODE_UP, 200},
        {SDL_SCANCODE_LEFT, 203},
        {SDL_SCANCODE_RIGHT, 205},
        {SDL_SCANCODE_DOWN, 208},
        {SDL_SCANCODE_PAGEUP, 201},
        {SDL_SCANCODE_PAGEDOWN, 209},
        {SDL_SCANCODE_F1, 59},
        {SDL_SCANCODE_F9, 67},
        {SDL_SCANCODE_F10, 68},
        {SDL_SCANCODE_F11, 87},
        {SDL_SCANCODE_F12, 88},
        {SDL_SCANCODE_BACKSPACE, 14},
        {SDL_SCANCODE_A, 30},
        {SDL_SCANCODE_Z, 44},
        {SDL_SCANCODE_1, 2},
        {SDL_SCANCODE_0, 11},
        {SDL_SCANCODE_LSHIFT, 42},
        {SDL_SCANCODE_LALT, 56},
        {SDL_SCANCODE_RALT, 184},
        {SDL_SCANCODE_HOME, 199},
        {SDL_SCANCODE_END, 207},
        {SDL_SCANCODE_DELETE, 211},
        {SDL_SCANCODE_LANG5, 148},
        {SDL_SCANCODE_INTERNATIONAL4, 121},
        {SDL_SCANCODE_INTERNATIONAL5, 123},
        {SDL_SCANCODE_INTERNATIONAL3, 125},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(Platform::DikFromScancode(c.scancode), c.dik) << SDL_GetScancodeName(c.scancode);
}

TEST(DirectInputKeys, UnknownAndOutOfRangeScancodesHaveNoCode) {
    EXPECT_EQ(Platform::DikFromScancode(SDL_SCANCODE_UNKNOWN), 0);
    EXPECT_EQ(Platform::DikFromScancode(SDL_SCANCODE_AC_BOOKMARKS), 0);
    // The lookup takes a plain int, so both ends are probed: -1 lies just below the range and
    // SDL_NUM_SCANCODES just past its last index.
    EXPECT_EQ(Platform::DikFromScancode(-1), 0);
    EXPECT_EQ(Platform::DikFromScancode(SDL_NUM_SCANCODES), 0);
}

// Two physical keys on one code would make one key's release end the other's press.
TEST(DirectInputKeys, NoTwoKeysShareACodeExceptTheTwoBackslashPositions) {
    std::map<int, int> firstScancodeOf;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const int dik = Platform::DikFromScancode(scancode);
        if (dik == 0) continue;
        // emplace leaves an existing entry alone, so on a collision it->second is still the
        // earlier scancode. The sweep ascends and meets the backslash before the non-US hash key,
        // which is why the exception is accepted in that order alone.
        auto [it, inserted] = firstScancodeOf.emplace(dik, scancode);
        if (!inserted) {
            EXPECT_TRUE(dik == Platform::Dik::Backslash && it->second == SDL_SCANCODE_BACKSLASH &&
                        scancode == SDL_SCANCODE_NONUSHASH)
                << "code " << dik << " for scancodes " << it->second << " and " << scancode;
        }
    }
}

TEST(DirectInputKeys, TheKeyboardArrayBecomesTheDirectInputState) {
    uint8_t sdl[SDL_NUM_SCANCODES] = {};
    sdl[SDL_SCANCODE_RETURN] = 1;
    sdl[SDL_SCANCODE_KP_ENTER] = 1;
    sdl[SDL_SCANCODE_AC_BOOKMARKS] = 1;  // no DirectInput code: dropped
    uint8_t state[256];
    // A non-zero fill makes an unwritten byte show up: keys that are up must be stored as 0x00,
    // not left as they were.
    std::memset(state, 0x55, sizeof state);
    Platform::DikStateFromScancodes(sdl, SDL_NUM_SCANCODES, state);
    for (int code = 0; code < 256; ++code) {
        const bool down = code == 28 || code == 156;
        EXPECT_EQ(state[code], down ? 0x80 : 0x00) << "code " << code;
    }
    // A short array (an older SDL) is read only as far as it goes.
    Platform::DikStateFromScancodes(sdl, SDL_SCANCODE_RETURN, state);
    // With SDL_SCANCODE_RETURN as the length, Return itself lies one past the end. Its pressed
    // flag is not read, and code 28, set to 0x80 by the first call, is cleared again.
    EXPECT_EQ(state[28], 0);
}

}  // namespace
