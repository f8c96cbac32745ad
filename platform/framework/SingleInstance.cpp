#include "platform/framework/SingleInstance.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// The one request a later start makes, and the two answers.
const QByteArray kBringForward = "bring-forward\n";
const QByteArray kDone = "done\n";
const QByteArray kNotDone = "not-done\n";

// A running copy drops a connection that sends no request in this time.
constexpr int kRequestTimeMs = 2000;
// Between attempts to reach a running copy that has its lock but is not listening yet.
constexpr unsigned long kRetryPauseMs = 50;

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
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '.' || c == '_' || c == '-' || c == ':';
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
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == userId
        && (info.st_mode & 077) == 0;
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
        return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev
            && held.st_ino == named.st_ino;
    }

    // The file names the process that holds it, for whoever looks; the lock holds without it.
    void NameHolder() const
    {
        const std::string pid = std::to_string(::getpid()) + "\n";
        const bool named = ::ftruncate(m_fd, 0) == 0
            && ::pwrite(m_fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
        static_cast<void>(named);
    }

    int m_fd = -1;
    std::string m_path;
};

// Sends the request to the running copy and waits for its answer until the deadline.
QByteArray AskRunningCopy(const QString& socketPath, QDeadlineTimer deadline)
{
    QLocalSocket socket;
    // The running copy takes its lock before it listens: keep trying until it does.
    for (;;) {
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(static_cast<int>(deadline.remainingTime())))
            break;
        if (deadline.hasExpired())
            return {};
        socket.abort();
        QThread::msleep(kRetryPauseMs);
    }
    socket.write(kBringForward);
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
        return {};
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return {};
    }
    return socket.readLine();
}

} // namespace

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
    std::unique_ptr<QLocalServer> server;
    std::function<bool()> bringForward;

    // Answers the one request of a later start, once its line has arrived.
    void Serve(QLocalSocket* connection)
    {
        auto answer = [this, connection] {
            if (!connection->canReadLine())
                return;
            const bool asked = connection->readLine() == kBringForward;
            const bool done = asked && bringForward && bringForward();
            connection->write(done ? kDone : kNotDone);
            connection->disconnectFromServer();
        };
        QObject::connect(connection, &QLocalSocket::readyRead, connection, answer);
        QObject::connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
        QObject::connect(connection, &QLocalSocket::errorOccurred, connection, &QObject::deleteLater);
        // A connection that never asks anything is not kept.
        QTimer::singleShot(kRequestTimeMs, connection, [connection] { connection->abort(); });
        answer();
    }
};

CSingleInstance::CSingleInstance(const std::string& program, const SingleInstancePlace& place,
    std::chrono::milliseconds answerTime)
    : m_parts(std::make_unique<Parts>())
{
    m_parts->folder = SingleInstanceFolder(program, place);
    m_parts->folderIsPrivate = m_parts->folder == place.runtimeFolder || MakePrivateFolder(m_parts->folder, place.userId);
    m_parts->basePath = m_parts->folder + "/" + SingleInstanceName(program, place);
    m_parts->answerTime = answerTime;
}

CSingleInstance::~CSingleInstance()
{
    if (m_parts->server) {
        m_parts->server->close();
        m_parts->server.reset();
    }
    m_parts->lock.Release();
}

std::string CSingleInstance::LockPath() const { return m_parts->basePath + ".lock"; }

std::string CSingleInstance::SocketPath() const { return m_parts->basePath + ".socket"; }

CSingleInstance::Start CSingleInstance::Claim(std::function<bool()> bringForward)
{
    if (!m_parts->folderIsPrivate)
        return Start::Alone;
    const HeldLock::Outcome taken = m_parts->lock.Take(LockPath());
    const QString socketPath = QString::fromStdString(SocketPath());
    if (taken == HeldLock::Outcome::Held) {
        m_parts->bringForward = std::move(bringForward);
        // A socket left by a copy that crashed is ours to replace now that we hold the lock.
        QLocalServer::removeServer(socketPath);
        m_parts->server = std::make_unique<QLocalServer>();
        m_parts->server->setSocketOptions(QLocalServer::UserAccessOption);
        Parts* parts = m_parts.get();
        QObject::connect(parts->server.get(), &QLocalServer::newConnection, parts->server.get(), [parts] {
            while (QLocalSocket* connection = parts->server->nextPendingConnection())
                parts->Serve(connection);
        });
        // A copy that cannot listen still runs as the first; later starts then run on their own.
        m_parts->server->listen(socketPath);
        return Start::First;
    }
    if (taken == HeldLock::Outcome::Failed)
        return Start::Alone;
    const QByteArray answer = AskRunningCopy(socketPath, QDeadlineTimer(m_parts->answerTime.count()));
    return answer == kDone ? Start::HandedOver : Start::Alone;
}
