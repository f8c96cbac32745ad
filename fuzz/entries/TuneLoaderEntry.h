#pragma once
// One fuzz input for the tune loader: any bytes at all, as the contents of a tune file, decode as
// the whole 8-byte events they hold (value then delay, little-endian, the incomplete tail
// dropped), the same whether they arrive at once or in blocks as the file loader reads them, and
// the events encoded again are the same bytes. The decoding and encoding are the ones the file
// loader and saver use for every block; the input stays in memory, so nothing touches the disk.
// Shared by the fuzz target and the corpus test.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tunes/TuneFile.h"

namespace tune_loader_entry {

[[noreturn]] inline void Fail(const char* what)
{
    std::fprintf(stderr, "tune loader: %s\n", what);
    std::abort();
}

inline std::int32_t LittleEndianAt(const std::uint8_t* bytes)
{
    return static_cast<std::int32_t>(std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) |
                                     (std::uint32_t{bytes[2]} << 16) |
                                     (std::uint32_t{bytes[3]} << 24));
}

inline void CheckEvents(const Tune& tune, const std::uint8_t* data, std::size_t size)
{
    if (static_cast<std::size_t>(tune.GetSize()) != size / 8)
        Fail("the tune does not hold every whole event of the bytes");
    for (std::size_t i = 0; i < size / 8; ++i) {
        const TuneEvent& event = tune[static_cast<Tune::INT_PTR>(i)];
        if (event.value != LittleEndianAt(data + 8 * i) ||
            event.delayMs != LittleEndianAt(data + 8 * i + 4))
            Fail("an event differs from its bytes");
    }
}

// The first whole events of the input as one block and the rest as the next, the way the file
// loader appends block after block; the first byte chooses where the blocks meet.
inline std::size_t FirstBlockBytes(const std::uint8_t* data, std::size_t size)
{
    const std::size_t events = size / 8;
    return size == 0 ? 0 : 8 * (data[0] % (events + 1));
}

}  // namespace tune_loader_entry

inline int FuzzTuneLoader(const std::uint8_t* data, std::size_t size)
{
    using namespace tune_loader_entry;
    Tune tune;
    AppendTuneEvents(data, size, tune);
    CheckEvents(tune, data, size);

    Tune inBlocks;
    inBlocks.Add({1, 2});  // an append keeps what was there
    const std::size_t first = FirstBlockBytes(data, size);
    AppendTuneEvents(data, first, inBlocks);
    AppendTuneEvents(data + first, size - first, inBlocks);
    if (inBlocks.GetSize() != tune.GetSize() + 1 || inBlocks[0].value != 1 ||
        inBlocks[0].delayMs != 2)
        Fail("appending lost or changed the events that were there");
    inBlocks.RemoveAt(0);
    CheckEvents(inBlocks, data, size);

    std::vector<unsigned char> encoded(static_cast<std::size_t>(tune.GetSize()) * 8 + 1, 0xA5);
    EncodeTuneEvents(tune, 0, tune.GetSize(), encoded.data());
    if ((size >= 8 && std::memcmp(encoded.data(), data, size - size % 8) != 0) ||
        encoded.back() != 0xA5)
        Fail("the events encoded again differ from their bytes");
    return 0;
}
