#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Scenario {

class Element;

// Turns one script line (comment already cut, names already substituted) into elements. Stateless:
// any thread may use it.
class ElementParser {
public:
    // The speaker mark, the full-width at sign: the rest of its line is the speaker.
    static const char* const kSpeakerMark;
    // The tag at the current position, and one attribute of a tag's text (Perl syntax).
    static const char* const kTagPattern;
    static const char* const kAttributePattern;

    ElementParser() = default;
    virtual ~ElementParser() = default;

    // Appends the line's elements, in line order, to `list`; the caller owns them. The line is trimmed
    // of blanks and tabs first; an empty line gives nothing. A line that gave letters ends with a
    // letter "\n".
    void ParseLine(const std::string& line, std::vector<Element*>& list) const;
    // 1 when a well-formed tag starts at `position` (the tag's text without "<" and ">" in `tagText`,
    // `position` moved past it), else 0.
    int ReadTag(const std::string& line, size_t& position, std::string& tagText) const;
    // A new element named by the tag text's first token, with the attributes of the rest.
    Element* ParseTag(const std::string& tagText) const;
    Element* MakeNameElement(const std::string& text) const;
    Element* MakeLetterElement(std::string_view character) const;
};

}  // namespace Scenario
