#include "platform/core/Processes.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

bool IsProcessRunning(long processId)
{
    if (processId <= 0)
        return false;
    // Signal 0 asks only whether the process exists; EPERM means it does, under another user.
    return ::kill(static_cast<pid_t>(processId), 0) == 0 || errno != ESRCH;
}

long CurrentProcessId() { return static_cast<long>(::getpid()); }
