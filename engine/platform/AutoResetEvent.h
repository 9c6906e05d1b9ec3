#pragma once

#include <condition_variable>
#include <mutex>

namespace Platform {

// An event that lets exactly one waiter through per signal and then resets itself, like a Windows
// auto-reset event. Its lock is a leaf: signalling is safe while holding any other lock.
class AutoResetEvent {
public:
    void Signal() {
        {
            std::lock_guard guard(m_lock);
            m_signalled = true;
        }
        m_changed.notify_one();
    }

    void Wait() {
        std::unique_lock guard(m_lock);
        m_changed.wait(guard, [this] { return m_signalled; });
        m_signalled = false;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_signalled = false;
};

}  // namespace Platform
