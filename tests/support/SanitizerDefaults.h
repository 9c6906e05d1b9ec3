#pragma once

namespace TestSupport {

// AddressSanitizer settings built into every test and fuzz program (the environment's ASAN_OPTIONS
// still override them one by one).
//
// intercept_tls_get_addr=0: up to GCC 13 the runtime's __tls_get_addr hook takes a dynamic TLS block
// that starts 16 bytes past a page boundary for one with a pre-2.25 glibc header, and reads the two
// words before it (the allocator's own chunk header) as the block's start and size. The leak check at
// exit then scans that bogus range and its tracer dies ("Tracer caught signal 11 ... LeakSanitizer has
// encountered a fatal error") after every test passed. Mesa's GL drivers keep their state in dynamic
// TLS, so drawing tests hit it whenever the heap happens to put a block there, which threads racing on
// a loaded machine make likely. Without the hook the leak check skips dynamic TLS, which holds none of
// our pointers.
// A macro, so that the fuzz programs can add theirs at compile time: the runtime asks for these
// before any constructor has run.
#define QUELMAR_TEST_ASAN_OPTIONS "intercept_tls_get_addr=0"
inline constexpr const char kAsanOptions[] = QUELMAR_TEST_ASAN_OPTIONS;

// Allocations that system libraries keep for the whole process, so that running a program directly
// (without ./test.sh's LSAN_OPTIONS) reports only our own leaks.
inline constexpr const char kLeakSuppressions[] =
    "leak:libfontconfig.so\n"
    "leak:libdbus-1.so\n"
    "leak:libX11.so\n";

}  // namespace TestSupport
