#pragma once

// TORV_ADDRESS_SANITIZER is 1 in a build under the address sanitizer, from g++ or clang (g++ says so with
// __SANITIZE_ADDRESS__, clang only through __has_feature).
#if defined(__SANITIZE_ADDRESS__)
#define TORV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TORV_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef TORV_ADDRESS_SANITIZER
#define TORV_ADDRESS_SANITIZER 0
#endif
