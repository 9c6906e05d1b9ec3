#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "engine/scenario/reader/ElementAllocator.h"

namespace Scenario {

// One parsed script element: a tag, a letter of text or a speaker line. Attribute names are ordered
// bytewise; a missing attribute reads as empty text.
class Element {
public:
    Element() = default;
    explicit Element(std::string elementName, int elementLine = 0)
        : name(std::move(elementName)), line(elementLine) {}
    virtual ~Element() = default;

    // A script makes and deletes one element per letter: their memory comes from ElementMemory.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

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
    using Attributes = std::map<std::string, std::string, std::less<std::string>,
                                ElementAllocator<std::pair<const std::string, std::string>>>;
    Attributes attributes;
    int line = 0;  // 0-based script line the element came from
};

}  // namespace Scenario
