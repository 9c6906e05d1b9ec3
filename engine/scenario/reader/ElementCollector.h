#pragma once

#include <cstddef>
#include <deque>

namespace Scenario {

class Element;

// A first-in first-out queue of owned elements: the reader fills one, the executor drains another.
class ElementCollector {
public:
    ElementCollector() = default;
    virtual ~ElementCollector() { Clear(); }
    ElementCollector(const ElementCollector&) = delete;
    ElementCollector& operator=(const ElementCollector&) = delete;

    // The queue owns the element from here on.
    void Push(Element* element) { m_elements.push_back(element); }
    // The front element, now the caller's; null when the queue is empty.
    Element* Pop();
    // Exchanges the whole contents of the two queues.
    void Swap(ElementCollector& other) { m_elements.swap(other.m_elements); }
    // Deletes every queued element.
    void Clear();

    size_t Count() const { return m_elements.size(); }
    bool IsEmpty() const { return m_elements.empty(); }
    // The queued element at `index` from the front (still owned here).
    const Element* At(size_t index) const { return m_elements[index]; }

private:
    std::deque<Element*> m_elements;
};

}  // namespace Scenario
