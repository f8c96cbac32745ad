// libFuzzer target: arbitrary bytes as a WAV file, through the reader and a sound load.
#include <cstddef>
#include <cstdint>

#include "fuzz/entries/WaveReaderEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzWaveReader(data, size);
}
