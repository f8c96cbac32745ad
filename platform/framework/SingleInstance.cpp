#include "platform/framework/SingleInstance.h"

#include <QDir>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// The one request a later start makes, and the two answers.
const std::string kBringForward = "bring-forward\n";
const std::string kDone = "done\n";
const std::string kNotDone = "not-done\n";
// No request or answer is longer: a line that runs on is no request.
constexpr std::size_t kLongestLine = 64;

// A running copy drops a connection that sends no request in this time.
constexpr int kRequestTimeMs = 2000;
// Between attempts to reach a running copy that has its lock but is not listening yet.
constexpr auto kRetryPause = std::chrono::milliseconds(50);

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A word that can stand in a file name: letters, digits and . _ - : stay, all else becomes '_'.
std::string FileNameWord(const std::string& text)
{
    std::string word = text;
    for (char& c : word) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-' || c == ':';
        if (!plain)
            c = '_';
    }
    return word;
}

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The folder exists (made now if need be), is a real folder, belongs to the user and nobody
// else may enter it: a folder under the shared temporary folder must not be someone else's.
bool MakePrivateFolder(const std::string& path, unsigned userId)
{
    ::mkdir(path.c_str(), 0700);
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == userId &&
           (info.st_mode & 077) == 0;
}

// The lock of the running copy: its file, held open with flock(). The system lets go of it the
// moment its holder ends, however it ends, so a lock left by a copy that crashed is free again at
// once. Taking it writes nothing that must reach the disk: a synced lock file made every start
// wait for the disk, longer than the rest of the claim on a busy machine.
class HeldLock {
public:
    enum class Outcome { Held, HeldByAnother, Failed };

    HeldLock() = default;
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    ~HeldLock() { Release(); }

    Outcome Take(const std::string& path)
    {
        // A copy that ends removes the file while it still holds it; a start that opened the file
        // just before may then lock a file no longer at its path, and takes the new one instead.
        constexpr int kAttempts = 3;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (fd < 0)
                return Outcome::Failed;
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                const bool held = errno == EWOULDBLOCK;
                ::close(fd);
                return held ? Outcome::HeldByAnother : Outcome::Failed;
            }
            if (IsFileAt(fd, path)) {
                m_fd = fd;
                m_path = path;
                NameHolder();
                return Outcome::Held;
            }
            ::close(fd);
        }
        return Outcome::Failed;
    }

    void Release()
    {
        if (m_fd < 0)
            return;
        // Removed before it is let go, so that no later start locks a file on its way out.
        ::unlink(m_path.c_str());
        ::close(m_fd);
        m_fd = -1;
    }

private:
    static bool IsFileAt(int fd, const std::string& path)
    {
        struct stat held {};
        struct stat named {};
        return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
               held.st_dev == named.st_dev && held.st_ino == named.st_ino;
    }

    // The file names the process that holds it, for whoever looks; the lock holds without it.
    void NameHolder() const
    {
        const std::string pid = std::to_string(::getpid()) + "\n";
        const bool named = ::ftruncate(m_fd, 0) == 0 && ::pwrite(m_fd, pid.data(), pid.size(), 0) ==
                                                            static_cast<ssize_t>(pid.size());
        static_cast<void>(named);
    }

    int m_fd = -1;
    std::string m_path;
};

