#pragma once
// Shares the rows of one large transfer out among a few threads and waits for all of them, so
// to the rest of the program the transfer stays one ordinary call on its own thread. Private to
// platform/gdi.
#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace gdi {

// Runs work(from, to) over [first, end) in up to maxThreads slices of at least
// pixelsPerThread pixels of rowWidth pixels each; small transfers stay on the calling thread.
template <class Work>
void ParallelRows(int first, int end, long long rowWidth, long long pixelsPerThread, int maxThreads, const Work& work)
{
    const int rows = end - first;
    const long long pixels = rowWidth * rows;
    const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int threads = static_cast<int>(std::clamp<long long>(pixels / pixelsPerThread, 1, std::min({hardware, maxThreads, std::max(rows, 1)})));
    if (threads <= 1) {
        work(first, end);
        return;
    }
    auto slice = [&work, first, rows, threads](int t) {
        work(first + static_cast<int>(static_cast<long long>(rows) * t / threads),
            first + static_cast<int>(static_cast<long long>(rows) * (t + 1) / threads));
    };
    std::vector<std::thread> workers;
    workers.reserve(threads - 1);
    int t = 1;
    try {
        for (; t < threads; ++t)
            workers.emplace_back(slice, t);
    } catch (const std::system_error&) {
        // No more threads to be had: the calling thread does the slices left over.
        for (; t < threads; ++t)
            slice(t);
    }
    slice(0);
    for (std::thread& w : workers)
        w.join();
}

} // namespace gdi
