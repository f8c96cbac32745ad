#pragma once
// One running copy of a program per user and display.
//
// The first copy to start holds a lock file and listens on a local socket beside it, both in the
// user's runtime folder under a name made of the program's name and the display. A later start
// on the same display connects to that socket and asks the running copy to bring its window
// forward; when the running copy answers, the later start ends without opening anything. A lock
// left by a copy that crashed is taken over (the lock file names its holder's process, which is
// gone). When the running copy does not answer in time, or the lock cannot be made at all, the
// later start runs on its own, so a start never ends up doing nothing.
//
// Copies on different displays (and different users) never meet: their names or folders differ.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

// What decides where a program's lock and socket live.
struct SingleInstancePlace {
    std::string runtimeFolder;   // XDG_RUNTIME_DIR, or empty
    std::string tempFolder;      // the temporary folder, used when there is no runtime folder
    std::string display;         // DISPLAY, or empty
    std::string waylandDisplay;  // WAYLAND_DISPLAY, or empty
    unsigned userId = 0;
};

// The place of this process: its environment and its user.
SingleInstancePlace CurrentSingleInstancePlace();

// The folder holding the lock and the socket: the runtime folder when there is one, else a
// folder of this user's own under the temporary folder.
std::string SingleInstanceFolder(const std::string& program, const SingleInstancePlace& place);

// The name shared by the lock file and the socket (without folder or extension): the program's
// name and each display that is set, with every character that cannot stand in a file name
// replaced.
std::string SingleInstanceName(const std::string& program, const SingleInstancePlace& place);

class CSingleInstance {
public:
    enum class Start {
        First,       // this copy holds the lock and answers later starts
        HandedOver,  // a running copy brought its window forward: this start should end
        Alone,       // no running copy answered, or no lock could be made: run without one
    };

    CSingleInstance(const std::string& program, const SingleInstancePlace& place,
                    std::chrono::milliseconds answerTime = std::chrono::seconds(2));
    ~CSingleInstance();  // a first copy lets its lock and socket go
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // Becomes the running copy, or asks the running one to come forward. A first copy calls
    // bringForward from its event loop for every later start; it returns whether there was a
    // window to bring forward or one is on its way (false lets the later start run on its own).
    Start Claim(std::function<bool()> bringForward);

    std::string LockPath() const;
    std::string SocketPath() const;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