// The socket's address; false when the path is too long for one.
bool SocketAddress(const std::string& path, sockaddr_un* address)
{
    *address = {};
    address->sun_family = AF_UNIX;
    if (path.size() >= sizeof(address->sun_path))
        return false;
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

int MillisecondsUntil(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Sends the request to the running copy and waits for its answer until the deadline; empty when
// none came.
std::string AskRunningCopy(const std::string& socketPath,
                           std::chrono::steady_clock::time_point deadline)
{
    sockaddr_un address;
    if (!SocketAddress(socketPath, &address))
        return {};
    int fd = -1;
    // The running copy takes its lock before it listens: keep trying until it does.
    for (;;) {
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return {};
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
            break;
        ::close(fd);
        if (MillisecondsUntil(deadline) == 0)
            return {};
        std::this_thread::sleep_for(kRetryPause);
    }
    std::string answer;
    if (::send(fd, kBringForward.data(), kBringForward.size(), MSG_NOSIGNAL) ==
        static_cast<ssize_t>(kBringForward.size())) {
        pollfd readable{fd, POLLIN, 0};
        char bytes[kLongestLine];
        while (answer.find('\n') == std::string::npos && answer.size() < kLongestLine &&
               ::poll(&readable, 1, MillisecondsUntil(deadline)) > 0) {
            const ssize_t count = ::recv(fd, bytes, sizeof(bytes), 0);
            if (count <= 0)
                break;
            answer.append(bytes, static_cast<std::size_t>(count));
        }
    }
    ::close(fd);
    return answer.find('\n') == std::string::npos ? std::string()
                                                  : answer.substr(0, answer.find('\n') + 1);
}

// One later start's connection to the running copy, answered from the event loop once its line
// has arrived, dropped when none arrives in time; it deletes itself when done.
class Request : public QObject {
public:
    Request(int fd, const std::function<bool()>& bringForward, QObject* listener)
        : QObject(listener), m_fd(fd), m_bringForward(bringForward),
          m_readable(fd, QSocketNotifier::Read, this)
    {
        QObject::connect(&m_readable, &QSocketNotifier::activated, this, [this] { ReadSome(); });
        QTimer::singleShot(kRequestTimeMs, this, [this] { Finish(); });
    }
    ~Request() override
    {
        // The event loop stops watching the connection before it is closed.
        m_readable.setEnabled(false);
        ::close(m_fd);
    }

private:
    void ReadSome()
    {
        char bytes[kLongestLine];
        const ssize_t count = ::recv(m_fd, bytes, sizeof(bytes), MSG_DONTWAIT);
        if (count < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (count <= 0) {
            Finish();
            return;
        }
        m_line.append(bytes, static_cast<std::size_t>(count));
        const std::size_t end = m_line.find('\n');
        if (end != std::string::npos)
            Answer(m_line.substr(0, end + 1) == kBringForward);
        else if (m_line.size() >= kLongestLine)
            Finish();
    }

    void Answer(bool asked)
    {
        const bool done = asked && m_bringForward && m_bringForward();
        const std::string& answer = done ? kDone : kNotDone;
        static_cast<void>(::send(m_fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT));
        Finish();
    }

    void Finish()
    {
        m_readable.setEnabled(false);
        deleteLater();
    }

    int m_fd;
    const std::function<bool()>& m_bringForward;
    QSocketNotifier m_readable;
    std::string m_line;
};

// The running copy's socket, beside its lock: every connection to it is a later start's request.
class Listener : public QObject {
public:
    explicit Listener(const std::function<bool()>& bringForward) : m_bringForward(bringForward) {}
    ~Listener() override { Close(); }

    // A copy that cannot listen still runs as the first; later starts then run on their own.
    void Listen(const std::string& path)
    {
        sockaddr_un address;
        if (!SocketAddress(path, &address))
            return;
        // A socket left by a copy that crashed is ours to replace now that we hold the lock.
        ::unlink(path.c_str());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            return;
        constexpr int kWaitingStarts = 8;
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
            ::chmod(path.c_str(), S_IRWXU) != 0 || ::listen(fd, kWaitingStarts) != 0) {
            ::close(fd);
            ::unlink(path.c_str());
            return;
        }
        m_fd = fd;
        m_path = path;
        m_acceptable = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(m_acceptable.get(), &QSocketNotifier::activated, this,
                         [this] { AcceptAll(); });
    }

private:
    void AcceptAll()
    {
        for (;;) {
            const int connection = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (connection < 0)
                return;
            new Request(connection, m_bringForward, this);
        }
    }

    void Close()
    {
        if (m_fd < 0)
            return;
        m_acceptable.reset();
        ::close(m_fd);
        ::unlink(m_path.c_str());
        m_fd = -1;
    }

    const std::function<bool()>& m_bringForward;
    int m_fd = -1;
    std::string m_path;
    std::unique_ptr<QSocketNotifier> m_acceptable;
};

}  // namespace

SingleInstancePlace CurrentSingleInstancePlace()
{
    SingleInstancePlace place;
    place.runtimeFolder = Environment("XDG_RUNTIME_DIR");
    place.tempFolder = QDir::tempPath().toStdString();
    place.display = Environment("DISPLAY");
    place.waylandDisplay = Environment("WAYLAND_DISPLAY");
    place.userId = static_cast<unsigned>(::getuid());
    return place;
}

std::string SingleInstanceFolder(const std::string& program, const SingleInstancePlace& place)
{
    if (IsFolder(place.runtimeFolder))
        return place.runtimeFolder;
    return place.tempFolder + "/" + FileNameWord(program) + "-" + std::to_string(place.userId);
}

std::string SingleInstanceName(const std::string& program, const SingleInstancePlace& place)
{
    std::string name = FileNameWord(program);
    if (!place.display.empty())
        name += "-x" + FileNameWord(place.display);
    if (!place.waylandDisplay.empty())
        name += "-w" + FileNameWord(place.waylandDisplay);
    return name;
}

struct CSingleInstance::Parts {
    std::string folder;
    bool folderIsPrivate = false;
    std::string basePath;
    std::chrono::milliseconds answerTime;
    HeldLock lock;
    std::function<bool()> bringForward;
    std::unique_ptr<Listener> listener;
};

CSingleInstance::CSingleInstance(const std::string& program, const SingleInstancePlace& place,
                                 std::chrono::milliseconds answerTime)
    : m_parts(std::make_unique<Parts>())
{
    m_parts->folder = SingleInstanceFolder(program, place);
    m_parts->folderIsPrivate =
        m_parts->folder == place.runtimeFolder || MakePrivateFolder(m_parts->folder, place.userId);
    m_parts->basePath = m_parts->folder + "/" + SingleInstanceName(program, place);
    m_parts->answerTime = answerTime;
}

CSingleInstance::~CSingleInstance()
{
    // The socket goes first, then the lock that guarded it.
    m_parts->listener.reset();
    m_parts->lock.Release();
}

std::string CSingleInstance::LockPath() const { return m_parts->basePath + ".lock"; }

std::string CSingleInstance::SocketPath() const { return m_parts->basePath + ".socket"; }

CSingleInstance::Start CSingleInstance::Claim(std::function<bool()> bringForward)
{
    if (!m_parts->folderIsPrivate)
        return Start::Alone;
    const HeldLock::Outcome taken = m_parts->lock.Take(LockPath());
    if (taken == HeldLock::Outcome::Held) {
        m_parts->bringForward = std::move(bringForward);
        m_parts->listener = std::make_unique<Listener>(m_parts->bringForward);
        m_parts->listener->Listen(SocketPath());
        return Start::First;
    }
    if (taken == HeldLock::Outcome::Failed)
        return Start::Alone;
    const auto deadline = std::chrono::steady_clock::now() + m_parts->answerTime;
    return AskRunningCopy(SocketPath(), deadline) == kDone ? Start::HandedOver : Start::Alone;
}
