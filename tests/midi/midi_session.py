"""MIDI keyboards played into the running program, heard in its recording.

Run by run-midi.sh with DISPLAY set to a fresh X server with a window manager and
JACK_DEFAULT_SERVER naming a running JACK server of the test's own. Arguments: the build folder,
the source folder and an output folder, as for tests/e2e/child_session.py, whose helpers this
session uses. One keyboard is there before the program starts and a second is plugged in while
it runs; notes from several octaves must be heard as their notes of the octave, releases,
controllers and silent note-ons must play nothing, and unplugging a keyboard must leave the
program running and the other keyboard playing.
"""
import json
import os
import select
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import child_session as cs  # noqa: E402  (reads the same three arguments)
from waiting import RecordingClock, wait_until  # noqa: E402

SENDER = os.path.join(cs.BUILD, "tests", "kelumi_midi_sender")
NOTE_GAP = 1.4          # seconds of the recording between two notes: each is heard on its own
                        # over the sea
HOLD = 0.3              # seconds of the recording a key is held down
RECORDING_BYTES_PER_SECOND = 44100 * 2 * 2
# The program looks for sources every second; a loaded machine may take many times that.
CONNECT_TIMEOUT = 30.0


def jack_ports():
    """{port: [ports it is connected to]} of the test's JACK server."""
    listing = subprocess.run(["jack_lsp", "--server", os.environ["JACK_DEFAULT_SERVER"], "-c"],
                             capture_output=True, text=True).stdout.splitlines()
    ports = {}
    for line in listing:
        if line.startswith((" ", "\t")):
            if ports:
                ports[list(ports)[-1]].append(line.strip())
        elif line.strip():
            ports[line.strip()] = []
    return ports


def program_inputs():
    """The program's MIDI inputs on the JACK server: one of its own for each source it took."""
    return [port for port in jack_ports() if port.endswith(":in")]


class Keyboard:
    """A JACK MIDI source of its own, run by the test's sender."""

    def __init__(self, name):
        self.name = name
        self.process = subprocess.Popen([SENDER, name], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=open(os.path.join(cs.OUT, name + ".log"), "w"), text=True)
        cs.check(self.answer(10.0) == "ready", "keyboard %s has its JACK port" % name)

    def port(self):
        return self.name + ":keys"

    def taken(self):
        """Whether the program has connected an input of its own to this keyboard."""
        return any(port in program_inputs() for port in jack_ports().get(self.port(), []))

    def answer(self, timeout=5.0):
        ready, _, _ = select.select([self.process.stdout], [], [], timeout)
        return self.process.stdout.readline().strip() if ready else ""

    def send(self, *message):
        self.process.stdin.write(" ".join("%02x" % byte for byte in message) + "\n")
        self.process.stdin.flush()
        self.answer()

    def play(self, key, heard):
        self.send(0x90, key, 100)
        heard.hold(HOLD)
        self.send(0x80, key, 64)

    def unplug(self):
        self.process.stdin.write("quit\n")
        self.process.stdin.flush()
        self.process.wait(10)


def main():
    conf = os.path.join(cs.OUT, "alsoft-midi.conf")
    recording_path = os.path.join(cs.OUT, "sound.wav")
    with open(conf, "w") as f:
        f.write("[general]\ndrivers = wave\nfrequency = 44100\nchannels = stereo\n"
                "sample-type = int16\n[wave]\nfile = %s\n" % recording_path)
    env = dict(os.environ, ALSOFT_CONF=conf, ALSOFT_DRIVERS="wave", HOME=cs.OUT)
    heard = RecordingClock.of_file(recording_path, RECORDING_BYTES_PER_SECOND)
    first = Keyboard("first-keyboard")
    program = subprocess.Popen([os.path.join(cs.BUILD, "kelumi")], cwd=cs.BUILD, env=env,
                               stdout=open(os.path.join(cs.OUT, "kelumi.log"), "w"),
                               stderr=subprocess.STDOUT)
    opened = time.monotonic()
    marks, played = {}, []

    def mark(name):
        marks[name] = time.monotonic() - opened

    def play(keyboard, key):
        mark("note-%d" % len(played))
        played.append((keyboard.name, key))
        keyboard.play(key, heard)
        heard.hold(NOTE_GAP - HOLD)

    plugged = [first]
    try:
        if cs.check(wait_until(lambda: cs.main_window() is not None, 60) is not None,
                    "the main window opens"):
            session(program, plugged, mark, play, heard)
    finally:
        for keyboard in plugged:
            keyboard.unplug()
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
    with open(os.path.join(cs.OUT, "marks.json"), "w") as f:
        json.dump({"marks": marks, "played": played}, f)
    if not os.path.exists(recording_path):
        cs.check(False, "the sound device wrote a recording")
    else:
        listen(cs.Recording(recording_path), marks, played)
    cs.log("%d checks failed" % len(cs.failures))
    return 1 if cs.failures else 0


