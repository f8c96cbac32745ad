"""The installed Kelumi as a parent's machine runs it, driven through the X server and checked by
eye and ear.

Run by run-installed.sh with DISPLAY set to a fresh X server that has a window manager.
Arguments: the installed prefix (read-only), the source folder and an output folder for
screenshots, recordings and logs. The program is started as its desktop entry says, from /, by a
user with a fresh home folder; its sound is recorded by OpenAL Soft's wave-file device, as in the
child's session, whose helpers this reuses.
"""
import os
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile
import time

import numpy as np

# The source tree is only read.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
# The child's session reads the same three arguments: its log and checks write into OUT.
import child_session as child  # noqa: E402
from child_session import FREQUENCIES, NOTE_NAMES, Recording, check, cents, key, log, menu  # noqa: E402
from waiting import WaveFileClock, wait_until  # noqa: E402

PREFIX, SOURCE, OUT = sys.argv[1], sys.argv[2], sys.argv[3]
APP_ID = "org.kelumi.Kelumi"
MAIN_WINDOW = "Zanfora"
# A title that sorts before every tune the program ships, so it is the first item of Tunes > Play.
TITLE = "A Little Tune"
# The notes recorded, as F keys less one: C, G, D, A and E, a tune none of the shipped ones plays,
# so that hearing it in its order and time means the saved tune is the one playing.
RECORDED = [0, 7, 2, 9, 4]


# ---------------------------------------------------------------- the installed program

def desktop_field(name):
    """A field of the installed desktop entry, or None."""
    entry = os.path.join(PREFIX, "share", "applications", APP_ID + ".desktop")
    return next((line.split("=", 1)[1] for line in open(entry).read().splitlines()
                 if line.startswith(name + "=")), None)


def desktop_command():
    """The command of the installed desktop entry's Exec line, without its field codes."""
    return [word for word in shlex.split(desktop_field("Exec"))
            if not (len(word) == 2 and word.startswith("%"))]


def shipped_sound_settings(path):
    """The settings of an alsoft.conf as the sound library logs them found: 'key' = 'value', the
    key after its section's name and a slash outside [general]."""
    settings, section = [], "general"
    for line in open(path).read().splitlines():
        line = line.split("#", 1)[0].strip()
        if line.startswith("[") and line.endswith("]"):
            section = line[1:-1]
        elif "=" in line:
            name, value = (part.strip() for part in line.split("=", 1))
            name = name if section == "general" else section + "/" + name
            settings.append("'%s' = '%s'" % (name, value))
    return settings


def tree_listing(folder):
    """Every path under the folder with its size and modification time."""
    listing = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            info = os.lstat(path)
            listing[os.path.relpath(path, folder)] = (info.st_size, info.st_mtime_ns)
    return listing


class User:
    """A user who has never run the program: a fresh home and runtime folder, and the desktop's
    search path with the installed prefix first."""

    def __init__(self):
        self.home = tempfile.mkdtemp(prefix="kelumi-home-")
        self.runtime = tempfile.mkdtemp(prefix="kelumi-runtime-")
        os.chmod(self.runtime, 0o700)
        env = {name: value for name, value in os.environ.items()
               if not name.startswith(("XDG_", "QT_", "ALSOFT_"))}
        env.update(HOME=self.home, XDG_RUNTIME_DIR=self.runtime,
                   PATH=os.path.join(PREFIX, "bin") + os.pathsep + os.environ.get("PATH", ""))
        self.env = env

    def tunes_folder(self):
        return os.path.join(self.home, ".local", "share", "kelumi", "Tunes")

    def remove(self):
        shutil.rmtree(self.home, ignore_errors=True)
        shutil.rmtree(self.runtime, ignore_errors=True)


