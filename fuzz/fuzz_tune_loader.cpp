// libFuzzer target: arbitrary bytes as the contents of a tune file, decoded and encoded again.
#include <cstddef>
#include <cstdint>

#include "fuzz/entries/TuneLoaderEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzTuneLoader(data, size);
}
