// The RIFF file functions: chunk walking with padding, searches bounded by the parent chunk and the
// file, seeking, and copying straight out of the I/O buffer.
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/mmio/Mmio.h"
#include "tests/sound/fixtures/WaveFiles.h"

using namespace wavefiles;

namespace {

constexpr FOURCC kTest = mmioFOURCC('T', 'E', 'S', 'T');

class RiffFile_ : public testing::Test {
protected:
    HMMIO Open(const Bytes& bytes, LONG bufferSize = 0)
    {
        auto path = WriteFile(ScratchFolder("mmio") / "file.riff", bytes);
        MMIOINFO info;
        info.cchBuffer = bufferSize;
        m_file = mmioOpen(path.c_str(), bufferSize ? &info : nullptr, MMIO_READ | MMIO_ALLOCBUF);
        return m_file;
    }
    void TearDown() override
    {
        if (m_file)
            mmioClose(m_file, 0);
    }
    HMMIO m_file = nullptr;
};

// RIFF "TEST" holding an odd-sized chunk "odd " (3 bytes, padded), "LIST" "sub " holding "in  ",
// then "last" (2 bytes).
Bytes NestedFile()
{
    Bytes list;
    PutId(list, "sub ");
    Bytes inner = ChunkBytes({"in  ", {7, 8}, {}});
    list.insert(list.end(), inner.begin(), inner.end());
    return RiffFile({{"odd ", {1, 2, 3}, {}}, {"LIST", list, {}}, {"last", {9, 9}, {}}}, "TEST");
}

TEST_F(RiffFile_, DescendsIntoChunksSkipsPaddingAndAscendsBehindThem)
{
    ASSERT_NE(Open(NestedFile()), nullptr);
    MMCKINFO riff;
    ASSERT_EQ(mmioDescend(m_file, &riff, nullptr, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(riff.ckid, FOURCC_RIFF);
    EXPECT_EQ(riff.fccType, kTest);
    EXPECT_EQ(riff.dwDataOffset, 8u);

    MMCKINFO odd;
    ASSERT_EQ(mmioDescend(m_file, &odd, &riff, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(odd.ckid, mmioFOURCC('o', 'd', 'd', ' '));
    EXPECT_EQ(odd.cksize, 3u);
    char first = 0;
    EXPECT_EQ(mmioRead(m_file, &first, 1), 1);
    EXPECT_EQ(first, 1);
    ASSERT_EQ(mmioAscend(m_file, &odd, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(mmioSeek(m_file, 0, SEEK_CUR), 12 + 8 + 4);  // 3 bytes and their pad

    MMCKINFO list;
    list.fccType = mmioFOURCC('s', 'u', 'b', ' ');
    ASSERT_EQ(mmioDescend(m_file, &list, &riff, MMIO_FINDLIST), MMSYSERR_NOERROR);
    MMCKINFO in;
    in.ckid = mmioFOURCC('i', 'n', ' ', ' ');
    ASSERT_EQ(mmioDescend(m_file, &in, &list, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
    EXPECT_EQ(in.cksize, 2u);
    ASSERT_EQ(mmioAscend(m_file, &list, 0), MMSYSERR_NOERROR);

    // A chunk of the RIFF chunk is not inside the list, and is found only from the RIFF chunk.
    MMCKINFO last;
    last.ckid = mmioFOURCC('l', 'a', 's', 't');
    ASSERT_EQ(mmioDescend(m_file, &last, &riff, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
    char bytes[4] = {};
    EXPECT_EQ(mmioRead(m_file, bytes, 4), 2);  // the file ends after its two bytes
    EXPECT_EQ(bytes[0], 9);
    EXPECT_EQ(mmioRead(m_file, bytes, 4), 0);
}

TEST_F(RiffFile_, ASearchStaysInsideItsParentAndLeavesThePositionWhenNothingIsFound)
{
    ASSERT_NE(Open(NestedFile()), nullptr);
    MMCKINFO riff;
    ASSERT_EQ(mmioDescend(m_file, &riff, nullptr, 0), MMSYSERR_NOERROR);
    MMCKINFO list;
    list.fccType = mmioFOURCC('s', 'u', 'b', ' ');
    ASSERT_EQ(mmioDescend(m_file, &list, &riff, MMIO_FINDLIST), MMSYSERR_NOERROR);
    LONG inside = mmioSeek(m_file, 0, SEEK_CUR);
    MMCKINFO last;
    last.ckid = mmioFOURCC('l', 'a', 's', 't');
    EXPECT_EQ(mmioDescend(m_file, &last, &list, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND);
    EXPECT_EQ(mmioSeek(m_file, 0, SEEK_CUR), inside);

    // From before the parent's data the search is refused rather than run outside it.
    ASSERT_EQ(mmioSeek(m_file, 0, SEEK_SET), 0);
    MMCKINFO in;
    in.ckid = mmioFOURCC('i', 'n', ' ', ' ');
    EXPECT_EQ(mmioDescend(m_file, &in, &list, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND);
}

TEST_F(RiffFile_, DeclaredSizesBeyondTheFileNeitherReadNorSeekOutsideIt)
{
    Chunk huge{"huge", {1, 2, 3, 4}, 0xFFFFFFF0u};
    ASSERT_NE(Open(RiffFile({huge, {"next", {5, 6}, {}}}, "TEST", "RIFF", 0xFFFFFFFFu)), nullptr);
    MMCKINFO riff;
    ASSERT_EQ(mmioDescend(m_file, &riff, nullptr, 0), MMSYSERR_NOERROR);
    MMCKINFO next;
    next.ckid = mmioFOURCC('n', 'e', 'x', 't');
    EXPECT_EQ(mmioDescend(m_file, &next, &riff, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND);
    MMCKINFO chunk;
    ASSERT_EQ(mmioDescend(m_file, &chunk, &riff, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(chunk.cksize, 0xFFFFFFF0u);
    EXPECT_EQ(mmioAscend(m_file, &chunk, 0), MMIOERR_CANNOTSEEK);
    char bytes[64];
    EXPECT_EQ(mmioRead(m_file, bytes, 64), 4 + 8 + 2);
    EXPECT_EQ(mmioSeek(m_file, 1, SEEK_END), -1);
    EXPECT_EQ(mmioSeek(m_file, -1, SEEK_SET), -1);
    EXPECT_EQ(mmioSeek(m_file, 0, SEEK_END), 12 + 8 + 4 + 8 + 2);

    // A header cut short by the end of the file is no chunk.
    ASSERT_EQ(mmioSeek(m_file, -4, SEEK_END), 12 + 8 + 4 + 8 + 2 - 4);
    EXPECT_EQ(mmioDescend(m_file, &chunk, nullptr, 0), MMIOERR_CHUNKNOTFOUND);
}

TEST_F(RiffFile_, TheIoBufferIsCopiedFromAndRefilledUntilTheFileEnds)
{
    Bytes content;
    for (int i = 0; i < 1000; ++i)
        content.push_back(static_cast<std::uint8_t>(i * 7));
    ASSERT_NE(Open(content, 64), nullptr);
    ASSERT_EQ(mmioSeek(m_file, 10, SEEK_SET), 10);
    MMIOINFO info;
    ASSERT_EQ(mmioGetInfo(m_file, &info, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(info.cchBuffer, 64);
    Bytes copied;
    for (;;) {
        if (info.pchNext == info.pchEndRead) {
            ASSERT_EQ(mmioAdvance(m_file, &info, MMIO_READ), MMSYSERR_NOERROR);
            if (info.pchNext == info.pchEndRead)
                break;
            EXPECT_EQ(info.lBufOffset, 10 + static_cast<LONG>(copied.size()));
        }
        copied.push_back(static_cast<std::uint8_t>(*info.pchNext++));
        if (copied.size() == 500)
            break;
    }
    ASSERT_EQ(mmioSetInfo(m_file, &info, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(copied, Bytes(content.begin() + 10, content.begin() + 510));
    // The position handed back is where plain reading goes on.
    EXPECT_EQ(mmioSeek(m_file, 0, SEEK_CUR), 510);
    char next = 0;
    EXPECT_EQ(mmioRead(m_file, &next, 1), 1);
    EXPECT_EQ(static_cast<std::uint8_t>(next), content[510]);

    // A state whose pointers are not this file's buffer is refused.
    ASSERT_EQ(mmioGetInfo(m_file, &info, 0), MMSYSERR_NOERROR);
    info.pchNext = info.pchEndRead + 1;
    EXPECT_EQ(mmioSetInfo(m_file, &info, 0), MMSYSERR_INVALPARAM);
    EXPECT_EQ(mmioAdvance(m_file, &info, MMIO_READ), MMSYSERR_INVALPARAM);
}

TEST(RiffFileOpen, RefusesMissingFilesFoldersAndWriting)
{
    MMIOINFO info;
    auto folder = ScratchFolder("mmio-open");
    EXPECT_EQ(mmioOpen((folder / "none").c_str(), &info, MMIO_READ), nullptr);
    EXPECT_EQ(info.wErrorRet, MMIOERR_FILENOTFOUND);
    EXPECT_EQ(mmioOpen(folder.c_str(), &info, MMIO_READ), nullptr);
    EXPECT_EQ(info.wErrorRet, MMIOERR_CANNOTOPEN);
    auto file = WriteFile(folder / "f", {1, 2});
    EXPECT_EQ(mmioOpen(file.c_str(), &info, 0x1 /* write */), nullptr);
    EXPECT_EQ(mmioOpen(nullptr, nullptr, MMIO_READ), nullptr);
    EXPECT_EQ(mmioRead(nullptr, nullptr, 0), -1);
    EXPECT_EQ(mmioClose(nullptr, 0), MMSYSERR_INVALHANDLE);
}

// Nothing but a plain file is read, and refusing the others never waits: a named pipe nobody
// writes into, a device that never ends, a link to one.
TEST(RiffFileOpen, RefusesPipesAndDevicesAtOnce)
{
    auto folder = ScratchFolder("mmio-special");
    const auto pipe = folder / "pipe.wav";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto link = folder / "zero.wav";
    std::filesystem::create_symlink("/dev/zero", link);
    for (const std::filesystem::path& path : {pipe, link, std::filesystem::path("/dev/zero")}) {
        SCOPED_TRACE(path.string());
        MMIOINFO info;
        EXPECT_EQ(mmioOpen(path.c_str(), &info, MMIO_READ), nullptr);
        EXPECT_EQ(info.wErrorRet, MMIOERR_CANNOTOPEN);
    }
}

}  // namespace
