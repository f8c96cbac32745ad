#pragma once
// Whether a process of this machine still runs, so that files another copy of the program left
// behind when it was killed can be told from the files of a copy that is working with them now.

// True while the process runs (or cannot be asked about, which is then assumed).
bool IsProcessRunning(long processId);

// This process's own id.
long CurrentProcessId();