class Program:
    """One start of the installed program as its desktop entry starts it, its sound recorded
    into OUT/<name>.wav (a test configuration the sound library reads after the shipped one)."""

    def __init__(self, user, name):
        self.recording = os.path.join(OUT, name + ".wav")
        conf = os.path.join(OUT, name + "-alsoft.conf")
        with open(conf, "w") as f:
            f.write("[general]\ndrivers = wave\nsample-type = int16\n[wave]\nfile = %s\n" % self.recording)
        env = dict(user.env, ALSOFT_CONF=conf, ALSOFT_DRIVERS="wave", ALSOFT_LOGLEVEL="3")
        command = desktop_command()
        found = shutil.which(command[0], path=env["PATH"])
        check(found == os.path.join(PREFIX, "bin", command[0]),
              "the desktop entry's %s is the installed one (%s)" % (command[0], found))
        self.log_path = os.path.join(OUT, name + ".log")
        self.process = subprocess.Popen(command, cwd="/", env=env,
                                        stdout=open(self.log_path, "w"), stderr=subprocess.STDOUT)
        self.opened = time.monotonic()
        self.marks = {}
        self.heard = WaveFileClock(self.recording)

    def mark(self, name):
        self.marks[name] = time.monotonic() - self.opened

    def wait_for_window(self):
        return wait_until(self.visible_windows, 60) is not None

    def wait_for_boxes(self, count):
        """Waits until the program shows count message boxes or dialogs; whether it did."""
        return wait_until(lambda: len(self.message_boxes()) == count) is not None

    def visible_windows(self):
        """(id, name, window types) of every visible top-level window of the program."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                               capture_output=True, text=True).stdout.split()
        windows = []
        for window in found:
            props = subprocess.run(["xprop", "-id", window, "WM_NAME", "_NET_WM_WINDOW_TYPE"],
                                   capture_output=True, text=True).stdout
            name = props.split("WM_NAME", 1)[1].split("=", 1)[1].split("\n")[0].strip().strip('"') \
                if "WM_NAME(" in props else ""
            windows.append((window, name, props.split("_NET_WM_WINDOW_TYPE", 1)[-1]))
        return windows

    def window_class(self):
        """The class part of the main window's WM_CLASS."""
        window = next((w for w, name, _ in self.visible_windows() if name == MAIN_WINDOW), None)
        if window is None:
            return None
        props = subprocess.run(["xprop", "-id", window, "WM_CLASS"], capture_output=True,
                               text=True).stdout
        return props.split("=", 1)[1].split(",")[-1].strip().strip('"') if "=" in props else None

    def message_boxes(self):
        """The program's top-level windows besides its main window and the title picture (an
        unnamed utility window over it): the message boxes and dialogs it shows."""
        return [(w, name) for w, name, types in self.visible_windows()
                if name != MAIN_WINDOW and not (name == "" and "_NET_WM_WINDOW_TYPE_UTILITY" in types)]

    def check_no_message_box(self, moment):
        boxes = self.message_boxes()
        check(not boxes, "no message box %s%s" % (moment, (": %s" % boxes) if boxes else ""))
        if boxes:
            child.screenshot("box-" + moment.replace(" ", "-"))

    def exit_from_menu(self):
        """File > Exit, as a child ends it; the exit status of the window closed."""
        menu("f", (2, "Return"))
        try:
            return self.process.wait(15)
        except subprocess.TimeoutExpired:
            return None

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()

    def log_text(self):
        return open(self.log_path, errors="replace").read()


# ---------------------------------------------------------------- the sessions

def title_picture_shows(name):
    """Waits for the title picture the program starts with; whether it came."""
    splash = child.artwork(child.IDS["IDB_SPLASH"])
    screen = child.screen_when(name, lambda screen: len(child.find(screen, splash)) == 1)
    return len(child.find(screen, splash)) == 1


def close_title_picture(name):
    """F1 closes the title picture; waits until the scene with the blank keyboard shows."""
    splash = child.artwork(child.IDS["IDB_SPLASH"])
    blank_keyboard = child.artwork(child.KEYBOARDS[0])
    key("F1")
    screen = child.screen_when(name, lambda screen: not child.find(screen, splash)
                               and len(child.find(screen, blank_keyboard)) == 1)
    check(not child.find(screen, splash), "the first key closes the title picture")


