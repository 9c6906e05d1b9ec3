#include "engine/scenario/reader/Element.h"

#include "engine/platform/Cp932.h"
#include "engine/scenario/reader/ElementMemory.h"

namespace Scenario {

void* Element::operator new(std::size_t size) {
    return ElementMemory::Allocate(size);
}

void Element::operator delete(void* memory, std::size_t size) noexcept {
    ElementMemory::Release(memory, size);
}

std::string Element::GetAttribute(const std::string& attributeName) const {
    const auto found = attributes.find(attributeName);
    return found != attributes.end() ? found->second : std::string();
}

void Element::SetAttribute(const std::string& attributeName, const std::string& value) {
    attributes.emplace(attributeName, value);
}

std::string Element::ToAttributeText() const {
    std::string text;
    for (const auto& [key, value] : attributes) text += "[" + key + "=" + value + "],";
    return text;
}

void Element::ParseAttributeText(const std::string& text) {
    // Each "[" + name + "=" + value + "]," with a name and a value of at least one character, the
    // shortest that fit, searched again behind each find. '[' and ']' are trail bytes of some
    // double-byte characters, so every find steps over those characters.
    size_t from = 0;
    while (true) {
        const size_t open = Platform::Cp932::Find(text, "[", from);
        if (open == std::string::npos) return;
        const size_t nameStart = open + 1;
        if (nameStart >= text.size()) return;
        const size_t equals = Platform::Cp932::Find(text, "=", Platform::Cp932::NextChar(text, nameStart));
        const size_t close =
            equals == std::string::npos
                ? std::string::npos
                : (equals + 1 < text.size()
                       ? Platform::Cp932::Find(text, "],", Platform::Cp932::NextChar(text, equals + 1))
                       : std::string::npos);
        if (close == std::string::npos) {
            // No match starts at this "[": try the next one.
            from = Platform::Cp932::NextChar(text, open);
            continue;
        }
        SetAttribute(text.substr(nameStart, equals - nameStart), text.substr(equals + 1, close - equals - 1));
        from = close + 2;
    }
}

}  // namespace Scenario
