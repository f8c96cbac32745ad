#pragma once
// Shares the rows of one large transfer out among the helper threads and waits for all of them,
// so to the rest of the program the transfer stays one ordinary call on its own thread. Private
// to platform/gdi.
#include <algorithm>

#include "platform/gdi/HelperThreads.h"

namespace gdi {

// Each thread's share is cut in two, so that a thread that starts late finds less left to do.
constexpr int kSlicesPerThread = 2;

// Runs work(from, to) over [first, end) on up to maxThreads threads (the calling one among
// them), giving each at least pixelsPerThread pixels of rowWidth pixels a row; small transfers
// stay on the calling thread and never start the helpers.
template <class Work>
void ParallelRows(int first, int end, long long rowWidth, long long pixelsPerThread, int maxThreads,
                  const Work& work)
{
    const int rows = end - first;
    const long long pixels = rowWidth * rows;
    const long long shares = std::min<long long>({pixels / pixelsPerThread, maxThreads, rows});
    const int threads =
        shares > 1 ? static_cast<int>(std::min<long long>(shares, HelperThreadCount() + 1)) : 1;
    if (threads <= 1) {
        work(first, end);
        return;
    }
    const int slices = std::min(rows, threads * kSlicesPerThread);
    RunSlices(slices, [&work, first, rows, slices](int t) {
        work(first + static_cast<int>(static_cast<long long>(rows) * t / slices),
             first + static_cast<int>(static_cast<long long>(rows) * (t + 1) / slices));
    });
}

}  // namespace gdi
