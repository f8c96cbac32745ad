#include "platform/core/Memory.h"

#include <malloc.h>
#include <unistd.h>

std::uint64_t PhysicalMemoryBytes()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

void ReturnLargeBlocksAtOnce()
{
    // The C library starts with this threshold but raises it to the size of the largest such
    // block freed so far (one block of 16 MB is enough). From then on every large block comes
    // from the shared heap, whose freed gaps between live blocks it keeps, and resident memory
    // climbs a step with each such block. Setting the threshold keeps it where it starts.
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}
