// libFuzzer target: arbitrary bytes as a tune file, loaded, saved and loaded again.
#include <cstddef>
#include <cstdint>

#include "fuzz/entries/TuneLoaderEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzTuneLoader(data, size);
}
