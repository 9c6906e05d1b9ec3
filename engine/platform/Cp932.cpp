/*
 * Walks CP932 text a whole character at a time, so that a trail byte is not taken for an ASCII
 * character. The scans begin at byte 0 even when the caller gives a later position, because a byte
 * seen alone does not tell whether it leads or trails. CharLength decides every step, and the case
 * changes and ReplaceByte share ChangeAscii, which passes only one-byte characters to its
 * callback.
 */
#include "engine/platform/Cp932.h"

namespace Platform::Cp932 {

size_t CharLength(std::string_view text, size_t pos) {
    // The value of the second byte is not checked, only that there is one, so a step from inside
    // the text cannot pass its end.
    if (pos + 1 < text.size() && IsLeadByte(static_cast<unsigned char>(text[pos]))) return 2;
    return 1;
}

size_t PreviousChar(std::string_view text, size_t pos) {
    size_t start = 0;
    // For the bytes 41 83 5C and pos 3, start becomes 0 and then 1. Stepping back one byte would
    // give 2, the middle of a character.
    for (size_t i = 0; i < pos && i < text.size(); i = NextChar(text, i)) start = i;
    return start;
}

size_t CharCount(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i = NextChar(text, i)) ++count;
    return count;
}

size_t TrailingDigitsStart(std::string_view text) {
    size_t start = text.size();
    // A non-digit resets start to the size and the next digit begins a new run: "ab12c34" sets it
    // to 2, back to 7 at 'c', then to 5.
    for (size_t i = 0; i < text.size(); i = NextChar(text, i)) {
        const bool digit = CharLength(text, i) == 1 && text[i] >= '0' && text[i] <= '9';
        if (!digit)
            start = text.size();
        else if (start == text.size())
            start = i;
    }
    return start;
}

namespace {

template <typename Change>
std::string ChangeAscii(std::string_view text, Change change) {
    std::string result(text);
    for (size_t i = 0; i < result.size();) {
        const size_t length = CharLength(result, i);
        if (length == 1) result[i] = change(result[i]);
        i += length;
    }
    return result;
}

}  // namespace

std::string ToUpperAscii(std::string_view text) {
    return ChangeAscii(text,
                       [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
}

std::string ToLowerAscii(std::string_view text) {
    return ChangeAscii(text,
                       [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
}

size_t Find(std::string_view text, std::string_view needle, size_t from) {
    // An empty needle matches at `from` itself, without moving it to a character boundary.
    if (needle.empty()) return from <= text.size() ? from : std::string_view::npos;
    size_t i = 0;
    while (i < from && i < text.size()) i = NextChar(text, i);
    // Written as a sum because text.size() - needle.size() would wrap for a needle longer than the
    // text.
    for (; i + needle.size() <= text.size(); i = NextChar(text, i)) {
        if (text[i] == needle[0] && text.compare(i, needle.size(), needle) == 0) return i;
    }
    return std::string_view::npos;
}

size_t FindAnyOf(std::string_view text, std::string_view set, size_t from) {
    size_t i = 0;
    while (i < from && i < text.size()) i = NextChar(text, i);
    for (; i < text.size(); i = NextChar(text, i)) {
        // The length test keeps a lead byte from being looked up in the set as if it were a
        // character.
        if (CharLength(text, i) == 1 && set.find(text[i]) != std::string_view::npos) return i;
    }
    return std::string_view::npos;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string result;
    result.reserve(text.size());
    // The text between matches is copied in one piece.
    size_t copied = 0;
    size_t i = 0;
    while (i < text.size()) {
        // The scan goes on after the match and does not look at the inserted text, so `to` may
        // contain `from`. Replacing "aa" by "b" in "aaa" gives "ba".
        if (text[i] == from[0] && text.compare(i, from.size(), from) == 0) {
            result.append(text.substr(copied, i - copied));
            result.append(to);
            i += from.size();
            copied = i;
        } else {
            i += CharLength(text, i);
        }
    }
    if (copied < text.size()) result.append(text.substr(copied));
    return result;
}

std::string ReplaceByte(std::string_view text, char from, char to) {
    return ChangeAscii(text, [from, to](char c) { return c == from ? to : c; });
}

}  // namespace Platform::Cp932
