"""The program playing through a real PulseAudio server that crashes and comes back.

Run by run-server-loss.sh with DISPLAY set to a fresh X server that has a window manager.
Arguments: the build folder, the source folder and an output folder, as for child_session.py,
whose helpers (keys, screenshots, artwork, the recording's pitch analysis, check and log) this
session uses; it writes its log into the same output folder.

The server runs in a private runtime folder with a null sink and no sound card and no session
bus; its sink's monitor is recorded with parecord. The program plays notes, the server is killed
as a crash would, the program is used while it is away, then the server is started again on the
same socket and the program must be heard again by itself (the ambient loop) and after a key.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import wave

import numpy as np

import child_session as cs
from waiting import RecordingClock, wait_until

SINK = "kelumi_null"
RATE = 44100
# Samples of a key mash allowed at full scale before the output limiter has caught up.
STRAY_CLIPPED_SAMPLES = 8
# Every key of the mash follows the one before this soon (xdotool's own pace), so that many notes
# sound together.
MASH_DELAY_MS = "12"
# How long the server stays away after its crash: the outage the program lives through.
AWAY_SECONDS = 3.0


class PulseServer:
    """A user-mode PulseAudio server of our own: private runtime and home folders, a null sink,
    clients never start a server themselves, and no session bus is looked for."""

    def __init__(self, out):
        self.out = out
        self.runtime = tempfile.mkdtemp(prefix="kelumi-pulse-run-")
        self.home = tempfile.mkdtemp(prefix="kelumi-pulse-home-")
        os.chmod(self.runtime, 0o700)
        client_conf = os.path.join(self.home, "client.conf")
        with open(client_conf, "w") as f:
            f.write("autospawn = no\n")
        self.socket = os.path.join(self.runtime, "pulse", "native")
        # Shared by the server and its clients; DISPLAY is left out of the server's, so that it
        # neither reads nor publishes anything on the X server.
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime, HOME=self.home,
                        PULSE_CLIENTCONFIG=client_conf, PULSE_SERVER="unix:" + self.socket,
                        DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(self.runtime, "no-bus"))
        self.process = None
        self.starts = 0

    def start(self, recording_path):
        """Starts the server and the recording of its sink. Returns the moment the socket answered
        (None if it never did) and the recording."""
        self.starts += 1
        env = dict(self.env)
        env.pop("DISPLAY", None)
        # As root, pulseaudio runs in user mode with a warning; --system is what it asks for, but
        # a system server is not what a desktop user has.
        self.process = subprocess.Popen(
            ["pulseaudio", "--daemonize=no", "-n", "--use-pid-file=no", "--exit-idle-time=-1",
             "--disallow-exit", "--log-target=stderr",
             "--load=module-null-sink sink_name=%s rate=%d channels=2" % (SINK, RATE),
             "--load=module-native-protocol-unix"],
            env=env, stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.out, "pulseaudio-%d.log" % self.starts), "w"))
        deadline = time.monotonic() + 15
        while not self.answers():
            if self.process.poll() is not None or time.monotonic() > deadline:
                return None, None
            time.sleep(0.01)
        answered = time.monotonic()
        # An idle null sink mixes two seconds ahead, which would hold back the first sound of a
        # returning client by as much; restarted under the recording's short latency it mixes in
        # small steps from the start.
        self.pactl("suspend-sink", SINK, "1")
        recording = MonitorRecording(self, recording_path)
        self.pactl("suspend-sink", SINK, "0")
        return answered, recording

    def pactl(self, *arguments):
        subprocess.run(["pactl"] + list(arguments), env=self.env, capture_output=True)

    def answers(self):
        return subprocess.run(["pactl", "info"], env=self.env, capture_output=True).returncode == 0

    def crash(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait()

    def playback_streams(self):
        result = subprocess.run(["pactl", "list", "short", "sink-inputs"], env=self.env,
                                capture_output=True, text=True)
        return [line for line in result.stdout.splitlines() if line.strip()]

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
        shutil.rmtree(self.runtime, ignore_errors=True)
        shutil.rmtree(self.home, ignore_errors=True)


class MonitorRecording:
    """parecord of the null sink's monitor, read as it comes so that every sample is placed on
    this session's clock: the sink keeps the server's time, so the recording's start is the
    earliest arrival of any chunk less the samples before it. Written to a WAV file at stop."""

    def __init__(self, server, path):
        self.path = path
        self.process = subprocess.Popen(
            ["parecord", "--raw", "--device=%s.monitor" % SINK, "--rate=%d" % RATE,
             "--channels=2", "--format=s16le", "--latency-msec=20"],
            env=server.env, stdout=subprocess.PIPE, stderr=open(path + ".log", "w"))
        self.data = bytearray()
        self.start = None
        self.clock = RecordingClock(lambda: len(self.data), 4 * RATE)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        while True:
            chunk = self.process.stdout.read1(1 << 16)
            if not chunk:
                return
            arrived = time.monotonic()
            self.data += chunk
            start = arrived - len(self.data) / 4 / RATE
            self.start = start if self.start is None else min(self.start, start)

    def at(self, moment):
        """Seconds into the recording of a moment of this session's clock."""
        return moment - self.start

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGINT)
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
        self.reader.join(5)
        with wave.open(self.path, "wb") as f:
            f.setnchannels(2)
            f.setsampwidth(2)
            f.setframerate(RATE)
            f.writeframes(bytes(self.data[:len(self.data) // 4 * 4]))
        return self.start is not None


def top_level_windows():
    """The names of the client windows the window manager holds."""
    listing = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST"], capture_output=True,
                             text=True).stdout
    names = []
    for window in listing.split("#")[-1].replace(",", " ").split():
        name = subprocess.run(["xprop", "-id", window, "_NET_WM_NAME"], capture_output=True,
                              text=True).stdout
        names.append(name.split("=", 1)[-1].strip().strip('"') if "=" in name else "?")
    return names


def first_sound(recording, after=0.0, threshold=0.003, hop=0.01):
    """The first moment (seconds into the recording) from which the mix is clearly not silent."""
    energy, origin, step = recording.envelope(after, len(recording.values) / recording.rate, hop)
    loud = np.nonzero(energy > threshold)[0]
    return origin + loud[0] * step if len(loud) else None


def heard_notes(recording, notes, start, end):
    """Matches the notes, in order, to the onsets of the recording between start and end by their
    pitch; returns (note, onset, pitch) for each note heard."""
    sung = [(t, recording.steady_pitch(t)) for t in recording.onsets(start, end)]
    heard, position = [], 0
    for note in notes:
        while position < len(sung) and abs(cs.cents(sung[position][1], cs.FREQUENCIES[note])) >= 40:
            position += 1
        if position == len(sung):
            break
        heard.append((note, sung[position][0], sung[position][1]))
        position += 1
    return heard


def keyboard_shows(note):
    """Whether the keyboard at the bottom comes to show the note's key marked: the program took
    the key."""
    marked = cs.artwork(cs.KEYBOARDS[note + 1])
    return bool(cs.find(cs.screen_when("note-%d" % note, lambda screen: bool(cs.find(screen, marked))), marked))


def main():
    out = cs.OUT
    server = PulseServer(out)
    program = None
    recorders = []
    try:
        before_path = os.path.join(out, "before.wav")
        started, before_rec = server.start(before_path)
        if not cs.check(started is not None, "the PulseAudio server starts with a null sink"):
            return 1
        recorders.append(before_rec)
        env = dict(server.env, ALSOFT_DRIVERS="pulse")
        program = subprocess.Popen([os.path.join(cs.BUILD, "kelumi")], cwd=cs.BUILD, env=env,
                                   stdout=open(os.path.join(out, "kelumi.log"), "w"),
                                   stderr=subprocess.STDOUT)
        splash = cs.artwork(cs.IDS["IDB_SPLASH"])
        cs.screen_when("01-start", lambda screen: len(cs.find(screen, splash)) == 1, 60)
        cs.key("F1")  # closes the title picture
        cs.screen_when("02-splash-closed", lambda screen: not cs.find(screen, splash))
        # The sink's monitor records only while something plays: the ambient loop, started as the
        # title picture closes, is recorded for a while first, so that the first note rises
        # above it where the recording can tell its onset.
        before_rec.clock.hold(1.0)

        # Notes through the server, then a mash of every key at once.
        notes = [0, 4, 7]
        pressed = time.monotonic()
        for note in notes:
            cs.key("F%d" % (note + 1))
            before_rec.clock.hold(1.2)
        mash_start = time.monotonic()
        subprocess.run(["xdotool", "key", "--delay", MASH_DELAY_MS]
                       + ["F%d" % (n + 1) for n in range(12)] * 2, check=True)
        before_rec.clock.hold(2.0)
        mash_end = time.monotonic()
        before_rec.stop()

        # The server crashes; the program is used while it is away.
        server.crash()
        crashed = time.monotonic()
        cs.key("F3")
        cs.check(keyboard_shows(2), "a key pressed while the server is away is still taken (D marked)")
        cs.check(program.poll() is None, "the program keeps running while the server is away")
        windows = top_level_windows()
        cs.check(windows == ["Zanfora"], "no message box while the server is away (windows: %s)" % windows)
        time.sleep(max(0.0, AWAY_SECONDS - (time.monotonic() - crashed)))

        # It comes back on the same socket.
        after_path = os.path.join(out, "after.wav")
        returned, after_rec = server.start(after_path)
        if not cs.check(returned is not None, "the server starts again on the same socket"):
            return 1
        recorders.append(after_rec)
        reconnected = None
        while time.monotonic() - returned < 5.0:
            streams = server.playback_streams()
            if streams:
                reconnected = time.monotonic() - returned
                break
            time.sleep(0.02)
        # The ambient loop is listened for before any key: three seconds of the return recorded.
        wait_until(lambda: after_rec.start is not None)
        after_rec.clock.reach(after_rec.at(returned) + 3.0)
        key_at = time.monotonic()
        cs.key("F5")
        cs.check(keyboard_shows(4), "the first key after the return is taken (E marked)")
        after_rec.clock.reach(after_rec.at(key_at) + 1.5)
        cs.check(program.poll() is None, "the program is still running after the return")
        windows = top_level_windows()
        cs.check(windows == ["Zanfora"], "no message box after the return (windows: %s)" % windows)
        after_rec.stop()
    finally:
        for recorder in recorders:
            recorder.stop()
        if program is not None:
            program.terminate()
            try:
                program.wait(10)
            except subprocess.TimeoutExpired:
                program.kill()
        server.stop()

    if not cs.check(before_rec.start is not None and after_rec.start is not None,
                    "the null sink's monitor was recorded before and after the crash"):
        return 1
    before = cs.Recording(before_path)
    heard = heard_notes(before, notes, before_rec.at(pressed) - 0.2, before_rec.at(mash_start))
    for note, onset, f in heard:
        cs.log("     %s: %.1f Hz (%+.0f cents), %.2f s after the first key" % (
            cs.NOTE_NAMES[note], f, cs.cents(f, cs.FREQUENCIES[note]), onset - before_rec.at(pressed)))
    cs.check([n for n, _, _ in heard] == notes,
             "F1, F5 and F8 are heard through the server at the pitches of C, E and G")
    a, b = int(before_rec.at(mash_start) * RATE), int(before_rec.at(mash_end) * RATE)
    mash = np.abs(before.values[a:b])
    peak = float(mash.max()) if len(mash) else 0.0
    clipped = int((mash >= 32767 / 32768.0).sum())
    cs.log("     key mash: peak %.3f of full scale, rms %.3f, %d samples at full scale" % (
        peak, float(np.sqrt((mash ** 2).mean())) if len(mash) else 0.0, clipped))
    # OpenAL Soft's output limiter follows the level, so the very first samples of a burst of
    # keys can touch full scale before it acts; without the limiter a mash clips hundreds.
    cs.check(peak > 0.05 and clipped <= STRAY_CLIPPED_SAMPLES,
             "a mash of every key is heard and held below full scale (but for a stray sample)")

    after = cs.Recording(after_path)
    first = first_sound(after)
    if reconnected is not None:
        cs.log("     the program's stream was back %.2f s after the server" % reconnected)
    if cs.check(first is not None and first < after_rec.at(key_at),
                "the ambient loop is heard again after the return, before any key"):
        back = first - after_rec.at(returned)
        cs.log("     first sound %.2f s after the server's return (the recording began %.2f s after it)"
               % (back, -after_rec.at(returned)))
        # On a busy machine the recorder itself may start late; sound from its very first moment
        # was back before it, and the server's own view of the stream then tells when.
        if first < 0.05 and reconnected is not None:
            back = min(back, reconnected)
        cs.check(back < 2.0, "sound is back within 2 s of the server's return")
    heard = heard_notes(after, [4], after_rec.at(key_at) - 0.1, after_rec.at(key_at) + 1.5)
    cs.check(bool(heard), "the first key after the return (F5) is heard at the pitch of E")
    if heard:
        cs.log("     E after the return: %.1f Hz, %.2f s after its key" % (
            heard[0][2], heard[0][1] - after_rec.at(key_at)))
    cs.log("%d checks failed" % len(cs.failures))
    return 1 if cs.failures else 0


if __name__ == "__main__":
    sys.exit(main())
