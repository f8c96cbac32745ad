#include "platform/gdi/HelperThreads.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace gdi {
namespace {

constexpr int kMostHelpers = 7;

// The processors this program may run on: fewer than the machine has when it is confined to some
// of them (taskset, a container's share), where more helpers than processors would only wait
// for each other, a helper put aside in the middle of its slice holding up the whole transfer.
int UsableProcessors()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return CPU_COUNT(&allowed);
    return static_cast<int>(std::thread::hardware_concurrency());
}

// One call of RunSlices: its slices are handed out by a counter, so each is taken exactly once by
// whichever thread asks first.
struct Job {
    const std::function<void(int)>* slice = nullptr;
    int count = 0;
    std::atomic<int> next{0};
    int helpersInside = 0;  // guarded by the pool's mutex

    void TakeSlices()
    {
        for (int i = next.fetch_add(1, std::memory_order_relaxed); i < count;
             i = next.fetch_add(1, std::memory_order_relaxed))
            (*slice)(i);
    }
};

class Pool {
public:
    Pool()
    {
        const int wanted = std::clamp(UsableProcessors() - 1, 0, kMostHelpers);
        try {
            for (int i = 0; i < wanted; ++i)
                m_threads.emplace_back([this] { Serve(); });
        } catch (const std::system_error&) {
            // No more threads to be had: the ones made so far are the pool.
        }
    }

    ~Pool()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }

    int Size() const { return static_cast<int>(m_threads.size()); }

    void Run(int count, const std::function<void(int)>& slice)
    {
        Job job;
        job.slice = &slice;
        job.count = count;
        {
            std::lock_guard lock(m_mutex);
            if (m_job || m_threads.empty()) {
                for (int i = 0; i < count; ++i)
                    slice(i);
                return;
            }
            m_job = &job;
            ++m_generation;
        }
        m_wake.notify_all();
        job.TakeSlices();
        // Every slice is taken; wait only for the helpers still running theirs.
        std::unique_lock lock(m_mutex);
        m_job = nullptr;
        m_finished.wait(lock, [&job] { return job.helpersInside == 0; });
    }

private:
    void Serve()
    {
        std::uint64_t seen = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stopping || (m_job && m_generation != seen); });
            if (m_stopping)
                return;
            seen = m_generation;
            Job* job = m_job;
            ++job->helpersInside;
            lock.unlock();
            job->TakeSlices();
            lock.lock();
            if (--job->helpersInside == 0)
                m_finished.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_finished;
    Job* m_job = nullptr;
    std::uint64_t m_generation = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

Pool& ThePool()
{
    static Pool pool;
    return pool;
}

}  // namespace

int HelperThreadCount() { return ThePool().Size(); }

void RunSlices(int count, const std::function<void(int)>& slice) { ThePool().Run(count, slice); }

}  // namespace gdi
