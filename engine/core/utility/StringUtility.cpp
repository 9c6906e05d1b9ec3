/*
 * Converts text between code page 932, UTF-16 and UTF-8, and trims, splits and rebuilds names. The
 * conversions cut their text at the first zero and hand the rest to Platform::TextCodec. Code that
 * walks a name goes through Platform::Cp932, because the second byte of a double-byte character
 * can equal an ASCII letter or sign. Tokenize passes each piece through Trim.
 */
#include "engine/core/utility/StringUtility.h"

#include <boost/regex.hpp>
#include <cstdio>

#include "engine/platform/Cp932.h"
#include "engine/platform/TextCodec.h"

namespace Utility {
bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Trims the end first, then the start. A trailing space byte can only be a single-byte character (trail
// bytes start at 0x40), and so can a leading one.
std::string Trim(std::string_view token) {
    size_t end = token.size();
    while (end > 0 && IsAsciiSpace(token[end - 1]) && Platform::Cp932::PreviousChar(token, end) == end - 1)
        --end;
    size_t begin = 0;
    while (begin < end && IsAsciiSpace(token[begin])) ++begin;
    return std::string(token.substr(begin, end - begin));
}

std::string ToMultiByte(const char16_t* text) {
    if (text == nullptr) return {};
    return ToMultiByte(std::u16string_view(text));
}

std::string ToMultiByte(std::u16string_view text) {
    const size_t zero = text.find(u'\0');
    if (zero != std::u16string_view::npos) text = text.substr(0, zero);
    std::string converted = Platform::TextCodec::Utf16ToCp932(text);
    // The result is cut at a zero byte as well, so its size agrees with what a reader of the C
    // string sees.
    const size_t byteZero = converted.find('\0');
    if (byteZero != std::string::npos) converted.resize(byteZero);
    return converted;
}

std::u16string ToWideChar(std::string text) {
    const size_t zero = text.find('\0');
    if (zero != std::string::npos) text.resize(zero);
    return Platform::TextCodec::Cp932ToUtf16(text);
}

std::string ToUtf8(std::string_view path) {
    const size_t zero = path.find('\0');
    if (zero != std::string_view::npos) path = path.substr(0, zero);
    return Platform::TextCodec::Cp932ToUtf8(path);
}

void Tokenize(std::vector<std::string>& tokens, std::string_view text, std::string_view delimiters) {
    size_t pos = 0;
    for (;;) {
        // Skip the run of delimiters, then take the run of other characters.
        while (pos < text.size() && Platform::Cp932::CharLength(text, pos) == 1 &&
               delimiters.find(text[pos]) != std::string_view::npos)
            ++pos;
        const size_t end = Platform::Cp932::FindAnyOf(text, delimiters, pos);
        const size_t stop = (end == std::string_view::npos) ? text.size() : end;
        // The skip above leaves pos on a character to keep or at the end, so an empty run means
        // the text is used up.
        if (stop == pos) return;  // the first empty token ends the walk
        // A piece of white space alone still counts: "a, ,b" split at "," gives "a", "" and "b".
        tokens.push_back(Trim(text.substr(pos, stop - pos)));
        pos = stop;
    }
}

std::string AppendTwoDigits(std::string_view text, int number) {
    char digits[16];
    // The width is a minimum: 7 gives "07" and 123 stays "123". An int takes at most 11 characters
    // and the terminator, which fits the 16 bytes.
    std::snprintf(digits, sizeof digits, "%02d", number);
    return std::string(text) + digits;
}

std::string FormatNameNumber(std::string_view name, int number) {
    return std::string(name) + std::to_string(number);
}

std::string GetNamePrefix(const std::string& name) {
    // Matching bytes cannot mistake half a character for a digit, since trail bytes start at 0x40
    // and digits end at 0x39. One character must precede the digits: "12" gives "1", "7" gives
    // nothing.
    static const boost::regex pattern("(.+?)[0-9]+", boost::regex::perl);
    boost::smatch match;
    if (!boost::regex_search(name, match, pattern)) return {};
    return match[1].str();
}

std::string GetPhotoSystemVariableName(const std::string& name) {
    static const std::string photo = "フォト";
    if (name.size() < photo.size()) return {};
    const size_t at = Platform::Cp932::Find(name, photo);
    if (at == std::string::npos) return {};
    const size_t split = at + photo.size();
    return name.substr(0, split) + "S" + name.substr(split);
}

std::string ScriptSafeName(std::string_view name) {
    static const char* const kMiddleDot = "・";
    std::string safe;
    for (size_t pos = 0; pos < name.size();) {
        const size_t next = Platform::Cp932::NextChar(name, pos);
        const std::string_view character = name.substr(pos, next - pos);
        pos = next;
        if (character.size() == 1) {
            // Where char is signed, bytes from 0x80 up, such as half-width katakana, would be
            // negative and dropped below as control characters.
            const unsigned char c = static_cast<unsigned char>(character[0]);
            if (c < 0x20 || c == 0x7F) continue;
            if (std::string_view("<>\"/%").find(character[0]) != std::string_view::npos) {
                safe += kMiddleDot;
                continue;
            }
        } else if (character == "＠") {
            safe += kMiddleDot;
            continue;
        }
        safe += character;
    }
    return safe;
}

}  // namespace Utility
