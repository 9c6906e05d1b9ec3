// Linked into every fuzz program, under the replay and the fuzzer alike.

#include "tests/support/SanitizerDefaults.h"

// The test programs' settings, and an allocation above 1 GiB is a fault: no reader needs that much for
// any file, and a damaged length that asks for it must be refused before it is allocated.
extern "C" const char* __asan_default_options() {
    return QUELMAR_TEST_ASAN_OPTIONS ":max_allocation_size_mb=1024:allocator_may_return_null=0";
}

extern "C" const char* __lsan_default_suppressions() {
    return TestSupport::kLeakSuppressions;
}
