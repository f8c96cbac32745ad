// A deliberately plain reader of the shipped WAV files, independent of the program's own sound
// reader, so that a fault in one cannot hide a fault in the other.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace media_test {

inline std::string MediaPath(const std::string& relative)
{
    return std::string(KELUMI_SOURCE_DIR) + "/media/" + relative;
}

inline std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct WaveFile {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t bytesPerSecond = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    std::vector<double> samples;  // 16-bit values scaled to -1..1 (mono files only)

    double Seconds() const { return sampleRate ? double(samples.size()) / sampleRate : 0.0; }
};

inline uint32_t Le32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}
inline uint16_t Le16(const std::vector<uint8_t>& b, size_t at)
{
    return uint16_t(b[at] | b[at + 1] << 8);
}

// Parses RIFF/WAVE with its "fmt " and "data" chunks (in any order, other chunks skipped); nothing
// when the container is malformed or a chunk runs past the end of the file.
inline std::optional<WaveFile> ParseWave(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    if (Le32(bytes, 4) + 8 > bytes.size())
        return std::nullopt;
    WaveFile wave;
    bool haveFormat = false;
    bool haveData = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint32_t size = Le32(bytes, at + 4);
        const size_t body = at + 8;
        if (body + size > bytes.size())
            return std::nullopt;
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            wave.formatTag = Le16(bytes, body);
            wave.channels = Le16(bytes, body + 2);
            wave.sampleRate = Le32(bytes, body + 4);
            wave.bytesPerSecond = Le32(bytes, body + 8);
            wave.blockAlign = Le16(bytes, body + 12);
            wave.bitsPerSample = Le16(bytes, body + 14);
            haveFormat = true;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (size % 2 != 0)
                return std::nullopt;
            wave.samples.reserve(size / 2);
            for (size_t i = 0; i < size; i += 2)
                wave.samples.push_back(int16_t(Le16(bytes, body + i)) / 32768.0);
            haveData = true;
        }
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData)
        return std::nullopt;
    return wave;
}

inline std::optional<WaveFile> LoadWave(const std::string& relative)
{
    return ParseWave(ReadBytes(MediaPath(relative)));
}

}  // namespace media_test
