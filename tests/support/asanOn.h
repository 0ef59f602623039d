// ULK_ASAN is set in an AddressSanitizer build, by gcc or clang: tests that starve the
// allocator skip themselves there, as the sanitizer's allocator ends the process instead.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define ULK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ULK_ASAN 1
#endif
#endif
