// One copy at a time: where the lock and socket live and what they are called, a later start
// handed over to the running copy (served from the running copy's event loop), a running copy
// that does not answer, a lock left by a copy that crashed, and a folder that is not private.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <QLockFile>

#include "platform/framework/SingleInstance.h"

namespace {

using namespace std::chrono_literals;
using Start = CSingleInstance::Start;

TEST(SingleInstanceName, NamesTheProgramAndEachDisplaySet)
{
    struct Case {
        const char* display;
        const char* waylandDisplay;
        const char* name;
    };
    const Case cases[] = {
        {":0", "", "Kelumi-x:0"},
        {":12.0", "", "Kelumi-x:12.0"},
        {"localhost:10.0", "", "Kelumi-xlocalhost:10.0"},
        {"", "wayland-0", "Kelumi-wwayland-0"},
        {":1", "wayland-1", "Kelumi-x:1-wwayland-1"},
        {"", "/run/user/1000/wayland-0",
         "Kelumi-w_run_user_1000_wayland-0"},  // no folders in a name
        {"", "", "Kelumi"},
    };
    for (const Case& c : cases) {
        SingleInstancePlace place;
        place.display = c.display;
        place.waylandDisplay = c.waylandDisplay;
        EXPECT_EQ(SingleInstanceName("Kelumi", place), c.name)
            << c.display << " " << c.waylandDisplay;
    }
    SingleInstancePlace place;
    place.display = ":0";
    EXPECT_EQ(SingleInstanceName("My Program/2", place), "My_Program_2-x:0");
}

// A folder of the test's own, standing for the user's runtime folder.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kelumi-single-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        place.runtimeFolder = folder.string();
        place.tempFolder = folder.string();
        place.display = ":77";
        place.userId = static_cast<unsigned>(::getuid());
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Claims in another thread, as a later start would, while this thread runs the event loop
    // that serves the running copy (or, with serve false, stays busy). A served start ends as soon
    // as it has its answer; the answer time only bounds a wait on a loaded machine.
    Start LaterStart(bool serve, std::chrono::milliseconds answerTime = 5s)
    {
        std::atomic<bool> finished = false;
        Start result = Start::First;
        std::thread later([&] {
            CSingleInstance instance("Kelumi", place, answerTime);
            result = instance.Claim([] { return true; });
            finished = true;
        });
        while (!finished) {
            if (serve)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            else
                std::this_thread::sleep_for(10ms);
        }
        later.join();
        return result;
    }

    // The running copy's answer to a later start handed over to it: it comes forward, counted in
    // broughtForward.
    std::function<bool()> CountedComingForward()
    {
        return [this] {
            ++broughtForward;
            return true;
        };
    }

    std::filesystem::path folder;
    SingleInstancePlace place;
    int broughtForward = 0;
};

