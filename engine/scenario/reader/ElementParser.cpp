#include "engine/scenario/reader/ElementParser.h"

#include <boost/regex.hpp>
#include <locale>
#include <tuple>
#include <utility>

#include "engine/platform/Cp932.h"
#include "engine/scenario/reader/Element.h"

namespace Scenario {
namespace {

// Both expressions run on code page 932 bytes. None of the bytes they look for ('<', '>', '"', '=',
// blanks) is ever a trail byte, so a match cannot start or end inside a double-byte character. The
// classic locale keeps "\s" to ASCII white space.
boost::regex MakeRegex(const char* pattern) {
    boost::regex regex;
    regex.imbue(std::locale::classic());
    regex.assign(pattern, boost::regex::perl);
    return regex;
}

const boost::regex& TagRegex() {
    static const boost::regex regex = MakeRegex(ElementParser::kTagPattern);
    return regex;
}

const boost::regex& AttributeRegex() {
    static const boost::regex regex = MakeRegex(ElementParser::kAttributePattern);
    return regex;
}

constexpr const char* kBlanks = " \t";

const std::string kValueKey = "value";

}  // namespace

const char* const ElementParser::kSpeakerMark = "＠";
const char* const ElementParser::kTagPattern = "^<(\"[^\"]+\"|[^\"])+?>";
const char* const ElementParser::kAttributePattern = "\\s*(.+?)\\s*=\\s*\\\"(.+?)\\\"";

void ElementParser::ParseLine(const std::string& line, std::vector<Element*>& list) const {
    // Blanks and tabs are never trail bytes, so the ends can be cut bytewise.
    const size_t last = line.find_last_not_of(kBlanks);
    if (last == std::string::npos) return;
    const size_t first = line.find_first_not_of(kBlanks);
    std::string trimmed;
    if (first != 0 || last + 1 != line.size()) trimmed = line.substr(first, last + 1 - first);
    const std::string& text = trimmed.empty() ? line : trimmed;

    bool letters = false;
    size_t position = 0;
    while (position < text.size()) {
        std::string tagText;
        if (text[position] == '<' && ReadTag(text, position, tagText)) {
            list.push_back(ParseTag(tagText));
            continue;
        }
        const size_t length = Platform::Cp932::CharLength(text, position);
        if (length == 2 && text[position] == kSpeakerMark[0] && text[position + 1] == kSpeakerMark[1]) {
            list.push_back(MakeNameElement(text.substr(position + length)));
            position = text.size();
        } else {
            list.push_back(MakeLetterElement(std::string_view(text).substr(position, length)));
            letters = true;
            position += length;
        }
    }
    if (letters) list.push_back(MakeLetterElement("\n"));
}

int ElementParser::ReadTag(const std::string& line, size_t& position, std::string& tagText) const {
    if (position >= line.size() || line[position] != '<') return 0;
    boost::smatch match;
    bool found = false;
    try {
        found = boost::regex_search(line.begin() + static_cast<std::ptrdiff_t>(position), line.end(), match,
                                    TagRegex(), boost::match_continuous);
    } catch (const std::runtime_error&) {
        // The expression's own limit on a pathological line: the "<" is then a letter.
        found = false;
    }
    if (!found) return 0;
    const size_t length = static_cast<size_t>(match.length(0));
    tagText = line.substr(position + 1, length - 2);
    position += length;
    return 1;
}

Element* ElementParser::ParseTag(const std::string& tagText) const {
    const size_t tokenStart = std::min(tagText.find_first_not_of(kBlanks), tagText.size());
    const size_t tokenEnd = std::min(tagText.find_first_of(kBlanks, tokenStart), tagText.size());
    auto* element = new Element(tagText.substr(tokenStart, tokenEnd - tokenStart));
    if (tokenEnd >= tagText.size()) return element;

    auto from = tagText.cbegin() + static_cast<std::ptrdiff_t>(tokenEnd + 1);
    boost::smatch match;
    try {
        while (from != tagText.cend() && boost::regex_search(from, tagText.cend(), match, AttributeRegex())) {
            element->attributes.try_emplace(match[1].str(), match[2].str());  // the first value stays
            from = match[0].second;
        }
    } catch (const std::runtime_error&) {
        // Attributes found so far stay.
    }
    return element;
}

Element* ElementParser::MakeNameElement(const std::string& text) const {
    auto* element = new Element("name");
    element->attributes.emplace(kValueKey, text);
    return element;
}

Element* ElementParser::MakeLetterElement(std::string_view character) const {
    // One per letter of every page: the names are copied, not measured and built again, and the one
    // attribute goes straight into the empty map.
    static const std::string kLetter = "letter";
    auto* element = new Element(kLetter);
    element->attributes.emplace_hint(element->attributes.end(), std::piecewise_construct,
                                     std::forward_as_tuple(kValueKey), std::forward_as_tuple(character));
    return element;
}

}  // namespace Scenario
