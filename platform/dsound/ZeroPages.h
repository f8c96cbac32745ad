#pragma once
// Pages of the process's own memory that hold nothing but zero bytes, given back to the system.
// A private page given back reads as zeros again, and is taken anew only when something writes to
// it, so what the memory holds does not change. Not for use outside platform/dsound.
//
// The caller must know that nothing writes to the memory while it is looked at: a write that lands
// between the look and the giving back would be lost.
#include <cstddef>
#include <cstdint>
#include <vector>

struct MemoryRange {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;  // exclusive
    bool operator==(const MemoryRange&) const = default;
};

// The private, writable mappings of the process that no file backs (the system's heap and
// stacks left out), in address order; empty when the process's map cannot be read.
std::vector<MemoryRange> PrivateMemoryMappings();

// The mappings of after that are not in before (a mapping that grew or moved counts as new).
std::vector<MemoryRange> NewMappings(const std::vector<MemoryRange>& before,
                                     const std::vector<MemoryRange>& after);

// Gives back every whole page of range that holds only zeros; returns how many bytes went back.
// The range must be mapped private and writable, and its ends on page boundaries.
std::size_t GiveBackZeroPages(const MemoryRange& range);

// Whether range starts, after the allocator's header, with a table of at least minEntries
// pointers into itself, equally spaced and ending where the first of them points: the table that
// begins a block of records made in one allocation. Looks only at memory inside range.
bool StartsWithTableOfItself(const MemoryRange& range, std::size_t minEntries);
