#include "geometry/VectorExtensions.h"

#include <atomic>

namespace {

std::atomic<bool> g_avxAllowed{true};

// The processor has AVX and the system saves its registers.
bool AvxAvailable()
{
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return available;
}

} // namespace

bool GeometryUsesAvx()
{
    return g_avxAllowed.load(std::memory_order_relaxed) && AvxAvailable();
}

void SetGeometryAvxAllowed(bool allowed)
{
    g_avxAllowed.store(allowed, std::memory_order_relaxed);
}
