// The WAV reader against a table of small generated files: which open, what format they give, how
// much data, and whether that data reads back exactly.
#include <cstring>
#include <gtest/gtest.h>

#include "sound/WaveReader.h"
#include "tests/sound/fixtures/WaveReaderCases.h"

using namespace wavefiles;

namespace {

// The data chunk's bytes as the file holds them (up to the end of the file).
Bytes DataBytesOf(const Bytes& file)
{
    // The walk starts at 12, past the RIFF tag, the RIFF size and the WAVE tag. It goes on only
    // while a whole 8-byte chunk header is left, so the reads below stay inside the file.
    for (size_t at = 12; at + 8 <= file.size();) {
        // Chunk sizes are little-endian, lowest byte first.
        std::uint32_t size =
            file[at + 4] | (file[at + 5] << 8) | (file[at + 6] << 16) | (file[at + 7] << 24);
        if (std::memcmp(&file[at], "data", 4) == 0) {
            // A chunk may claim more bytes than the file has; the end is cut to the end of the
            // file then.
            size_t end = std::min(file.size(), at + 8 + size);
            return Bytes(file.begin() + static_cast<long>(at + 8),
                         file.begin() + static_cast<long>(end));
        }
        // Chunks are padded to an even length and the pad byte is not counted in the size: a chunk
        // of 5 bytes moves the walk on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return {};
}

class WaveReaderCases : public testing::TestWithParam<ReaderCase> {};

// Takes one table row through a reader's whole life: open, read to the end, read once more,
// rewind, read again. A row that is not meant to open or to read stops at that step.
TEST_P(WaveReaderCases, OpensReadsAndRewindsAsTheFileDeserves)
{
    const ReaderCase& c = GetParam();
    auto path = WriteFile(ScratchFolder("reader") / (c.name + ".wav"), c.file);
    CWaveReader reader;
    HRESULT opened = reader.Open(path.c_str());
    ASSERT_EQ(opened == S_OK, c.opens) << "result " << opened;
    if (!c.opens) {
        EXPECT_EQ(opened, E_FAIL);
    }
    // Checked apart from the result of Open, because the table says for failed opens too whether a
    // format is left. The assertion also guards the dereference below.
    ASSERT_EQ(reader.m_format != nullptr, c.formatKept);
    if (c.formatKept) {
        EXPECT_EQ(reader.m_format->cbSize, c.cbSize);
    }
    if (!c.opens)
        return;

    EXPECT_EQ(reader.m_dataChunk.cksize, c.dataLength);
    // Asks for 16 bytes more than the data has, so the reader itself must stop at the end of the
    // data.
    Bytes data(c.dataLength + 16, 0xEE);
    // A value no row expects, so that a failed read has to set the count to 0 itself.
    UINT delivered = 12345;
    HRESULT read = reader.Read(c.dataLength + 16, data.data(), &delivered);
    ASSERT_EQ(read == S_OK, c.readSucceeds);
    if (!c.readSucceeds) {
        EXPECT_EQ(read, E_FAIL);
        EXPECT_EQ(delivered, 0u);
        return;
    }
    ASSERT_EQ(delivered, c.dataLength);
    // Drops the 0xEE filler behind the delivered bytes before comparing.
    data.resize(delivered);
    EXPECT_EQ(data, DataBytesOf(c.file));

    // Used up: the next read delivers nothing, with success.
    Bytes more(8, 0);
    EXPECT_EQ(reader.Read(8, more.data(), &delivered), S_OK);
    EXPECT_EQ(delivered, 0u);

    // Rewound: the whole data again.
    ASSERT_EQ(reader.SeekToData(), S_OK);
    // The chunk size must tell the full length again, although the data was read to its end
    // before.
    EXPECT_EQ(reader.m_dataChunk.cksize, c.dataLength);
    Bytes again(c.dataLength, 0);
    ASSERT_EQ(reader.Read(c.dataLength, again.data(), &delivered), S_OK);
    EXPECT_EQ(again, data);
}

INSTANTIATE_TEST_SUITE_P(Files, WaveReaderCases, testing::ValuesIn(ReaderCases()),
                         [](const testing::TestParamInfo<ReaderCase>& info) {
                             // The row's name becomes part of the test's name, so it must be
                             // unique and hold only letters, digits and underscores.
                             return info.param.name;
                         });

TEST(WaveReader, KeepsTheExtraFormatBytesBehindTheirCount)
{
    auto path = WriteFile(ScratchFolder("extra") / "extra.wav",
                          RiffFile({OtherFormat(0x55, 32, 32), Data(Ramp16(4))}));
    CWaveReader reader;
    ASSERT_EQ(reader.Open(path.c_str()), S_OK);
    EXPECT_EQ(reader.m_format->wFormatTag, 0x55);
    // The extra bytes lie directly behind the structure. The pointer is cast to bytes first, since
    // adding to a WAVEFORMATEX pointer would step by whole structures.
    const auto* extra =
        reinterpret_cast<const std::uint8_t*>(reader.m_format) + sizeof(WAVEFORMATEX);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(extra[i], 0xA0 + i) << "extra byte " << i;
}

TEST(WaveReader, ReadsInPiecesThatContinueWhereTheLastEnded)
{
    Bytes samples = Ramp16(9000, 313);  // crosses the I/O buffer's refills
    auto path = WriteFile(ScratchFolder("pieces") / "pieces.wav", MonoWave(samples));
    CWaveReader reader;
    ASSERT_EQ(reader.Open(path.c_str()), S_OK);
    Bytes gathered;
    // The first four pieces end at bytes 1, 4096, 12288 and 12291; the last asks for more than is
    // left and comes back short, still with success.
    for (UINT piece : {1u, 4095u, 8192u, 3u, 100000u}) {
        Bytes part(piece, 0);
        UINT delivered = 0;
        ASSERT_EQ(reader.Read(piece, part.data(), &delivered), S_OK);
        gathered.insert(gathered.end(), part.begin(), part.begin() + delivered);
    }
    EXPECT_EQ(gathered, samples);
}

TEST(WaveReader, AMissingFileFailsAndAClosedReaderReadsNothing)
{
    CWaveReader reader;
    EXPECT_EQ(reader.Open((ScratchFolder("missing") / "none.wav").c_str()), E_FAIL);
    EXPECT_EQ(reader.m_format, nullptr);
    // Closing a reader that never opened anything succeeds, and so does closing twice, below.
    EXPECT_EQ(reader.Close(), S_OK);

    auto path = WriteFile(ScratchFolder("closed") / "c.wav", MonoWave(Ramp16(10)));
    CWaveReader opened;
    ASSERT_EQ(opened.Open(path.c_str()), S_OK);
    EXPECT_EQ(opened.Close(), S_OK);
    EXPECT_EQ(opened.m_file, nullptr);
    Bytes out(20);
    // Not 0 to begin with, so that the failing read has to clear it.
    UINT delivered = 7;
    EXPECT_EQ(opened.Read(20, out.data(), &delivered), E_FAIL);
    EXPECT_EQ(delivered, 0u);
    EXPECT_EQ(opened.Close(), S_OK);
}

}  // namespace
