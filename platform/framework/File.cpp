/*
 * Wraps a POSIX file descriptor in a file class with sharing modes, and turns errno values into
 * causes with readable messages. CFile::Open does its work in a fixed order: open, refuse folders,
 * take the sharing lock, truncate, and only then keep the descriptor. Open reports failure through
 * its return value and an optional exception object, while the constructor and the reading,
 * writing and seeking methods throw. The free functions at the end work on paths and need no open
 * file.
 */
#include "platform/framework/File.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Dialogs.h"
#include "platform/framework/App.h"

namespace {

// A file error reported before any application has a name still needs a caption.
const char* const kCaptionWithoutApplication = "File Error";

// The caption falls back to a fixed text while the application name is empty.
std::string ReportCaption()
{
    std::string name = AfxGetAppName();
    return name.empty() ? kCaptionWithoutApplication : name;
}

// The %1 in a template marks the place where GetErrorMessage puts the file name.
const char* MessageTemplate(int cause)
{
    switch (cause) {
    case CFileException::none: return "No error occurred.";
    case CFileException::fileNotFound: return "%1 was not found.";
    case CFileException::badPath: return "%1 contains an invalid path.";
    case CFileException::tooManyOpenFiles:
        return "%1 could not be opened because there are too many open files.";
    case CFileException::accessDenied: return "Access to %1 was denied.";
    case CFileException::invalidFile: return "An incorrect file handle was associated with %1.";
    case CFileException::removeCurrentDir:
        return "%1 could not be removed because it is the current folder.";
    case CFileException::directoryFull:
        return "%1 could not be created because the folder is full.";
    case CFileException::badSeek: return "Seek failed on %1.";
    case CFileException::hardIO: return "A hardware I/O error was reported while accessing %1.";
    case CFileException::sharingViolation:
        return "A sharing violation occurred while accessing %1.";
    case CFileException::lockViolation: return "A locking violation occurred while accessing %1.";
    case CFileException::diskFull: return "Disk full while accessing %1.";
    case CFileException::endOfFile: return "An attempt was made to access %1 past its end.";
    default: return "An unexpected error occurred while accessing %1.";
    }
}

// Works on the text alone: "docs/a.txt" gives "docs", "/a.txt" gives "/" and "a.txt" gives ".".
std::string ParentFolder(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The platform says only that an entry is missing; the framework tells a missing file from a
// missing folder on its way. A folder that is there but says "missing" to a file being made in
// it takes no new files at all.
int MissingEntryCause(const std::string& path, bool creating)
{
    struct stat info {};
    const std::string folder = ParentFolder(path);
    // For "/data/x/a.txt", a missing /data/x gives badPath; if the folder exists, reading gives
    // fileNotFound and creating gives accessDenied.
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return CFileException::badPath;
    return creating ? CFileException::accessDenied : CFileException::fileNotFound;
}

// ENOENT is the one error that needs a look at the folder; the rest depend on the number alone.
int OpenCause(int error, const std::string& path, bool creating = false)
{
    return error == ENOENT ? MissingEntryCause(path, creating)
                           : CFileException::ErrnoToCause(error);
}

// The bits of the open flags that choose the access (modeRead ... modeReadWrite) and the sharing
// (shareCompat ... shareDenyNone).
constexpr UINT kAccessModeMask = 0x3;
constexpr UINT kShareModeMask = 0x70;

// Access bits other than modeWrite and modeReadWrite open for reading.
int SystemOpenFlags(UINT openFlags)
{
    // Not blocking, so that opening a named pipe returns at once and can be refused.
    int flags = O_CLOEXEC | O_NONBLOCK;
    switch (openFlags & kAccessModeMask) {
    case CFile::modeWrite: flags |= O_WRONLY; break;
    case CFile::modeReadWrite: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
    }
    // Truncating waits until the sharing lock is held (see Open), so a file another open holds
    // is never emptied by an open that then fails.
    if (openFlags & CFile::modeCreate)
        flags |= O_CREAT;
    return flags;
}

// The lock that stands for the sharing mode; 0 for none.
int SharingLock(UINT openFlags)
{
    // Shared locks can be held together, so several shareDenyWrite opens of one file succeed,
    // while an exclusive lock conflicts with every other lock. These are flock locks, which bind
    // only programs that also take them; shareDenyNone neither blocks nor is blocked.
    switch (openFlags & kShareModeMask) {
    case CFile::shareDenyNone: return 0;
    case CFile::shareDenyWrite: return LOCK_SH;
    default: return LOCK_EX;  // shareCompat, shareExclusive, shareDenyRead
    }
}

}  // namespace

CFileException::CFileException(int cause, long osError, std::string fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName))
{
}