def first_start(user, before):
    """The first start: no message box at start-up, when the title picture closes or when the
    scene changes; the seascape's waves heard; a tune recorded and saved through the menus into
    the user's folder and nothing into the prefix; File > Exit. Whether it got that far."""
    program = Program(user, "first")
    try:
        if not check(program.wait_for_window(), "the installed program opens its window"):
            return False
        check(title_picture_shows("first-start"), "the title picture shows at start-up")
        program.check_no_message_box("at start-up")
        check(program.window_class() == desktop_field("StartupWMClass"),
              "the main window's class %r is the one the desktop entry names, so that a desktop "
              "shows the window under the entry's icon" % program.window_class())
        close_title_picture("first-splash-closed")
        program.check_no_message_box("after the title picture closes")
        # The seascape the program starts on, heard alone; then the moonscape's drone. Each is
        # given its time on the recording, which runs only as fast as the machine lets it.
        program.mark("waves")
        program.heard.hold(3.5)
        menu("o", (1, "Right"), (0, "Return"))
        program.mark("moonscape")
        program.heard.hold(1.5)
        program.check_no_message_box("at the change to the moonscape")
        program.heard.hold(2.5)
        program.mark("moonscape-end")
        menu("o", (1, "Right"), (1, "Return"))
        program.heard.hold(1.0)
        program.check_no_message_box("at the change back to the seascape")

        # The check above sees message boxes: Delete with no tune of the user's own says so in one.
        menu("t", (2, "Right"), (1, "Return"))
        program.wait_for_boxes(1)
        boxes = program.message_boxes()
        check(len(boxes) == 1, "Tunes > Compose > Delete with no tune of one's own says so in a "
              "message box, which the check sees (%s)" % boxes)
        key("Return")
        check(program.wait_for_boxes(0), "Return closes the message box")

        # Tunes > Compose > Record, the notes, Record again to stop, Save... under a title. The
        # menu has taken each command once it has closed; the notes are heard apart.
        menu("t", (2, "Right"), (0, "Return"))
        for index, note in enumerate(RECORDED):
            program.mark("note-%d" % index)
            key("F%d" % (note + 1))
            program.heard.hold(0.7)
        menu("t", (2, "Right"), (0, "Return"))
        menu("t", (2, "Right"), (1, "Return"))
        check(program.wait_for_boxes(1), "Save... asks for the tune's title")
        subprocess.run(["xdotool", "type", "--delay", "60", TITLE], check=True)
        key("Return")
        saved = os.path.join(user.tunes_folder(), TITLE + ".tun")
        wait_until(lambda: os.path.isfile(saved) and os.path.getsize(saved) == 8 * len(RECORDED))
        program.wait_for_boxes(0)
        program.check_no_message_box("after the tune is saved")

        if check(os.path.isfile(saved), "Save... puts the tune into ~/.local/share/kelumi/Tunes/%s.tun"
                 % TITLE):
            events = open(saved, "rb").read()
            notes = [struct.unpack_from("<ii", events, i)[0] for i in range(0, len(events), 8)]
            check(notes == RECORDED, "the saved tune holds the notes played (%s)" % notes)
        check(tree_listing(PREFIX) == before, "nothing is written into the installed prefix")
        check(program.exit_from_menu() == 0, "File > Exit ends the program with status 0")
    finally:
        program.stop()
    # The sound library logs each configuration file it loads and every value it finds there.
    program_dir = os.path.dirname(os.path.realpath(os.path.join(PREFIX, "bin", "kelumi")))
    after = program.log_text().split("Loading config %s/alsoft.conf..." % program_dir, 1)
    found = after[1].split("Loading config")[0] if len(after) == 2 else ""
    settings = shipped_sound_settings(os.path.join(program_dir, "alsoft.conf"))
    missing = [setting for setting in settings if "found %s" % setting not in found]
    check(settings and not missing, "the sound library reads the shipped alsoft.conf through the "
          "link beside the program (%d settings%s)"
          % (len(settings), ", not %s" % missing if missing else ""))
    if not check(os.path.exists(program.recording), "the sound device wrote the first recording"):
        return False
    recording = Recording(program.recording)
    # The device starts writing a little after the program starts, and a busy machine can hold its
    # writer back or let it catch up: the notes played while recording show where the session's
    # moments lie in the recording.
    marks = program.marks
    played = [(note, int(1000 * (marks.get("note-%d" % (i + 1), 0) - marks["note-%d" % i])))
              for i, note in enumerate(RECORDED) if "note-%d" % i in marks]
    heard = tune_heard(recording, played, 1.0, len(recording.values) / recording.rate - 0.5) \
        if len(played) == len(RECORDED) else None
    check(heard is not None, "the notes played while recording are heard at their pitch (at %s s)"
          % (heard and ", ".join("%.2f" % t for t in heard)))
    offset = heard[0] - marks["note-0"] if heard else 0.0
    log("     recording offset %.2f s" % offset)
    t, m, end = (marks[name] + offset for name in ("waves", "moonscape", "moonscape-end"))
    waves, drone = recording.flatness(t + 0.5, m - 0.3), recording.flatness(m + 1.0, end)
    check(recording.loudness(t + 0.5, m - 0.3) > 0.001 and waves > 2.0 * drone,
          "the seascape's waves are heard (spectral flatness %.3f, the moonscape's drone %.3f)"
          % (waves, drone))
    return True


