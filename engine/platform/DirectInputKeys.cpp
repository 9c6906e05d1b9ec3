/*
 * Turns SDL keyboard input into DirectInput key codes, for a single key or for a whole keyboard
 * snapshot. The list of scancode and code pairs is the one source of the mapping. On first use it
 * is expanded into an array indexed by scancode, and both public functions read that shared array,
 * so a lookup costs one index instead of a search. Zero stands for "no code" throughout: the
 * single lookup returns it and the snapshot conversion skips it. To support another key, add a
 * pair to the list; the array needs no change of its own.
 */
#include "engine/platform/DirectInputKeys.h"

#include <SDL2/SDL_scancode.h>

#include <array>
#include <cstring>

namespace Platform {
namespace {

// One row of the mapping. Two rows may share a code, as the backslash and the non-US hash key do,
// but a scancode should have one row, because a later row for the same scancode would overwrite
// the earlier one when the array is built.
struct KeyPair {
    SDL_Scancode scancode;
    // Must fit in a byte and be non-zero: it is stored as uint8_t, and 0 means unmapped. The
    // highest code in the list is 0xDD.
    int dik;
};

// SDL numbers keys by USB usage, DirectInput by PC/AT scan code. Japanese keys: 半角/全角 arrives as
// LANG5, 変換 as INTERNATIONAL4, 無変換 as INTERNATIONAL5, カタカナ/ひらがな as INTERNATIONAL2,
// ¥ as INTERNATIONAL3 and ろ as INTERNATIONAL1.
constexpr KeyPair kKeys[] = {
    {SDL_SCANCODE_ESCAPE, Dik::Escape},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, Dik::Key0},
    {SDL_SCANCODE_MINUS, Dik::Minus},
    {SDL_SCANCODE_EQUALS, Dik::Equals},
    {SDL_SCANCODE_BACKSPACE, Dik::Back},
    {SDL_SCANCODE_TAB, Dik::Tab},
    {SDL_SCANCODE_Q, Dik::Q},
    {SDL_SCANCODE_W, Dik::W},
    {SDL_SCANCODE_E, Dik::E},
    {SDL_SCANCODE_R, Dik::R},
    {SDL_SCANCODE_T, Dik::T},
    {SDL_SCANCODE_Y, Dik::Y},
    {SDL_SCANCODE_U, Dik::U},
    {SDL_SCANCODE_I, Dik::I},
    {SDL_SCANCODE_O, Dik::O},
    {SDL_SCANCODE_P, Dik::P},
    {SDL_SCANCODE_LEFTBRACKET, Dik::LBracket},
    {SDL_SCANCODE_RIGHTBRACKET, Dik::RBracket},
    {SDL_SCANCODE_RETURN, Dik::Return},
    {SDL_SCANCODE_LCTRL, Dik::LControl},
    {SDL_SCANCODE_A, Dik::A},
    {SDL_SCANCODE_S, Dik::S},
    {SDL_SCANCODE_D, Dik::D},
    {SDL_SCANCODE_F, Dik::F},
    {SDL_SCANCODE_G, Dik::G},
    {SDL_SCANCODE_H, Dik::H},
    {SDL_SCANCODE_J, Dik::J},
    {SDL_SCANCODE_K, Dik::K},
    {SDL_SCANCODE_L, Dik::L},
    {SDL_SCANCODE_SEMICOLON, Dik::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, Dik::Apostrophe},
    {SDL_SCANCODE_GRAVE, Dik::Grave},
    {SDL_SCANCODE_LSHIFT, Dik::LShift},
    {SDL_SCANCODE_BACKSLASH, Dik::Backslash},
    {SDL_SCANCODE_NONUSHASH, Dik::Backslash},
    {SDL_SCANCODE_Z, Dik::Z},
    {SDL_SCANCODE_X, Dik::X},
    {SDL_SCANCODE_C, Dik::C},
    {SDL_SCANCODE_V, Dik::V},
    {SDL_SCANCODE_B, Dik::B},
    {SDL_SCANCODE_N, Dik::N},
    {SDL_SCANCODE_M, Dik::M},
    {SDL_SCANCODE_COMMA, Dik::Comma},
    {SDL_SCANCODE_PERIOD, Dik::Period},
    {SDL_SCANCODE_SLASH, Dik::Slash},
    {SDL_SCANCODE_RSHIFT, Dik::RShift},
    {SDL_SCANCODE_KP_MULTIPLY, Dik::Multiply},
    {SDL_SCANCODE_LALT, Dik::LMenu},
    {SDL_SCANCODE_SPACE, Dik::Space},
    {SDL_SCANCODE_CAPSLOCK, Dik::Capital},
    {SDL_SCANCODE_F1, Dik::F1},
    {SDL_SCANCODE_F2, Dik::F2},
    {SDL_SCANCODE_F3, Dik::F3},
    {SDL_SCANCODE_F4, Dik::F4},
    {SDL_SCANCODE_F5, Dik::F5},
    {SDL_SCANCODE_F6, Dik::F6},
    {SDL_SCANCODE_F7, Dik::F7},
    {SDL_SCANCODE_F8, Dik::F8},
    {SDL_SCANCODE_F9, Dik::F9},
    {SDL_SCANCODE_F10, Dik::F10},
    {SDL_SCANCODE_NUMLOCKCLEAR, Dik::NumLock},
    {SDL_SCANCODE_SCROLLLOCK, Dik::Scroll},
    {SDL_SCANCODE_KP_7, Dik::Numpad7},
    {SDL_SCANCODE_KP_8, Dik::Numpad8},
    {SDL_SCANCODE_KP_9, Dik::Numpad9},
    {SDL_SCANCODE_KP_MINUS, Dik::Subtract},
    {SDL_SCANCODE_KP_4, Dik::Numpad4},
    {SDL_SCANCODE_KP_5, Dik::Numpad5},
    {SDL_SCANCODE_KP_6, Dik::Numpad6},
    {SDL_SCANCODE_KP_PLUS, Dik::Add},
    {SDL_SCANCODE_KP_1, Dik::Numpad1},
    {SDL_SCANCODE_KP_2, Dik::Numpad2},
    {SDL_SCANCODE_KP_3, Dik::Numpad3},
    {SDL_SCANCODE_KP_0, Dik::Numpad0},
    {SDL_SCANCODE_KP_PERIOD, Dik::Decimal},
    {SDL_SCANCODE_NONUSBACKSLASH, Dik::Oem102},
    {SDL_SCANCODE_F11, Dik::F11},
    {SDL_SCANCODE_F12, Dik::F12},
    {SDL_SCANCODE_F13, Dik::F13},
    {SDL_SCANCODE_F14, Dik::F14},
    {SDL_SCANCODE_F15, Dik::F15},
    {SDL_SCANCODE_INTERNATIONAL2, Dik::Kana},
    {SDL_SCANCODE_INTERNATIONAL1, Dik::AbntC1},
    {SDL_SCANCODE_INTERNATIONAL4, Dik::Convert},
    {SDL_SCANCODE_INTERNATIONAL5, Dik::NoConvert},
    {SDL_SCANCODE_INTERNATIONAL3, Dik::Yen},
    {SDL_SCANCODE_KP_EQUALS, Dik::NumpadEquals},
    {SDL_SCANCODE_LANG5, Dik::Kanji},
    {SDL_SCANCODE_KP_ENTER, Dik::NumpadEnter},
    {SDL_SCANCODE_RCTRL, Dik::RControl},
    {SDL_SCANCODE_MUTE, Dik::Mute},
    {SDL_SCANCODE_VOLUMEDOWN, Dik::VolumeDown},
    {SDL_SCANCODE_VOLUMEUP, Dik::VolumeUp},
    {SDL_SCANCODE_KP_COMMA, Dik::NumpadComma},
    {SDL_SCANCODE_KP_DIVIDE, Dik::Divide},
    {SDL_SCANCODE_PRINTSCREEN, Dik::SysRq},
    {SDL_SCANCODE_RALT, Dik::RMenu},
    {SDL_SCANCODE_PAUSE, Dik::Pause},
    {SDL_SCANCODE_HOME, Dik::Home},
    {SDL_SCANCODE_UP, Dik::Up},
    {SDL_SCANCODE_PAGEUP, Dik::Prior},
    {SDL_SCANCODE_LEFT, Dik::Left},
    {SDL_SCANCODE_RIGHT, Dik::Right},
    {SDL_SCANCODE_END, Dik::End},
    {SDL_SCANCODE_DOWN, Dik::Down},
    {SDL_SCANCODE_PAGEDOWN, Dik::Next},
    {SDL_SCANCODE_INSERT, Dik::Insert},
    {SDL_SCANCODE_DELETE, Dik::Delete},
    {SDL_SCANCODE_LGUI, Dik::LWin},
    {SDL_SCANCODE_RGUI, Dik::RWin},
    {SDL_SCANCODE_APPLICATION, Dik::Apps},
};

// The table above, indexed by scancode.
const std::array<uint8_t, SDL_NUM_SCANCODES>& ScancodeToDik() {
    // A function-local static, so the lambda runs once, on the first call, and C++ makes that
    // initialisation thread-safe. Later calls return the finished array.
    static const auto table = [] {
        // The braces zero every slot, which marks each scancode without a row as having no code.
        std::array<uint8_t, SDL_NUM_SCANCODES> result{};
        // SDL_SCANCODE_A is 4 and Dik::A is 0x1E, for example, so slot 4 ends up holding 0x1E.
        for (const KeyPair& pair : kKeys) result[pair.scancode] = static_cast<uint8_t>(pair.dik);
        return result;
    }();
    return table;
}

}  // namespace