TEST_F(SingleInstanceTest, TheFolderIsTheRuntimeFolderElseAPrivateOneUnderTheTemporaryFolder)
{
    EXPECT_EQ(SingleInstanceFolder("Kelumi", place), folder.string());
    place.runtimeFolder = "";
    EXPECT_EQ(SingleInstanceFolder("Kelumi", place),
              folder.string() + "/Kelumi-" + std::to_string(place.userId));
    place.runtimeFolder = (folder / "missing").string();
    EXPECT_EQ(SingleInstanceFolder("Kelumi", place),
              folder.string() + "/Kelumi-" + std::to_string(place.userId));

    // The fallback folder is made private, and the lock and socket go into it.
    CSingleInstance first("Kelumi", place);
    ASSERT_EQ(first.Claim([] { return true; }), Start::First);
    const std::filesystem::path made = folder / ("Kelumi-" + std::to_string(place.userId));
    struct stat info {};
    ASSERT_EQ(::stat(made.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(first.LockPath(), (made / "Kelumi-x:77.lock").string());
    EXPECT_TRUE(std::filesystem::exists(first.LockPath()));
    EXPECT_TRUE(std::filesystem::exists(first.SocketPath()));
}

TEST_F(SingleInstanceTest, ALaterStartIsHandedOverToTheRunningCopyWhichComesForward)
{
    {
        CSingleInstance first("Kelumi", place);
        ASSERT_EQ(first.Claim(CountedComingForward()), Start::First);
        EXPECT_EQ(LaterStart(true), Start::HandedOver);
        EXPECT_EQ(LaterStart(true), Start::HandedOver);
        EXPECT_EQ(broughtForward, 2);

        // Another display is another copy.
        SingleInstancePlace elsewhere = place;
        elsewhere.display = ":78";
        CSingleInstance other("Kelumi", elsewhere);
        EXPECT_EQ(other.Claim([] { return true; }), Start::First);
    }
    // Once the running copy has ended, the next start is the first again.
    EXPECT_FALSE(std::filesystem::exists(folder / "Kelumi-x:77.lock"))
        << "the ended copy let its lock go";
    CSingleInstance next("Kelumi", place);
    EXPECT_EQ(next.Claim([] { return true; }), Start::First);
}

TEST_F(SingleInstanceTest, ALaterStartRunsAloneWhenTheRunningCopyDoesNotAnswerOrCannotComeForward)
{
    bool canComeForward = false;
    CSingleInstance first("Kelumi", place);
    ASSERT_EQ(first.Claim([&] { return canComeForward; }), Start::First);
    EXPECT_EQ(LaterStart(false, 300ms), Start::Alone) << "the running copy's event loop is busy";
    EXPECT_EQ(LaterStart(true), Start::Alone) << "the running copy said it could not";
    canComeForward = true;
    EXPECT_EQ(LaterStart(true), Start::HandedOver)
        << "a connection left unanswered does not block the next";
}

// A client of the running copy's socket that is not a later start of the program.
int ConnectTo(const std::string& socketPath)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd >= 0 &&
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

TEST_F(SingleInstanceTest, AConnectionThatAsksNothingOrSomethingElseIsRefusedAndBlocksNoLaterStart)
{
    CSingleInstance first("Kelumi", place);
    ASSERT_EQ(first.Claim(CountedComingForward()), Start::First);
    const int silent = ConnectTo(first.SocketPath());
    const int other = ConnectTo(first.SocketPath());
    ASSERT_GE(silent, 0);
    ASSERT_GE(other, 0);
    const std::string request = "open-everything\n";
    ASSERT_EQ(::send(other, request.data(), request.size(), 0),
              static_cast<ssize_t>(request.size()));

    EXPECT_EQ(LaterStart(true), Start::HandedOver) << "the connections before it hold nothing up";
    std::string answer(16, '\0');
    for (int i = 0; i < 100 && answer.find('\n') == std::string::npos; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const ssize_t count = ::recv(other, answer.data(), answer.size(), MSG_DONTWAIT);
        if (count > 0)
            answer.resize(static_cast<std::size_t>(count));
    }
    EXPECT_EQ(answer, "not-done\n");
    EXPECT_EQ(broughtForward, 1) << "only the program's own request brings the window forward";
    ::close(silent);
    ::close(other);
}

TEST_F(SingleInstanceTest, ALockLeftByACopyThatCrashedIsTakenOver)
{
    const std::string lockPath = (folder / "Kelumi-x:77.lock").string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The crashed copy: takes the lock and ends without letting it go.
        QLockFile lock(QString::fromStdString(lockPath));
        ::_exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(std::filesystem::exists(lockPath)) << "the crashed copy's lock is still there";
    std::ofstream(folder / "Kelumi-x:77.socket") << "left behind";

    CSingleInstance first("Kelumi", place);
    ASSERT_EQ(first.Claim([] { return true; }), Start::First);
    EXPECT_EQ(LaterStart(true), Start::HandedOver) << "the socket left behind was replaced";
}

TEST_F(SingleInstanceTest, AFallbackFolderOthersMayEnterIsNotUsed)
{
    place.runtimeFolder = "";
    const std::filesystem::path shared = folder / ("Kelumi-" + std::to_string(place.userId));
    std::filesystem::create_directory(shared);
    ::chmod(shared.c_str(), 0777);
    CSingleInstance instance("Kelumi", place);
    EXPECT_EQ(instance.Claim([] { return true; }), Start::Alone);
    EXPECT_FALSE(std::filesystem::exists(instance.LockPath()));
}

}  // namespace
