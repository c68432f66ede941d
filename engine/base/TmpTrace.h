/*
 * Prints a label and a monotonic time in milliseconds to stderr, if the environment variable was
 * set at the first call.
 */
#pragma once
#include <cstdio>
#include <cstdlib>
#include <time.h>
inline void tmpTrace(const char* what) {
    static const bool on = std::getenv("MIRAVEL_TRACE") != nullptr;
    if (!on) return;
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    std::fprintf(stderr, "TRACE %10.2f %s\n", (t.tv_sec % 10000) * 1e3 + t.tv_nsec * 1e-6, what);
}
