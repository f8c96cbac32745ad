#pragma once
// How much memory this machine has, so that data that could never be held (a file of hundreds of
// gigabytes) is refused before anything is allocated for it; and how large blocks are given back.
#include <cstdint>

// The machine's physical memory in bytes; 0 when the system does not tell.
std::uint64_t PhysicalMemoryBytes();

// From now on every block of 128 KB or more is taken from the system on its own and given back
// the moment it is freed. Called once at start-up, before anything large is allocated.
void ReturnLargeBlocksAtOnce();
