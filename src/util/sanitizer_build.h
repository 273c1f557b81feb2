#pragma once

// Whether this translation unit is built for AddressSanitizer or ThreadSanitizer, whose run-times
// bring their own allocator (and their own new and delete). GCC says so with macros of its own,
// clang only through __has_feature: every guard of the programs and their tests asks here.

#if defined(__SANITIZE_ADDRESS__)
#define PAGINOR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PAGINOR_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef PAGINOR_ADDRESS_SANITIZER
#define PAGINOR_ADDRESS_SANITIZER 0
#endif

#if defined(__SANITIZE_THREAD__)
#define PAGINOR_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PAGINOR_THREAD_SANITIZER 1
#endif
#endif
#ifndef PAGINOR_THREAD_SANITIZER
#define PAGINOR_THREAD_SANITIZER 0
#endif

#define PAGINOR_SANITIZED (PAGINOR_ADDRESS_SANITIZER || PAGINOR_THREAD_SANITIZER)