def version_answers():
    """kelumi --version, typed in a terminal, answers at once with the version and status 0."""
    version = open(os.path.join(PREFIX, "share", "metainfo", APP_ID + ".metainfo.xml")).read()
    version = version.split('<release version="', 1)[1].split('"', 1)[0]
    try:
        answer = subprocess.run([os.path.join(PREFIX, "bin", "kelumi"), "--version"], cwd="/",
                                capture_output=True, text=True, timeout=20)
    except subprocess.TimeoutExpired:
        check(False, "kelumi --version answers")
        return
    check(answer.returncode == 0 and version in answer.stdout,
          "kelumi --version answers %r with status %d" % (answer.stdout.strip(), answer.returncode))


def second_start(user, before):
    """After a restart the saved tune is the first of Tunes > Play, and plays as it was played."""
    program = Program(user, "second")
    try:
        if not check(program.wait_for_window(), "the program opens its window again"):
            return
        check(title_picture_shows("second-start"), "the title picture shows at the second start")
        program.check_no_message_box("at the second start")
        close_title_picture("second-splash-closed")
        # The user's tune sorts first in Tunes > Play: its prompt and its notes, heard whole.
        menu("t", (0, "Right"), (0, "Return"))
        program.heard.hold(10.0)
        program.check_no_message_box("while the saved tune plays")
        check(tree_listing(PREFIX) == before, "nothing is written into the installed prefix")
    finally:
        program.stop()
    if not check(os.path.exists(program.recording), "the sound device wrote the second recording"):
        return
    saved = os.path.join(user.tunes_folder(), TITLE + ".tun")
    if not os.path.isfile(saved):
        return
    events = open(saved, "rb").read()
    tune = [struct.unpack_from("<ii", events, i) for i in range(0, len(events), 8)]
    recording = Recording(program.recording)
    # The recording's clock may run apart from the session's on a busy machine: the whole of it
    # after the title picture is searched.
    times = tune_heard(recording, tune, 1.0, len(recording.values) / recording.rate - 0.5)
    check(times is not None, "Tunes > Play lists %s first and plays it: %s, each at its pitch and "
          "in its time (heard at %s s)" % (TITLE, " ".join(NOTE_NAMES[value] for value, _ in tune),
                                           times and ", ".join("%.2f" % t for t in times)))


def tune_heard(recording, tune, start, end, slack=0.3):
    """The times at which the tune's notes start in the recording, each heard at its pitch
    (within 40 cents) where the tune's timing puts it after the one before (within slack
    seconds), or None. The notes swell in, so their starts are found by the energy at each
    note's own pitch rather than by loudness; the spoken prompt before the tune may start
    something at the first note's pitch, so every start of the first note is tried."""
    def starts(value, low, high):
        frequency = FREQUENCIES[value]
        return [t for t in np.arange(low, high, 0.01)
                if recording.note_starts(t, frequency, over_noise=False)
                and abs(cents(recording.steady_pitch(t, 3), frequency)) < 40]

    for first in starts(tune[0][0], start, end):
        times = [first]
        for (value, _), (_, delay) in zip(tune[1:], tune):
            expected = times[-1] + delay / 1000.0
            found = starts(value, expected - slack, expected + slack)
            if not found:
                break
            times.append(found[0])
        if len(times) == len(tune):
            return times
    return None


def main():
    before = tree_listing(PREFIX)
    user = User()
    try:
        if first_start(user, before):
            version_answers()
            second_start(user, before)
    finally:
        user.remove()
    log("%d checks failed" % len(child.failures))
    return 1 if child.failures else 0


if __name__ == "__main__":
    sys.exit(main())
