// Giving back the zero pages of fresh memory: every byte reads as before, written pages stay, and
// the block of voice records is told from other new memory by the table that begins it.
#include "platform/dsound/ZeroPages.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

namespace {

const std::size_t kPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));

// Private memory of the given number of pages, mapped for the test and unmapped after.
class Mapping {
public:
    explicit Mapping(std::size_t pages) : m_bytes(pages * kPage)
    {
        void* at =
            mmap(nullptr, m_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        m_at = at == MAP_FAILED ? nullptr : static_cast<unsigned char*>(at);
    }
    ~Mapping()
    {
        if (m_at)
            munmap(m_at, m_bytes);
    }
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;

    unsigned char* Bytes() const { return m_at; }
    std::uintptr_t* Words() const { return reinterpret_cast<std::uintptr_t*>(m_at); }
    MemoryRange Range() const
    {
        const auto begin = reinterpret_cast<std::uintptr_t>(m_at);
        return {begin, begin + m_bytes};
    }

private:
    std::size_t m_bytes;
    unsigned char* m_at;
};

TEST(ZeroPages, OnlyWhollyZeroPagesGoAndEveryByteReadsAsBefore)
{
    Mapping memory(8);
    ASSERT_NE(memory.Bytes(), nullptr);
    std::memset(memory.Bytes(), 0, 8 * kPage);  // every page taken, as a cleared block is
    memory.Bytes()[1 * kPage] = 7;              // the first byte of a page
    memory.Bytes()[5 * kPage - 1] = 9;          // the last byte of another
    memory.Bytes()[6 * kPage + kPage / 2] = 1;  // the middle of a third

    EXPECT_EQ(GiveBackZeroPages(memory.Range()), 5 * kPage);
    for (std::size_t i = 0; i < 8 * kPage; ++i) {
        unsigned char expected = 0;
        if (i == 1 * kPage)
            expected = 7;
        else if (i == 5 * kPage - 1)
            expected = 9;
        else if (i == 6 * kPage + kPage / 2)
            expected = 1;
        ASSERT_EQ(memory.Bytes()[i], expected) << "byte " << i;
    }
    // A page given back takes writes again, and keeps them.
    memory.Bytes()[3 * kPage + 10] = 42;
    EXPECT_EQ(memory.Bytes()[3 * kPage + 10], 42);
    EXPECT_EQ(GiveBackZeroPages(memory.Range()), 4 * kPage);
    EXPECT_EQ(memory.Bytes()[3 * kPage + 10], 42);
}

TEST(ZeroPages, TheProcessMapListsFreshWritableMemoryAndNotReadOnlyMemory)
{
    Mapping writable(4);
    ASSERT_NE(writable.Bytes(), nullptr);
    void* readOnly = mmap(nullptr, 4 * kPage, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(readOnly, MAP_FAILED);
    const auto readOnlyAt = reinterpret_cast<std::uintptr_t>(readOnly);
    const std::vector<MemoryRange> mappings = PrivateMemoryMappings();
    munmap(readOnly, 4 * kPage);
    EXPECT_TRUE(std::any_of(mappings.begin(), mappings.end(), [&](const MemoryRange& r) {
        return r.begin <= writable.Range().begin && writable.Range().end <= r.end;
    }));
    EXPECT_FALSE(std::any_of(mappings.begin(), mappings.end(), [&](const MemoryRange& r) {
        return r.begin <= readOnlyAt && readOnlyAt < r.end;
    }));
}

TEST(ZeroPages, AMappingIsNewUnlessItWasThereBeforeWithTheSameBounds)
{
    const std::vector<MemoryRange> before = {{0x1000, 0x3000}, {0x8000, 0x9000}};
    struct Case {
        const char* what;
        MemoryRange range;
        bool isNew;
    };
    const Case cases[] = {
        {"unchanged", {0x1000, 0x3000}, false},
        {"grown", {0x8000, 0xA000}, true},
        {"grown downwards", {0x7000, 0x9000}, true},
        {"elsewhere", {0x20000, 0x40000}, true},
    };
    for (const Case& c : cases) {
        const std::vector<MemoryRange> added = NewMappings(before, {c.range});
        EXPECT_EQ(added.size(), c.isNew ? 1u : 0u) << c.what;
    }
}

// A block laid out as an allocator's header, then a table of entries pointers to records of
// stride bytes that follow it, as the sound library lays out its voices.
void LayOutTable(const Mapping& m, std::size_t entries, std::size_t stride)
{
    std::uintptr_t* words = m.Words();
    const std::uintptr_t base = m.Range().begin;
    words[0] = 0;
    words[1] = m.Range().end - base;
    const std::size_t tableBytes = (entries * sizeof(std::uintptr_t) + 15) / 16 * 16;
    const std::uintptr_t first = base + 2 * sizeof(std::uintptr_t) + tableBytes;
    for (std::size_t i = 0; i < entries; ++i)
        words[2 + i] = first + i * stride;
}

TEST(ZeroPages, TheBlockOfRecordsIsToldByTheTableOfItselfThatBeginsIt)
{
    struct Case {
        const char* what;
        std::function<void(const Mapping&)> layOut;
        bool expected;
    };
    const Case cases[] = {
        {"a table of 256 records", [](const Mapping& m) { LayOutTable(m, 256, 30000); }, true},
        {"an odd count, padded", [](const Mapping& m) { LayOutTable(m, 101, 4000); }, true},
        {"too few entries", [](const Mapping& m) { LayOutTable(m, 16, 30000); }, false},
        {"an entry out of step",
         [](const Mapping& m) {
             LayOutTable(m, 256, 30000);
             m.Words()[2 + 100] += 8;
         },
         false},
        {"records that would run past the block",
         [](const Mapping& m) { LayOutTable(m, 256, 64 * 1024); }, false},
        {"fresh zeros", [](const Mapping&) {}, false},
        {"opaque pixels", [](const Mapping& m) { std::memset(m.Bytes(), 0xFF, 64 * kPage); },
         false},
    };
    for (const Case& c : cases) {
        Mapping block(2048);
        ASSERT_NE(block.Bytes(), nullptr);
        c.layOut(block);
        EXPECT_EQ(StartsWithTableOfItself(block.Range(), 64), c.expected) << c.what;
    }
}

}  // namespace
