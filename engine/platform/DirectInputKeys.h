#pragma once

#include <cstdint>

namespace Platform {

// DirectInput key codes: the numbers the engine's keyboard listeners receive. They are the PC/AT
// set-1 scan codes, with 0x80 added for the extended keys.
namespace Dik {
constexpr int Escape = 0x01;
constexpr int Key1 = 0x02;  // Key1..Key9 are 0x02..0x0A, Key0 is 0x0B
constexpr int Key0 = 0x0B;
constexpr int Minus = 0x0C;
constexpr int Equals = 0x0D;
constexpr int Back = 0x0E;
constexpr int Tab = 0x0F;
constexpr int Q = 0x10;
constexpr int W = 0x11;
constexpr int E = 0x12;
constexpr int R = 0x13;
constexpr int T = 0x14;
constexpr int Y = 0x15;
constexpr int U = 0x16;
constexpr int I = 0x17;
constexpr int O = 0x18;
constexpr int P = 0x19;
constexpr int LBracket = 0x1A;
constexpr int RBracket = 0x1B;
constexpr int Return = 0x1C;
constexpr int LControl = 0x1D;
constexpr int A = 0x1E;
constexpr int S = 0x1F;
constexpr int D = 0x20;
constexpr int F = 0x21;
constexpr int G = 0x22;
constexpr int H = 0x23;
constexpr int J = 0x24;
constexpr int K = 0x25;
constexpr int L = 0x26;
constexpr int Semicolon = 0x27;
constexpr int Apostrophe = 0x28;
constexpr int Grave = 0x29;
constexpr int LShift = 0x2A;
constexpr int Backslash = 0x2B;
constexpr int Z = 0x2C;
constexpr int X = 0x2D;
constexpr int C = 0x2E;
constexpr int V = 0x2F;
constexpr int B = 0x30;
constexpr int N = 0x31;
constexpr int M = 0x32;
constexpr int Comma = 0x33;
constexpr int Period = 0x34;
constexpr int Slash = 0x35;
constexpr int RShift = 0x36;
constexpr int Multiply = 0x37;
constexpr int LMenu = 0x38;
constexpr int Space = 0x39;
constexpr int Capital = 0x3A;
constexpr int F1 = 0x3B;
constexpr int F2 = 0x3C;
constexpr int F3 = 0x3D;
constexpr int F4 = 0x3E;
constexpr int F5 = 0x3F;
constexpr int F6 = 0x40;
constexpr int F7 = 0x41;
constexpr int F8 = 0x42;
constexpr int F9 = 0x43;
constexpr int F10 = 0x44;
constexpr int NumLock = 0x45;
constexpr int Scroll = 0x46;
constexpr int Numpad7 = 0x47;
constexpr int Numpad8 = 0x48;
constexpr int Numpad9 = 0x49;
constexpr int Subtract = 0x4A;
constexpr int Numpad4 = 0x4B;
constexpr int Numpad5 = 0x4C;
constexpr int Numpad6 = 0x4D;
constexpr int Add = 0x4E;
constexpr int Numpad1 = 0x4F;
constexpr int Numpad2 = 0x50;
constexpr int Numpad3 = 0x51;
constexpr int Numpad0 = 0x52;
constexpr int Decimal = 0x53;
constexpr int Oem102 = 0x56;
constexpr int F11 = 0x57;
constexpr int F12 = 0x58;
constexpr int F13 = 0x64;
constexpr int F14 = 0x65;
constexpr int F15 = 0x66;
constexpr int Kana = 0x70;
constexpr int AbntC1 = 0x73;
constexpr int Convert = 0x79;
constexpr int NoConvert = 0x7B;
constexpr int Yen = 0x7D;
constexpr int NumpadEquals = 0x8D;
constexpr int Kanji = 0x94;
constexpr int NumpadEnter = 0x9C;
constexpr int RControl = 0x9D;
constexpr int Mute = 0xA0;
constexpr int VolumeDown = 0xAE;
constexpr int VolumeUp = 0xB0;
constexpr int NumpadComma = 0xB3;
constexpr int Divide = 0xB5;
constexpr int SysRq = 0xB7;
constexpr int RMenu = 0xB8;
constexpr int Pause = 0xC5;
constexpr int Home = 0xC7;
constexpr int Up = 0xC8;
constexpr int Prior = 0xC9;
constexpr int Left = 0xCB;
constexpr int Right = 0xCD;
constexpr int End = 0xCF;
constexpr int Down = 0xD0;
constexpr int Next = 0xD1;
constexpr int Insert = 0xD2;
constexpr int Delete = 0xD3;
constexpr int LWin = 0xDB;
constexpr int RWin = 0xDC;
constexpr int Apps = 0xDD;
}  // namespace Dik

// The DirectInput code of an SDL scancode (SDL_Scancode as an int), or 0 for a key DirectInput has no
// code for. This one table is the only place the two numberings meet.
int DikFromScancode(int scancode);

// Fills `state` (256 bytes, one per DirectInput code, 0x80 = down) from SDL's keyboard array
// (`numKeys` bytes indexed by scancode, non-zero = down).
void DikStateFromScancodes(const uint8_t* sdlKeys, int numKeys, uint8_t state[256]);

}  // namespace Platform
