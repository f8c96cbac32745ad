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


class WaveFileClock(RecordingClock):
    """The clock of a WAV file written as it goes whose format the session leaves to the sound
    library: the rate is read from the file's header once the device has written it."""

    HEADER_BYTES = 44

    def __init__(self, path):
        self.path = path
        super().__init__(self._recorded, None)

    def _recorded(self):
        try:
            return max(0, os.path.getsize(self.path) - self.HEADER_BYTES)
        except OSError:
            return 0

    def _byte_rate(self):
        try:
            with open(self.path, "rb") as f:
                header = f.read(self.HEADER_BYTES)
        except OSError:
            return 0
        return int.from_bytes(header[28:32], "little") if len(header) == self.HEADER_BYTES else 0

    def now(self):
        if not self.bytes_per_second:
            self.bytes_per_second = self._byte_rate()
        return self.recorded_bytes() / self.bytes_per_second if self.bytes_per_second else 0.0
