#pragma once

#include <map>
#include <string>

namespace Scenario {

// One parsed script element: a tag, a letter of text or a speaker line. Attribute names are ordered
// bytewise; a missing attribute reads as empty text.
class Element {
public:
    Element() = default;
    explicit Element(std::string elementName, int elementLine = 0)
        : name(std::move(elementName)), line(elementLine) {}
    virtual ~Element() = default;

    std::string GetName() const { return name; }
    std::string GetAttribute(const std::string& attributeName) const;
    // Inserts unless the name is present: the first value stays.
    void SetAttribute(const std::string& attributeName, const std::string& value);

    // "[name=value]," per attribute in key order (the waitingcommand rows' argument). A name holding
    // "=" or a value holding "]," does not survive being written and read back.
    std::string ToAttributeText() const;
    // Adds every "[name=value]," found in the text (first value wins).
    void ParseAttributeText(const std::string& text);

    std::string name;
    std::map<std::string, std::string> attributes;
    int line = 0;  // 0-based script line the element came from
};

}  // namespace Scenario
