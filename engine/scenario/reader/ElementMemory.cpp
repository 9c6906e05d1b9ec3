#include "engine/scenario/reader/ElementMemory.h"

#include <atomic>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace Scenario {
namespace {

// The address sanitizer must see every block freed, to catch a use after delete.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepBlocks = false;
#else
constexpr bool kKeepBlocks = true;
#endif

// Held for a few instructions only: a mutex would cost as much as the heap it saves.
class SpinLock {
public:
    void lock() {
        while (m_held.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
    }
    void unlock() { m_held.clear(std::memory_order_release); }

private:
    std::atomic_flag m_held = ATOMIC_FLAG_INIT;
};

class KeptBlocks {
public:
    // Room for every block it may keep: keeping one never allocates.
    KeptBlocks() { m_blocks.reserve(ElementMemory::kMaxKeptBlocks); }

    void* Take() {
        std::lock_guard<SpinLock> lock(m_lock);
        if (m_blocks.empty()) return nullptr;
        void* block = m_blocks.back();
        m_blocks.pop_back();
        return block;
    }
    bool Keep(void* block) {
        std::lock_guard<SpinLock> lock(m_lock);
        if (m_blocks.size() >= ElementMemory::kMaxKeptBlocks) return false;
        m_blocks.push_back(block);
        return true;
    }

private:
    SpinLock m_lock;
    std::vector<void*> m_blocks;
};

// Never destroyed: elements held by other static objects may still be deleted at exit.
KeptBlocks& Kept() {
    static KeptBlocks* kept = new KeptBlocks();
    return *kept;
}

}  // namespace

void* ElementMemory::Allocate(size_t size) {
    if (!kKeepBlocks || size > kBlockSize) return ::operator new(size);
    if (void* block = Kept().Take()) return block;
    return ::operator new(kBlockSize);
}

void ElementMemory::Release(void* memory, size_t size) noexcept {
    if (memory == nullptr) return;
    if (kKeepBlocks && size <= kBlockSize && Kept().Keep(memory)) return;
    ::operator delete(memory);
}

}  // namespace Scenario
