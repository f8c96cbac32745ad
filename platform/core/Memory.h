#pragma once
// How much memory this machine has, so that data that could never be held (a file of hundreds of
// gigabytes) is refused before anything is allocated for it.
#include <cstdint>

// The machine's physical memory in bytes; 0 when the system does not tell.
std::uint64_t PhysicalMemoryBytes();