int DikFromScancode(int scancode) {
    // The argument is a plain int, so both ends are checked before it is used as an index;
    // std::array's operator[] does no checking itself.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
    return ScancodeToDik()[scancode];
}

void DikStateFromScancodes(const uint8_t* sdlKeys, int numKeys, uint8_t state[256]) {
    // Clearing comes first, so a null key array still leaves the caller with a defined state in
    // which no key is down, and nothing from the previous snapshot survives.
    std::memset(state, 0, 256);
    if (sdlKeys == nullptr) return;
    const auto& table = ScancodeToDik();
    // The smaller of the two sizes bounds the loop, so neither the caller's array nor the table is
    // read past its end. A zero or negative numKeys makes the loop run no times.
    const int count = numKeys < SDL_NUM_SCANCODES ? numKeys : SDL_NUM_SCANCODES;
    for (int scancode = 0; scancode < count; ++scancode) {
        const uint8_t dik = table[scancode];
        // The loop sets bytes and never clears them, so keys that share a code combine: with the
        // non-US hash key down and backslash up, state[0x2B] is still 0x80. Unmapped keys are
        // skipped, as they would otherwise mark entry 0 as down.
        if (dik != 0 && sdlKeys[scancode] != 0) state[dik] = 0x80;
    }
}

}  // namespace Platform
