#pragma once

#include <string>
#include <string_view>

// Conversions between the in-memory code page 932 text and the encodings of the outside world:
// UTF-8 (file names, SDL, fontconfig, FreeType, terminals, object and layout files) and UTF-16
// (SQLite). What the target cannot hold becomes '?'; a malformed input byte also becomes '?'.
namespace Platform::TextCodec {

std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);
std::u16string Cp932ToUtf16(std::string_view cp932);
std::string Utf16ToCp932(std::u16string_view utf16);

// True when `text` is well-formed UTF-8: no stray or missing continuation byte, no overlong form, no
// surrogate and nothing beyond U+10FFFF.
bool IsValidUtf8(std::string_view text);
// The UTF-8 bytes of one character; a surrogate or a value beyond U+10FFFF gives "?".
std::string CodePointToUtf8(char32_t codePoint);

}  // namespace Platform::TextCodec
