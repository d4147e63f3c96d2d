#include "geometry/Parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

unsigned HardwareThreads()
{
    return std::max(1u, std::thread::hardware_concurrency());
}

std::atomic<unsigned> g_workerCount{HardwareThreads()};

} // namespace

unsigned GeometryWorkerCount()
{
    return g_workerCount.load(std::memory_order_relaxed);
}

void SetGeometryWorkerCount(unsigned count)
{
    g_workerCount.store(count == 0 ? HardwareThreads() : count, std::memory_order_relaxed);
}

void ForEachPiece(std::size_t pieceCount, const std::function<void(std::size_t piece)>& body)
{
    const std::size_t threads = std::min<std::size_t>(GeometryWorkerCount(), pieceCount);
    if (threads <= 1) {
        for (std::size_t piece = 0; piece < pieceCount; ++piece)
            body(piece);
        return;
    }
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        for (std::size_t piece = next++; piece < pieceCount; piece = next++)
            body(piece);
    };
    std::vector<std::jthread> helpers;
    helpers.reserve(threads - 1);
    for (std::size_t i = 1; i < threads; ++i)
        helpers.emplace_back(run);
    run();
}
