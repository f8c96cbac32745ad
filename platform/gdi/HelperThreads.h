#pragma once
// The helper threads that large transfers share their rows with: made once, at the first
// transfer that wants them, and kept until the program ends, so that a transfer never pays for
// starting a thread. Private to platform/gdi.
//
// A transfer's slices are taken one at a time by whoever is free: the calling thread takes them
// too and never waits for a helper that has not started, so on a machine whose processors are
// all busy (the helpers are not scheduled in time) the calling thread does the slices itself, and
// the transfer costs what it would on one thread.
#include <functional>

namespace gdi {

// How many helper threads there are (made at the first call): one fewer than the processors the
// program may run on, at most seven; 0 where no thread can be started.
int HelperThreadCount();

// Runs slice(0) to slice(count - 1), each exactly once, on the calling thread and the helpers
// that are idle, and returns when every one has finished. A call made while another one is
// running (from another thread) runs all of its slices on its own thread.
void RunSlices(int count, const std::function<void(int)>& slice);

}  // namespace gdi
