#pragma once

namespace Utility {

// Base of every manager. The constructor publishes the new object through `instance` and the
// destructor withdraws it; other code reads the pointer directly.
template <typename T>
class Singleton {
public:
    static inline T* instance = nullptr;

    // The derived object is still being built here, so the sanitizer's type check cannot pass; the
    // cast only adjusts the address, which is what the pointer needs.
    __attribute__((no_sanitize("vptr"))) Singleton() { instance = static_cast<T*>(this); }
    virtual ~Singleton() { instance = nullptr; }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
};

}  // namespace Utility