def session(program, plugged, mark, play, heard):
    """The keyboards played into the running program: plugged holds the keyboards plugged in,
    the first one to begin with, for whoever unplugs them at the end."""
    first = plugged[0]
    splash = cs.artwork(cs.IDS["IDB_SPLASH"])
    screen = cs.screen_when("01-start", lambda screen: len(cs.find(screen, splash)) == 1)
    cs.check(len(cs.find(screen, splash)) == 1, "the title picture shows at start-up")
    cs.check(wait_until(first.taken, CONNECT_TIMEOUT) is not None,
             "the program takes the keyboard that was there before it started")
    # With the title picture up: a release, a silent note-on and a controller close nothing;
    # the first real note-on only closes the picture. One keyboard's messages arrive in the
    # order they were sent, so the note-on comes after the others.
    first.send(0x80, 60, 64)
    first.send(0x90, 60, 0)
    first.send(0xB0, 7, 100)
    heard.hold(0.5)
    mark("splash-note")
    first.play(60, heard)
    blank_keyboard = cs.artwork(cs.KEYBOARDS[0])
    screen = cs.screen_when("02-splash-closed", lambda screen: not cs.find(screen, splash)
                            and len(cs.find(screen, blank_keyboard)) == 1)
    cs.check(not cs.find(screen, splash), "the first note-on closes the title picture")
    heard.hold(1.0)
    for key in (36, 76, 55, 94, 105):      # C2, E5, G3, A#6, A7
        play(first, key)
    # Nothing a keyboard sends besides note-ons plays, wherever the keys are.
    mark("no-notes")
    first.send(0x90, 76, 0)
    first.send(0x80, 76, 0)
    first.send(0xB1, 64, 127)
    first.send(0xE0, 0, 80)
    heard.hold(NOTE_GAP)
    second = Keyboard("second-keyboard")
    plugged.append(second)
    cs.check(wait_until(second.taken, CONNECT_TIMEOUT) is not None,
             "the program takes a keyboard plugged in while it runs")
    for key in (62, 35, 49):                # D4, B1, C#3
        play(second, key)
    play(first, 81)                         # A5: the first keyboard still plays
    plugged.remove(second)
    second.unplug()
    cs.check(wait_until(lambda: len(program_inputs()) == 1, CONNECT_TIMEOUT) is not None,
             "the program lets the unplugged keyboard's input go")
    cs.check(program.poll() is None, "unplugging a keyboard leaves the program running")
    play(first, 67)                         # G4, after the unplugging
    heard.hold(1.0)


def listen(recording, marks, played):
    last = "note-%d" % (len(played) - 1)
    if last not in marks:
        cs.check(False, "the session played every note")
        return
    # Matched in order by pitch, as the child's session does: the recording starts a little
    # after the program, and a busy machine holds its writer back for a while.
    onsets = recording.onsets(marks["note-0"] - 1.0, marks[last] + 20.0)
    sung = [(t, recording.steady_pitch(t)) for t in onsets]
    position, offset = 0, 0.0
    for index, (keyboard, key) in enumerate(played):
        note = key % 12
        while position < len(sung) and abs(cs.cents(sung[position][1], cs.FREQUENCIES[note])) >= 40:
            position += 1
        if not cs.check(position < len(sung), "key %d from the %s sounds %s"
                        % (key, keyboard.replace("-", " "), cs.NOTE_NAMES[note])):
            break
        t, f = sung[position]
        offset = t - marks["note-%d" % index]
        cs.log("     key %d: %.1f Hz (%+.0f cents) at %.2f s" % (key, f, cs.cents(f, cs.FREQUENCIES[note]), t))
        position += 1
    cs.log("recording offset %.2f s" % offset)
    start = marks["splash-note"] + offset
    cs.check(not any(recording.note_starts(start + 0.05 * k, cs.FREQUENCIES[0]) for k in range(-2, 16)),
             "the note-on that closed the title picture played no note")
    quiet = marks["no-notes"] + offset
    cs.check(not any(recording.note_starts(quiet + 0.05 * k, cs.FREQUENCIES[4]) for k in range(0, 14)),
             "a silent note-on, a release, a controller and a pitch bend play nothing")


if __name__ == "__main__":
    sys.exit(main())
