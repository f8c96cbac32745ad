"""Waiting for what a session expects to see or hear, instead of sleeping for a guess of how long
it takes: a machine that is slow or busy then only makes the session longer, never wrong."""
import os
import time

# Generous: a wait that succeeds takes only as long as the program does; this is how long a
# session goes on hoping before the check that follows says what was missing.
TIMEOUT = 30.0


def wait_until(condition, timeout=TIMEOUT, poll=0.05):
    """Asks condition again and again until it answers something true, and returns that answer;
    None when timeout seconds pass first."""
    deadline = time.monotonic() + timeout
    while True:
        answer = condition()
        if answer:
            return answer
        if time.monotonic() > deadline:
            return None
        time.sleep(poll)


class RecordingClock:
    """How far a recording has got, in seconds of sound, from a count of the bytes recorded so
    far. The sound is recorded as it is played, so a wait measured on the recording leaves each
    sound the time it needs to be heard, whatever share of the processor the machine gives."""

    def __init__(self, recorded_bytes, bytes_per_second):
        self.recorded_bytes = recorded_bytes
        self.bytes_per_second = bytes_per_second

    @classmethod
    def of_file(cls, path, bytes_per_second):
        """The clock of a recording written to a file as it goes."""
        def size():
            try:
                return os.path.getsize(path)
            except OSError:
                return 0

        return cls(size, bytes_per_second)

    def now(self):
        return self.recorded_bytes() / self.bytes_per_second

    def reach(self, seconds):
        """Waits until the recording holds this many seconds; False when it stops growing first."""
        return bool(wait_until(lambda: self.now() >= seconds, max(0.0, seconds - self.now()) + TIMEOUT))

    def hold(self, seconds):
        """Waits until the recording has grown by this many seconds from now."""
        return self.reach(self.now() + seconds)
