#pragma once

#include <string>
#include <vector>

#include "engine/scenario/reader/Element.h"
#include "engine/scenario/reader/ElementCollector.h"

namespace TestSupport {

// Elements as one line of text, for comparing with what a case expects: "name{key=value,...}"
// joined by " ", with the line feed letter written "letter{value=\n}" (a real line feed).
inline std::string ElementText(const Scenario::Element& element) {
    std::string text = element.name + "{";
    bool first = true;
    for (const auto& [key, value] : element.attributes) {
        if (!first) text += ",";
        text += key + "=" + value;
        first = false;
    }
    return text + "}";
}

inline std::string ElementsText(const std::vector<Scenario::Element*>& elements) {
    std::string text;
    for (const Scenario::Element* element : elements) {
        if (!text.empty()) text += " ";
        text += ElementText(*element);
    }
    return text;
}

// Empties the queue into owned elements, in order.
inline std::vector<Scenario::Element*> Drain(Scenario::ElementCollector& queue) {
    std::vector<Scenario::Element*> elements;
    while (Scenario::Element* element = queue.Pop()) elements.push_back(element);
    return elements;
}

inline void DeleteAll(std::vector<Scenario::Element*>& elements) {
    for (Scenario::Element* element : elements) delete element;
    elements.clear();
}

}  // namespace TestSupport
