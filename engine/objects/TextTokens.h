#pragma once

#include <map>
#include <string>
#include <vector>

// The tokenizer of display texts: letters (a double-byte character is one) and inline tags such as
// "<br>" or "<ruby value="よみ">", and the attribute parser for the tags.
namespace Objects {

// Appends the tokens of `text`: a tag gives its inner text ("br"), anything else one letter.
void SplitTextTokens(const std::string& text, std::vector<std::string>& tokens);

// Reads the tag that starts at `position` ("<", then plain characters or quoted runs, up to the first
// ">" outside quotes). On success the token is the tag's inner text and the position moves past it.
bool ReadTagToken(const std::string& text, size_t& position, std::string& token);

// Adds each name="value" pair of `text` to `attributes`; the first value of a name wins. Values are
// not empty; a name is everything up to its "=", without the white space around it.
void ParseTagAttributes(std::map<std::string, std::string>& attributes, const std::string& text);

// The text without carriage returns and line feeds (never bytes of a double-byte character).
std::string WithoutLineEnds(const std::string& text);

}  // namespace Objects
