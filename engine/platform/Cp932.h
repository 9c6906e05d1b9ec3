#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The one place that walks code page 932 bytes. Lead bytes are 0x81-0x9F and 0xE0-0xFC; a trail byte
// can be '\\', '|', '[', ']' or an ASCII letter, so every scan steps over double-byte characters.
namespace Platform::Cp932 {

inline bool IsLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Length in bytes of the character that starts at `pos` (1 or 2; 1 for a lead byte cut off at the end).
size_t CharLength(std::string_view text, size_t pos);

// Position of the character after the one at `pos`.
inline size_t NextChar(std::string_view text, size_t pos) {
    return pos + CharLength(text, pos);
}

// Start of the character that ends just before `pos` (0 when `pos` is 0).
size_t PreviousChar(std::string_view text, size_t pos);

// Number of characters (not bytes).
size_t CharCount(std::string_view text);

// Start of the run of single-byte ASCII digits that ends the text; the size when it ends otherwise.
size_t TrailingDigitsStart(std::string_view text);

// Upper- or lower-cases single-byte ASCII letters only; double-byte characters are copied whole.
std::string ToUpperAscii(std::string_view text);
std::string ToLowerAscii(std::string_view text);

// Finds `needle` starting on a character boundary at or after `from`; npos when absent.
size_t Find(std::string_view text, std::string_view needle, size_t from = 0);

// Finds the first single-byte character of `set` at or after `from`, on a character boundary.
size_t FindAnyOf(std::string_view text, std::string_view set, size_t from = 0);

// Replaces every occurrence of `from` (matched on character boundaries) by `to`.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// Replaces the single-byte character `from` by `to` outside double-byte characters ('\\' to '/').
std::string ReplaceByte(std::string_view text, char from, char to);

}  // namespace Platform::Cp932
