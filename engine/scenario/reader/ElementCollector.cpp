/*
 * Pop passes ownership of the front element to the caller; Clear deletes whatever is still queued,
 * as the destructor does.
 */
#include "engine/scenario/reader/ElementCollector.h"

#include "engine/scenario/reader/Element.h"

namespace Scenario {

Element* ElementCollector::Pop() {
    if (m_elements.empty()) return nullptr;
    Element* front = m_elements.front();
    m_elements.pop_front();
    return front;
}

void ElementCollector::Clear() {
    for (Element* element : m_elements) delete element;
    m_elements.clear();
}

}  // namespace Scenario
