#pragma once
// CFile is the framework's binary file: one open file of the file system, read and written in
// bytes at a current position. CFileException is the failure it raises, which knows its cause
// and the path and reports itself in the framework's words.
//
// CFile owns its descriptor and closes it when destroyed (quietly; Close reports failures).
// Opening through the constructor, and every Read, Write, Seek, Flush, Close and GetLength on an
// open file, throws a `CFileException*` allocated with new; the catcher reports it if it wishes
// and calls Delete(). Open returns FALSE instead and fills in the exception it is given.
//
// Sharing modes are kept among the program's own opens: an exclusive open (shareExclusive, or no
// sharing mode at all, as the framework defaults) takes an exclusive lock on the file, and
// shareDenyWrite a shared one; a second open that the lock forbids fails with sharingViolation.
// A folder opened as a file is refused with accessDenied. Opening never waits: a named pipe with
// nobody at its other end opens at once (IsRegularFile tells such a file from a plain one).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Types.h"

class CFileException {
public:
    enum Cause {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    CFileException() = default;
    CFileException(int cause, long osError, std::string fileName);
    virtual ~CFileException() = default;

    // The cause for an errno value of this platform.
    static int ErrnoToCause(int error);

    // The framework's message for the cause with the path in place of %1.
    std::string GetErrorMessage() const;

    // Shows GetErrorMessage in a message box with the program's caption and an exclamation icon
    // added to the given style; returns the answer.
    int ReportError(UINT type = MB_OK) const;

    // Frees an exception that was thrown with new.
    void Delete() { delete this; }

    int m_cause = none;
    long m_lOsError = 0;
    std::string m_strFileName;
};

// Throws a new CFileException for the cause.
[[noreturn]] void ThrowFileException(int cause, long osError, const std::string& fileName);

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;
    // Opens or throws.
    CFile(const char* path, UINT openFlags);
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens the file; on failure returns FALSE and, when given one, fills in *pError.
    BOOL Open(const char* path, UINT openFlags, CFileException* pError = nullptr);

    // Reads up to count bytes and returns how many were read: fewer only at the end of the file.
    UINT Read(void* buffer, UINT count);
    // Writes all count bytes.
    void Write(const void* buffer, UINT count);
    // Moves the position and returns the new one.
    std::uint64_t Seek(std::int64_t offset, UINT from);
    std::uint64_t SeekToEnd() { return Seek(0, end); }
    void SeekToBegin() { Seek(0, begin); }
    std::uint64_t GetPosition() const;
    std::uint64_t GetLength() const;
    // False for a named pipe, a device or a socket: they have no length and may never end.
    bool IsRegularFile() const;
    // Forces what was written onto the storage device.
    void Flush();
    // Closes; a failure of the close is thrown.
    void Close();
    // Closes without reporting anything.
    void Abort();

    bool IsOpen() const { return m_fd >= 0; }
    const std::string& GetFilePath() const { return m_path; }

    // Renames or removes a file by path; failures are thrown.
    static void Rename(const char* oldPath, const char* newPath);
    static void Remove(const char* path);

private:
    [[noreturn]] void ThrowErrno(int error) const;

    int m_fd = -1;
    std::string m_path;
};

// Forces a folder's entries (a file just created, renamed or removed in it) onto the storage
// device. Nothing is reported: the files themselves have already been written.
void FlushFolder(const std::string& folder);

// What is at a path, without following a link there: nothing, a folder, or anything else.
enum class PathKind { Nothing, Folder, Other };
PathKind PathKindOf(const std::string& path);

// The longest file name the folder's file system takes, in bytes; 255 when it does not tell.
std::size_t LongestFileNameIn(const std::string& folder);

// Removes a file quietly, as the clearing up after a failure does; nothing is reported.
void RemoveFileQuietly(const std::string& path);
