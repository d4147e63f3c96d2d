#include "geometry/Parallel.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

unsigned HardwareThreads()
{
    return std::max(1u, std::thread::hardware_concurrency());
}

std::atomic<unsigned> g_workerCount{HardwareThreads()};
// Set while the calling thread runs pieces of the pool: pieces that start
// pieces of their own run them inline.
thread_local bool t_inPool = false;

// Helper threads started once and kept: starting threads per call costs more
// than most of the work they would share.
class WorkerPool {
public:
    // Never destroyed: its threads wait until the process ends.
    static WorkerPool& Instance()
    {
        static WorkerPool& pool = *new WorkerPool;
        return pool;
    }

    // Runs the pieces with up to `helpers` pool threads beside the caller.
    // Returns false, running nothing, when another caller has the pool.
    bool Run(std::size_t pieceCount, std::size_t helpers, const std::function<void(std::size_t)>& body)
    {
        std::unique_lock job(m_jobMutex, std::try_to_lock);
        if (!job.owns_lock())
            return false;
        {
            std::lock_guard lock(m_mutex);
            while (m_threads.size() < helpers)
                m_threads.emplace_back([this, index = m_threads.size()] { Serve(index); });
            m_body = &body;
            m_pieceCount = pieceCount;
            m_next = 0;
            m_helpers = helpers;
            m_busy = helpers;
            ++m_generation;
        }
        m_wake.notify_all();
        Work();
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [this] { return m_busy == 0; });
        m_body = nullptr;
        return true;
    }

private:
    void Work()
    {
        t_inPool = true;
        for (std::size_t piece = m_next++; piece < m_pieceCount; piece = m_next++)
            (*m_body)(piece);
        t_inPool = false;
    }

    void Serve(std::size_t index)
    {
        uint64_t seen = 0;
        for (;;) {
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [&] { return m_generation != seen && index < m_helpers; });
                seen = m_generation;
            }
            Work();
            std::lock_guard lock(m_mutex);
            if (--m_busy == 0)
                m_done.notify_one();
        }
    }

    std::mutex m_jobMutex;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::vector<std::thread> m_threads;
    const std::function<void(std::size_t)>* m_body = nullptr;
    std::size_t m_pieceCount = 0;
    std::atomic<std::size_t> m_next{0};
    std::size_t m_helpers = 0;
    std::size_t m_busy = 0;
    uint64_t m_generation = 0;
};

} // namespace

unsigned GeometryWorkerCount()
{
    return g_workerCount.load(std::memory_order_relaxed);
}

void SetGeometryWorkerCount(unsigned count)
{
    g_workerCount.store(count == 0 ? HardwareThreads() : count, std::memory_order_relaxed);
}

void ForEachPiece(std::size_t pieceCount, std::size_t piecesPerThread,
                  const std::function<void(std::size_t piece)>& body)
{
    const std::size_t threads =
        std::min<std::size_t>(GeometryWorkerCount(), pieceCount / std::max<std::size_t>(piecesPerThread, 1));
    if (threads > 1 && !t_inPool && WorkerPool::Instance().Run(pieceCount, threads - 1, body))
        return;
    for (std::size_t piece = 0; piece < pieceCount; ++piece)
        body(piece);
}
