// The memory of the script's elements as the reader uses it: pages of elements made on a worker and
// deleted on the main thread, page after page, each element keeping exactly what it was given.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/scenario/reader/Element.h"
#include "engine/scenario/reader/ElementMemory.h"

namespace {

using Scenario::Element;

std::vector<Element*> MakePage(int page, int count) {
    std::vector<Element*> elements;
    for (int i = 0; i < count; ++i) {
        auto* element = new Element("letter", page);
        element->SetAttribute("value", std::to_string(page) + ":" + std::to_string(i));
        // A long value and a second attribute: blocks of other sizes than the element's own.
        if (i % 7 == 0) element->SetAttribute("time", std::string(200, static_cast<char>('a' + i % 26)));
        elements.push_back(element);
    }
    return elements;
}

TEST(ElementMemory, PagesMadeOnAWorkerAndDeletedOnTheMainThreadKeepTheirContents) {
    constexpr int kPages = 40;
    constexpr int kPerPage = 600;
    std::vector<Element*> shown;
    for (int page = 0; page < kPages; ++page) {
        std::vector<Element*> next;
        std::thread worker([&next, page] { next = MakePage(page, kPerPage); });
        // The page before is run and deleted meanwhile, as the conductor does.
        for (Element* element : shown) delete element;
        worker.join();
        ASSERT_EQ(next.size(), static_cast<size_t>(kPerPage));
        for (int i = 0; i < kPerPage; ++i) {
            const Element* element = next[static_cast<size_t>(i)];
            ASSERT_EQ(element->name, "letter");
            ASSERT_EQ(element->line, page);
            ASSERT_EQ(element->GetAttribute("value"), std::to_string(page) + ":" + std::to_string(i));
            ASSERT_EQ(element->GetAttribute("time").size(), i % 7 == 0 ? 200u : 0u);
        }
        shown = std::move(next);
    }
    for (Element* element : shown) delete element;
}

TEST(ElementMemory, EveryBlockInUseIsDistinctAndLargeOnesComeFromTheHeap) {
    const auto sizeOf = [](size_t i) -> size_t { return i % 2 == 0 ? 96 : 1; };
    std::vector<void*> small;
    for (size_t i = 0; i < 1000; ++i) small.push_back(Scenario::ElementMemory::Allocate(sizeOf(i)));
    EXPECT_EQ(std::set<void*>(small.begin(), small.end()).size(), small.size());
    // Each block takes the size it was asked for without touching another.
    for (size_t i = 0; i < small.size(); ++i)
        std::fill_n(static_cast<char*>(small[i]), sizeOf(i), static_cast<char>(i));
    for (size_t i = 0; i < small.size(); i += 2)
        EXPECT_EQ(static_cast<const char*>(small[i])[95], static_cast<char>(i)) << i;
    void* large = Scenario::ElementMemory::Allocate(Scenario::ElementMemory::kBlockSize * 4);
    std::fill_n(static_cast<char*>(large), Scenario::ElementMemory::kBlockSize * 4, 'y');
    Scenario::ElementMemory::Release(large, Scenario::ElementMemory::kBlockSize * 4);
    for (size_t i = 0; i < small.size(); ++i) Scenario::ElementMemory::Release(small[i], sizeOf(i));
    Scenario::ElementMemory::Release(nullptr, 96);  // like delete of null
}

}  // namespace
