"""Waiting for what a session expects to see or hear, instead of sleeping for a guess of how long
it takes: a machine that is slow or busy then only makes the session longer, never wrong."""
import os
import time

# Generous: a wait that succeeds takes only as long as the program does; this is how long a
# session goes on hoping before the check that follows says what was missing.
TIMEOUT = 30.0


def wait_until(condition, timeout=TIMEOUT, poll=0.05):
    """Asks condition again and again until it answers anything but None or False, and returns
    that answer; None when timeout seconds pass first."""
    deadline = time.monotonic() + timeout
    while True:
        answer = condition()
        if answer is not None and answer is not False:
            return answer
        if time.monotonic() > deadline:
            return None
        time.sleep(poll)


class RecordingClock:
    """How far the sound device's recording has got, in seconds of sound. The device writes the
    mix as it plays it, so a wait measured on the recording leaves each sound the time it needs
    to be heard whatever the processor lets the writer do."""

    def __init__(self, path, rate=44100, frame_bytes=4):
        self.path = path
        self.bytes_per_second = rate * frame_bytes

    def now(self):
        try:
            return os.path.getsize(self.path) / self.bytes_per_second
        except OSError:
            return 0.0

    def reach(self, seconds):
        """Waits until the recording holds this many seconds; False when it stops growing."""
        return bool(wait_until(lambda: self.now() >= seconds, max(0.0, seconds - self.now()) + TIMEOUT))

    def hold(self, seconds):
        """Waits until the recording has grown by this many seconds from now."""
        return self.reach(self.now() + seconds)
