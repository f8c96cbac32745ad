// The helper threads of large transfers: every slice runs exactly once and has finished when the
// call returns, and a call that finds the helpers taken runs on its own thread without waiting.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "platform/gdi/HelperThreads.h"

namespace {

TEST(HelperThreads, EverySliceRunsOnceAndHasFinishedWhenTheCallReturns)
{
    for (const int count : {1, 2, 7, 8, 16, 100}) {
        for (int run = 0; run < 200; ++run) {
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
            gdi::RunSlices(count, [&runs](int slice) {
                std::this_thread::yield();  // so that the helpers take part
                runs[static_cast<std::size_t>(slice)].fetch_add(1);
            });
            for (int i = 0; i < count; ++i)
                ASSERT_EQ(runs[static_cast<std::size_t>(i)].load(), 1)
                    << count << " slices, run " << run << ", slice " << i;
        }
    }
}

TEST(HelperThreads, ACallWhileTheHelpersAreTakenRunsOnItsOwnThread)
{
    std::promise<void> secondDone;
    std::shared_future<void> released = secondDone.get_future().share();
    std::promise<void> firstStarted;
    std::thread first([&] {
        std::atomic<bool> told{false};
        gdi::RunSlices(gdi::HelperThreadCount() + 1, [&](int) {
            if (!told.exchange(true))
                firstStarted.set_value();
            released.wait();
        });
    });
    firstStarted.get_future().wait();
    const std::thread::id self = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    gdi::RunSlices(5, [&](int) {
        ranOn.push_back(self == std::this_thread::get_id() ? self : std::thread::id());
    });
    EXPECT_EQ(ranOn, std::vector<std::thread::id>(5, self));
    secondDone.set_value();
    first.join();
}

}  // namespace