// Several errno values share a cause, so the original number is kept beside it in m_lOsError.
// ENOENT always becomes fileNotFound here; callers with a path to examine use OpenCause.
int CFileException::ErrnoToCause(int error)
{
    switch (error) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL: return badPath;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case ETXTBSY: return accessDenied;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EBADF: return invalidFile;
    case EBUSY:
    case EWOULDBLOCK: return sharingViolation;
    case ESPIPE: return badSeek;
    case EIO:
    case ENXIO: return hardIO;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    default: return genericException;
    }
}

std::string CFileException::GetErrorMessage() const
{
    std::string text = MessageTemplate(m_cause);
    const auto at = text.find("%1");
    // One replacement is made, so a file name that itself contains "%1" is shown as it is.
    if (at != std::string::npos)
        text.replace(at, 2, m_strFileName);
    return text;
}

int CFileException::ReportError(UINT type) const
{
    return ShowMessageBox(ReportCaption(), GetErrorMessage(), type | MB_ICONEXCLAMATION);
}

// Throws a pointer to a heap object, so handlers must catch CFileException* and take over its
// release.
void ThrowFileException(int cause, long osError, const std::string& fileName)
{
    throw new CFileException(cause, osError, fileName);
}

// Open leaves no descriptor behind when it fails, which matters because the destructor does not
// run after a throwing constructor.
CFile::CFile(const char* path, UINT openFlags)
{
    CFileException error;
    if (!Open(path, openFlags, &error))
        ThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

// A failed close goes unnoticed here, so code that must know its data was accepted calls Close
// first.
CFile::~CFile() { Abort(); }

BOOL CFile::Open(const char* path, UINT openFlags, CFileException* pError)
{
    // A file already open is closed first, even if the new open then fails.
    Abort();
    const std::string name = path ? path : "";
    auto fail = [&](int cause, int error) {
        if (pError)
            *pError = CFileException(cause, error, name);
        return FALSE;
    };
    if (name.empty())
        return fail(CFileException::badPath, ENOENT);

    int fd;
    // A signal can interrupt the open before anything has happened, so it is simply tried again.
    do {
        fd = ::open(name.c_str(), SystemOpenFlags(openFlags), 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return fail(OpenCause(errno, name, (openFlags & modeCreate) != 0), errno);

    struct stat info {};
    // The system lets a folder be opened for reading, so it is refused here with the same cause
    // that opening it for writing gives.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return fail(CFileException::accessDenied, EISDIR);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (const int lock = SharingLock(openFlags)) {
        // LOCK_NB makes a conflicting lock fail at once instead of waiting for the other holder.
        if (::flock(fd, lock | LOCK_NB) != 0) {
            // errno is saved first because close may overwrite it.
            const int error = errno;
            ::close(fd);
            return fail(error == EWOULDBLOCK ? CFileException::sharingViolation
                                             : CFileException::ErrnoToCause(error),
                        error);
        }
    }
    // Runs under the lock, if the sharing mode takes one; modeNoTruncate keeps the existing
    // contents.
    if ((openFlags & modeCreate) && !(openFlags & modeNoTruncate) && ::ftruncate(fd, 0) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(CFileException::ErrnoToCause(error), error);
    }
    // Set last, so the object counts as open only after every step has succeeded.
    m_fd = fd;
    m_path = name;
    return TRUE;
}

void CFile::ThrowErrno(int error) const
{
    ThrowFileException(CFileException::ErrnoToCause(error), error, m_path);
}

// Keeps reading until count bytes have arrived or the file ends, so a short result means the end
// was reached. Asking for 100 bytes may take reads of 60 and 30 and then 0, which returns 90.
UINT CFile::Read(void* buffer, UINT count)
{
    if (m_fd < 0)
        ThrowFileException(CFileException::invalidFile, EBADF, m_path);
    auto* bytes = static_cast<unsigned char*>(buffer);
    UINT done = 0;
    while (done < count) {
        const ssize_t got = ::read(m_fd, bytes + done, count - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        if (got == 0)
            break;
        done += static_cast<UINT>(got);
    }
    return done;
}

// The system may accept part of the data, so the rest is offered again. If this throws, some bytes
// may already be in the file.
void CFile::Write(const void* buffer, UINT count)
{
    if (m_fd < 0)
        ThrowFileException(CFileException::invalidFile, EBADF, m_path);
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    UINT done = 0;
    while (done < count) {
        const ssize_t put = ::write(m_fd, bytes + done, count - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        // No progress without an error is treated as a full disk; otherwise the loop could run
        // forever.
        if (put == 0)
            ThrowFileException(CFileException::diskFull, ENOSPC, m_path);
        done += static_cast<UINT>(put);
    }
}

// Any value of from other than current or end counts from the start. Seek(-10, end) in a 100-byte
// file returns 90; a target before the start throws badSeek.
std::uint64_t CFile::Seek(std::int64_t offset, UINT from)
{
    if (m_fd < 0)
        ThrowFileException(CFileException::invalidFile, EBADF, m_path);
    const int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    const off_t at = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    if (at < 0)
        ThrowFileException(CFileException::badSeek, errno, m_path);
    return static_cast<std::uint64_t>(at);
}

std::uint64_t CFile::GetPosition() const
{
    if (m_fd < 0)
        ThrowFileException(CFileException::invalidFile, EBADF, m_path);
    const off_t at = ::lseek(m_fd, 0, SEEK_CUR);
    if (at < 0)
        ThrowFileException(CFileException::badSeek, errno, m_path);
    return static_cast<std::uint64_t>(at);
}

// Asks for the size through fstat, so the read and write position does not move.
std::uint64_t CFile::GetLength() const
{
    if (m_fd < 0)
        ThrowFileException(CFileException::invalidFile, EBADF, m_path);
    struct stat info {};
    if (::fstat(m_fd, &info) != 0)
        ThrowErrno(errno);
    return static_cast<std::uint64_t>(info.st_size);
}

// A closed file gives false rather than an exception.
bool CFile::IsRegularFile() const
{
    struct stat info {};
    return m_fd >= 0 && ::fstat(m_fd, &info) == 0 && S_ISREG(info.st_mode);
}

void CFile::Flush()
{
    if (m_fd < 0)
        return;
    // EINVAL and EROFS mean that this kind of file or file system cannot be synced, which is not
    // counted as lost data.
    if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
        ThrowErrno(errno);
}

void CFile::Close()
{
    if (m_fd < 0)
        return;
    const int fd = m_fd;
    // Cleared before closing, so that a throw from here cannot lead the destructor to close the
    // same number again, by then perhaps another file's.
    m_fd = -1;
    // The descriptor is gone whatever close says, so a failure is reported but never retried.
    if (::close(fd) != 0 && errno != EINTR)
        ThrowErrno(errno);
}

// Ignores errors and does not throw, which lets the destructor and Open use it; calling it on a
// closed file does nothing.
void CFile::Abort()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

// An existing file at newPath is replaced. The exception names the old path.
void CFile::Rename(const char* oldPath, const char* newPath)
{
    if (std::rename(oldPath, newPath) != 0)
        ThrowFileException(OpenCause(errno, oldPath), errno, oldPath);
}

void CFile::Remove(const char* path)
{
    if (::unlink(path) != 0)
        ThrowFileException(OpenCause(errno, path), errno, path);
}

// Syncing the folder makes a file's creation or renaming in it last through a crash, which syncing
// the file alone may not. Failures are ignored.
void FlushFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

PathKind PathKindOf(const std::string& path)
{
    struct stat info {};
    // lstat does not follow links, so a link to a folder is Other, and so is a link whose target
    // is gone.
    if (::lstat(path.c_str(), &info) != 0)
        return PathKind::Nothing;
    return S_ISDIR(info.st_mode) ? PathKind::Folder : PathKind::Other;
}

std::size_t LongestFileNameIn(const std::string& folder)
{
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    // pathconf gives -1 on an error or when there is no fixed limit; 255 stands in for both. The
    // length is in bytes, not characters.
    return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

void RemoveFileQuietly(const std::string& path) { ::unlink(path.c_str()); }
