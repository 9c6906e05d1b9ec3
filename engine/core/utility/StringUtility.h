#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text conversions at the boundaries (UTF-16 for SQLite, UTF-8 for file names) and the small helpers
// that build and take apart names. Text in memory is code page 932.
namespace Utility {

// UTF-16 to code page 932, up to the first zero unit; characters the code page lacks become '?'.
// A null pointer gives the empty string.
std::string ToMultiByte(const char16_t* text);
std::string ToMultiByte(std::u16string_view text);

// Code page 932 to UTF-16; `c_str()` is the terminated array SQLite's *16 functions take.
std::u16string ToWideChar(std::string text);

// The UTF-8 bytes of a path (no length limit).
std::string ToUtf8(std::string_view path);

// The white space of the C locale: space, tab, line feed, vertical tab, form feed, carriage return.
bool IsAsciiSpace(char c);

// `text` without ASCII white space at either end (never a byte of a double-byte character).
std::string Trim(std::string_view text);

// Appends to `tokens` each run of characters not in `delimiters` (single-byte characters; runs of
// delimiters are skipped), trimmed of ASCII white space at both ends. `tokens` is not cleared first.
void Tokenize(std::vector<std::string>& tokens, std::string_view text, std::string_view delimiters);

// text followed by the number formatted "%02d".
std::string AppendTwoDigits(std::string_view text, int number);

// name followed by the number formatted "%d".
std::string FormatNameNumber(std::string_view name, int number);

// The shortest leading part (at least one character) that a digit follows: "メイリオ22" gives "メイリオ",
// "a1b2" gives "a"; empty when no digit follows any part.
std::string GetNamePrefix(const std::string& name);

// "フォト03" gives "フォトS03": "S" after the first "フォト"; empty when the name holds no "フォト".
std::string GetPhotoSystemVariableName(const std::string& name);

// A player's name as scripts may safely receive it: every character a script line would read as a
// tag, an attribute quote, the speaker mark, a comment or a name placeholder ("<", ">", '"', "＠", "/",
// "%") becomes "・", and control characters are dropped. The scripts' substitution can then never
// change what a line means, whichever order it replaces its placeholders in.
std::string ScriptSafeName(std::string_view name);

}  // namespace Utility
