#include "platform/dsound/ZeroPages.h"

#include <sys/mman.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

std::size_t PageBytes() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

bool PageIsZero(const std::uintptr_t page, std::size_t bytes)
{
    const auto* words = reinterpret_cast<const std::uint64_t*>(page);
    std::uint64_t any = 0;
    // Whole blocks at a time: the compiler keeps them in vector registers.
    for (std::size_t i = 0; i < bytes / sizeof(std::uint64_t); i += 8) {
        for (std::size_t j = 0; j < 8; ++j)
            any |= words[i + j];
        if (any != 0)
            return false;
    }
    return true;
}

// The allocator puts two words before every large block it maps for itself.
constexpr std::size_t kHeaderWords = 2;
// How much of a mapping's start a table may fill.
constexpr std::size_t kLookedAtWords = 8192;

}  // namespace

std::vector<MemoryRange> PrivateMemoryMappings()
{
    std::vector<MemoryRange> mappings;
    std::FILE* maps = std::fopen("/proc/self/maps", "re");
    if (maps == nullptr)
        return mappings;
    char line[512];
    while (std::fgets(line, sizeof line, maps) != nullptr) {
        std::uintptr_t begin = 0;
        std::uintptr_t end = 0;
        char permissions[8] = {};
        unsigned long long offset = 0;
        char device[32] = {};
        unsigned long long inode = 0;
        int nameAt = 0;
        if (std::sscanf(line, "%" SCNxPTR "-%" SCNxPTR " %7s %llx %31s %llu %n", &begin, &end,
                        permissions, &offset, device, &inode, &nameAt) < 6)
            continue;
        const bool privateWritable =
            permissions[0] == 'r' && permissions[1] == 'w' && permissions[3] == 'p';
        // Named mappings without a file are the heap, stacks and the like.
        const bool unnamed = line[nameAt] == '\0' || line[nameAt] == '\n';
        if (privateWritable && inode == 0 && unnamed)
            mappings.push_back({begin, end});
    }
    std::fclose(maps);
    return mappings;
}

std::vector<MemoryRange> NewMappings(const std::vector<MemoryRange>& before,
                                     const std::vector<MemoryRange>& after)
{
    std::vector<MemoryRange> added;
    for (const MemoryRange& range : after)
        if (std::find(before.begin(), before.end(), range) == before.end())
            added.push_back(range);
    return added;
}

std::size_t GiveBackZeroPages(const MemoryRange& range)
{
    const std::size_t page = PageBytes();
    std::size_t given = 0;
    std::uintptr_t run = 0;  // start of the zero pages not yet given back; 0 when none
    auto giveRun = [&](std::uintptr_t runEnd) {
        if (run == 0)
            return;
        if (madvise(reinterpret_cast<void*>(run), runEnd - run, MADV_DONTNEED) == 0)
            given += runEnd - run;
        run = 0;
    };
    for (std::uintptr_t at = range.begin; at + page <= range.end; at += page) {
        if (PageIsZero(at, page)) {
            if (run == 0)
                run = at;
        } else {
            giveRun(at);
        }
    }
    giveRun(range.end - (range.end - range.begin) % page);
    return given;
}

bool StartsWithTableOfItself(const MemoryRange& range, std::size_t minEntries)
{
    // Another thread may unmap a block it has just freed while this looks at it: the start is
    // copied by the system, which answers a failure rather than faulting.
    std::vector<std::uintptr_t> words(
        std::min<std::size_t>((range.end - range.begin) / sizeof(std::uintptr_t), kLookedAtWords));
    iovec local{words.data(), words.size() * sizeof(std::uintptr_t)};
    iovec remote{reinterpret_cast<void*>(range.begin), local.iov_len};
    if (minEntries < 2 || words.size() < kHeaderWords + minEntries ||
        process_vm_readv(getpid(), &local, 1, &remote, 1, 0) != static_cast<ssize_t>(local.iov_len))
        return false;
    const std::uintptr_t table = range.begin + kHeaderWords * sizeof(std::uintptr_t);
    const std::uintptr_t first = words[kHeaderWords];
    const std::uintptr_t second = words[kHeaderWords + 1];
    if (first <= table || first >= range.end || second <= first)
        return false;
    // The table runs up to the first record, give or take the padding that aligns it.
    const std::size_t entries = (first - table) / sizeof(std::uintptr_t);
    if (entries < minEntries || kHeaderWords + entries > words.size())
        return false;
    const std::uintptr_t stride = second - first;
    for (std::size_t i = 0; i < entries; ++i) {
        const std::uintptr_t entry = words[kHeaderWords + i];
        // The word that pads the table to the records' alignment is zero.
        if (entry == 0 && i + 1 == entries)
            return i >= minEntries;
        if (entry != first + i * stride || entry >= range.end)
            return false;
    }
    return true;
}
