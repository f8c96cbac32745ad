"""A child's session with Kelumi, driven through the X server and checked by eye and ear.

Run by run-e2e.sh with DISPLAY set to a fresh X server that has a window manager. Arguments:
the build folder (the program with Sounds/ and Tunes/ beside it), the source folder (for the
artwork the screen is compared with) and an output folder for screenshots, the recording and
the log.
"""
import functools
import json
import os
import struct
import subprocess
import sys
import time

import numpy as np

from program_ids import read_ids
from waiting import TIMEOUT, RecordingClock, wait_until

BUILD, SOURCE, OUT = sys.argv[1], sys.argv[2], sys.argv[3]
IDS = read_ids(SOURCE)
KEYBOARDS = IDS["KeyboardBitmapIds"]  # the blank keyboard, then the one marking each note
STAFFS = IDS["StaffBitmapIds"]        # the empty staff, then the one with each note
# The sound device's recording, as the session's configuration of OpenAL Soft asks for it.
RECORDING_RATE, RECORDING_CHANNELS = 44100, 2
NOTE_NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
NOTE_COLOURS = [(64, 64, 64), (128, 64, 0), (0, 0, 128), (80, 0, 128), (64, 128, 128),
                (0, 128, 0), (128, 208, 0), (255, 0, 0), (255, 128, 128), (255, 128, 0),
                (255, 255, 128), (255, 255, 255)]
FREQUENCIES = [440.0 * 2 ** ((n - 9) / 12) for n in range(12)]
failures = []
log_file = open(os.path.join(OUT, "session.log"), "w")


def log(message):
    print(message)
    log_file.write(message + "\n")
    log_file.flush()


def check(condition, message):
    log(("ok   " if condition else "FAIL ") + message)
    if not condition:
        failures.append(message)
    return condition


# ---------------------------------------------------------------- artwork and screenshots

def read_bmp(path):
    """An RGB array of an uncompressed 4- or 8-bit BMP file."""
    data = open(path, "rb").read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    colours = struct.unpack_from("<I", data, 46)[0] or (1 << bits)
    table = np.frombuffer(data, np.uint8, colours * 4, 54).reshape(colours, 4)[:, 2::-1]
    stride = ((width * bits + 31) // 32) * 4
    rows = []
    for r in range(abs(height)):
        row = np.frombuffer(data, np.uint8, stride, offset + r * stride)
        if bits == 4:
            row = np.stack([row >> 4, row & 15], axis=1).reshape(-1)
        rows.append(table[row[:width]])
    image = np.stack(rows)
    return image[::-1] if height > 0 else image


@functools.lru_cache(maxsize=None)
def artwork(resource_id):
    """A picture of res/bmp by its id, read once (the waits look for pictures again and again)."""
    folder = os.path.join(SOURCE, "res", "bmp")
    for name in os.listdir(folder):
        if name.split("_")[0] == str(resource_id):
            return read_bmp(os.path.join(folder, name))
    raise FileNotFoundError(resource_id)


@functools.lru_cache(maxsize=None)
def display_size():
    """The screen's width and height, asked once: the session's X server keeps its size."""
    return tuple(int(n) for n in subprocess.run(
        ["xdotool", "getdisplaygeometry"], check=True, capture_output=True, text=True).stdout.split())


def grab():
    """What the screen shows now, as an RGB array."""
    width, height = display_size()
    raw = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], check=True,
                         capture_output=True).stdout
    return np.frombuffer(raw, np.uint8).reshape(height, width, 3)


def keep(name, screen):
    """Keeps a screen in the output folder as name.png, for whoever reads a failed session."""
    height, width = screen.shape[:2]
    subprocess.run(["convert", "-size", "%dx%d" % (width, height), "-depth", "8", "rgb:-",
                    os.path.join(OUT, name + ".png")], input=screen.tobytes(), check=True)


def screenshot(name):
    screen = grab()
    keep(name, screen)
    return screen


def first_screen(shows, timeout=TIMEOUT, poll=0.1):
    """The first screen on which shows(screen) holds, and whether one did within timeout (else
    the last one looked at)."""
    last = []

    def looked_at():
        last[:] = [grab()]
        return bool(shows(last[0]))

    held = wait_until(looked_at, timeout, poll) is not None
    return last[0], held


def screen_when(name, shows, timeout=TIMEOUT):
    """The first screen on which shows(screen) holds, kept as name.png; the last one looked at
    when none does within timeout, so that the checks that follow say what is missing."""
    screen, _ = first_screen(shows, timeout)
    keep(name, screen)
    return screen


def screen_changes(before, timeout=TIMEOUT):
    """Waits until the screen differs from before, and returns it (None when it never does)."""
    screen, changed = first_screen(lambda now: not np.array_equal(now, before), timeout, poll=0.02)
    return screen if changed else None


def read_png(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                          capture_output=True, text=True).stdout.split()
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                         capture_output=True).stdout
    return np.frombuffer(raw, np.uint8).reshape(int(size[1]), int(size[0]), 3)


def find(screen, template, opaque=None):
    """Top-left corners where the template stands exactly on the screen (only the template's
    opaque pixels are compared when a mask is given)."""
    if opaque is None:
        opaque = np.ones(template.shape[:2], bool)
    th, tw = template.shape[:2]
    sh, sw = screen.shape[:2]
    if th > sh or tw > sw:
        return []
    ys, xs = np.nonzero(opaque)
    # A few opaque pixels spread over the template narrow the candidates down at once.
    probes = [(ys[i], xs[i]) for i in np.linspace(0, len(ys) - 1, 12).astype(int)]
    candidates = np.ones((sh - th + 1, sw - tw + 1), bool)
    for py, px in probes:
        window = screen[py:py + sh - th + 1, px:px + sw - tw + 1]
        candidates &= np.all(window == template[py, px], axis=2)
    found = []
    for top, left in np.argwhere(candidates):
        patch = screen[top:top + th, left:left + tw]
        if np.array_equal(patch[opaque], template[opaque]):
            found.append((int(left), int(top)))
            if len(found) > 3:
                break
    return found


def find_drawing(screen, drawing):
    """Where a line drawing's top-left corner lies, found by its pure-white lines alone (the
    regions may be coloured); the drawing may reach above the view and under the keyboard, so
    a band from its middle is matched."""
    band = drawing[60:300]
    white = np.all(band == 255, axis=2)
    at = find(screen, np.where(white[..., None], band, 0).astype(np.uint8), white)
    return [(x, y - 60) for x, y in at]


def built_in_paintings():
    """The painting records the program ships: for each picture, the points of its regions (in
    the drawing's pixels) and their notes, read from the generated source."""
    text = open(os.path.join(SOURCE, "view", "BuiltInPaintings.cpp")).read()
    text = "\n".join(line.split("//")[0] for line in text.splitlines())
    text = text[text.index("=") + 1:]
    stack, value = [[]], None
    for token in __import__("re").findall(r"[{}]|-?\d+", text):
        if token == "{":
            stack.append([])
        elif token == "}":
            done = stack.pop()
            stack[-1].append(done)
        else:
            stack[-1].append(int(token))
    records = stack[0][0]
    return [(record[0], [tuple(p) for p in record[1]][:record[0]], record[2][:record[0]])
            for record in records]


def colour_share(region, colour, tolerance=40):
    distance = np.abs(region.astype(int) - np.array(colour)).sum(axis=2)
    return float((distance < tolerance).mean())


# ---------------------------------------------------------------- driving the program

def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "60"] + list(names), check=True)


def click(x, y):
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)


def menu(mnemonic, *downs):
    """Opens a top-level menu with Alt+mnemonic and walks it with the arrow keys: each entry of
    downs is (number of Down presses, then 'Right' to open a popup or 'Return' to choose). Every
    press shows on the screen (a menu opens, an item lights up, a popup opens, the menu closes);
    the next press waits for it, so that no key reaches the window before the menu has it."""
    presses = ["alt+" + mnemonic]
    for count, action in downs:
        presses += ["Down"] * count + [action]
    screen = grab()
    for press in presses:
        key(press)
        screen = screen_changes(screen)
        if screen is None:
            log("     the screen did not change after %s in the menu of Alt+%s" % (press, mnemonic))
            screen = grab()


# ---------------------------------------------------------------- hearing

def read_wave(path):
    data = open(path, "rb").read()
    pos, fmt, samples = 12, None, None
    while pos + 8 <= len(data):
        chunk, size = struct.unpack_from("<4sI", data, pos)
        body = data[pos + 8:pos + 8 + size]
        if chunk == b"fmt ":
            fmt = struct.unpack_from("<HHIIHH", body)
        elif chunk == b"data":
            samples = body
        pos += 8 + size + (size & 1)
    tag, channels, rate, _, _, bits = fmt
    if tag == 3 or (tag == 0xFFFE and bits == 32):
        values = np.frombuffer(samples[:len(samples) // 4 * 4], np.float32)
    elif bits == 16:
        values = np.frombuffer(samples[:len(samples) // 2 * 2], np.int16) / 32768.0
    else:
        values = (np.frombuffer(samples, np.uint8).astype(float) - 128) / 128.0
    values = values[:len(values) // channels * channels].reshape(-1, channels).mean(axis=1)
    return values, rate


def pitch(segment, rate, low_hz=230.0, high_hz=520.0):
    """Fundamental in Hz: the first clear dip of the cumulative mean normalised difference
    (so a strong second harmonic is not taken for the note), refined between samples."""
    segment = segment - segment.mean()
    max_lag = int(rate / low_hz) + 2
    n = len(segment) - max_lag
    if n <= 0:
        return 0.0
    diff = np.array([np.sum((segment[:n] - segment[lag:lag + n]) ** 2) for lag in range(max_lag)])
    cmnd = np.ones_like(diff)
    running = np.cumsum(diff[1:])
    cmnd[1:] = diff[1:] * np.arange(1, max_lag) / np.maximum(running, 1e-12)
    low = int(rate / high_hz)
    window = cmnd[low:max_lag - 1]
    deepest = float(window.min())
    candidates = np.nonzero(window < max(0.2, 1.5 * deepest))[0]
    lag = low + int(candidates[0]) if len(candidates) else low + int(np.argmin(window))
    while lag + 1 < max_lag - 1 and cmnd[lag + 1] < cmnd[lag]:
        lag += 1
    a, b, c = cmnd[lag - 1], cmnd[lag], cmnd[lag + 1]
    shift = 0.5 * (a - c) / (a - 2 * b + c) if (a - 2 * b + c) != 0 else 0.0
    return rate / (lag + shift)


def cents(f, reference):
    return 1200 * np.log2(f / reference)


class Recording:
    """The mix as the device wrote it; times are seconds since the device opened."""

    def __init__(self, path):
        self.values, self.rate = read_wave(path)

    def pitch_at(self, start, length=0.12):
        a = int(start * self.rate)
        return pitch(self.values[a:a + int(length * self.rate)], self.rate)

    def loudness(self, start, end):
        a, b = int(start * self.rate), int(end * self.rate)
        chunk = self.values[a:b]
        return float(np.sqrt(np.mean(chunk ** 2))) if len(chunk) else 0.0

    def envelope(self, start, end, hop_seconds=0.02):
        hop = int(self.rate * hop_seconds)
        a, b = max(0, int(start * self.rate)), min(len(self.values), int(end * self.rate))
        frames = self.values[a:b][: (b - a) // hop * hop].reshape(-1, hop)
        return np.sqrt((frames ** 2).mean(axis=1)), a / self.rate, hop_seconds

    def onsets(self, start, end, floor=0.05):
        """Times where the sound rises sharply well above the quietest of the half second
        before it: a note or a prompt starting over the ambient loop or over an older note."""
        energy, origin, hop = self.envelope(start - 0.5, end)
        lookback = int(0.5 / hop)
        found, peak, armed = [], 0.0, True
        for i in range(lookback, len(energy)):
            baseline = energy[i - lookback:i].min()
            rising = energy[i] > 1.7 * energy[i - 5:i].min()
            if armed and rising and energy[i] > max(floor, 2.5 * baseline):
                found.append(origin + i * hop)
                armed, peak = False, energy[i]
            peak = max(peak, energy[i])
            if not armed and energy[i] < 0.6 * peak:
                armed = True
        return found

    def flatness(self, start, end):
        """Spectral flatness below 4 kHz: near 0 for a drone of a few tones, higher for the
        noise of waves."""
        a, b = int(start * self.rate), int(end * self.rate)
        frames = self.values[a:b][: (b - a) // 4096 * 4096].reshape(-1, 4096) * np.hanning(4096)
        spectrum = (np.abs(np.fft.rfft(frames, axis=1)) ** 2).mean(axis=0)
        band = spectrum[5:int(4000 * 4096 / self.rate)] + 1e-20
        return float(np.exp(np.mean(np.log(band))) / np.mean(band))

    def band_energy(self, start, end, frequency):
        """Energy at a note's fundamental and its octave, from a finely resolved spectrum."""
        a, b = int(start * self.rate), int(end * self.rate)
        segment = self.values[a:b] * np.hanning(b - a)
        spectrum = np.abs(np.fft.rfft(segment, 1 << 15)) ** 2
        frequencies = np.fft.rfftfreq(1 << 15, 1.0 / self.rate)
        return sum(spectrum[(frequencies > frequency * h * 0.97) & (frequencies < frequency * h * 1.03)].sum()
                   for h in (1, 2))

    def note_starts(self, at, frequency, over_noise=True):
        """Whether a note of this pitch starts at this moment: the energy at its pitch leaps up
        and, over_noise, stands well above the pitches around it (the sea's noise does neither;
        inside a tune the pitches around are the tune's other notes, so there it is not asked)."""
        before = self.band_energy(at - 0.10, at - 0.01, frequency)
        after = self.band_energy(at + 0.02, at + 0.11, frequency)
        around = (self.band_energy(at + 0.02, at + 0.11, frequency * 0.84)
                  + self.band_energy(at + 0.02, at + 0.11, frequency * 1.19)) / 2
        return after > 3.0 * max(before, 1e-12) and (not over_noise or after > 15.0 * max(around, 1e-12))

    def steady_pitch(self, onset, windows=5):
        """The median pitch of the steady part of a sound that starts at onset."""
        return float(np.median([self.pitch_at(onset + 0.1 + 0.08 * k, 0.08)
                                for k in range(windows)]))


# ---------------------------------------------------------------- the session

def main():
    conf = os.path.join(OUT, "alsoft-e2e.conf")
    recording_path = os.path.join(OUT, "sound.wav")
    with open(conf, "w") as f:
        f.write("[general]\ndrivers = wave\nfrequency = %d\nchannels = stereo\n"
                "sample-type = int16\n[wave]\nfile = %s\n" % (RECORDING_RATE, recording_path))
    heard = RecordingClock.of_file(recording_path, RECORDING_RATE * RECORDING_CHANNELS * 2)
    # The print dialog offers a PDF file in the home folder when no printer is installed.
    env = dict(os.environ, ALSOFT_CONF=conf, ALSOFT_DRIVERS="wave", HOME=OUT)
    program = subprocess.Popen([os.path.join(BUILD, "kelumi")], cwd=BUILD, env=env,
                               stdout=open(os.path.join(OUT, "kelumi.log"), "w"),
                               stderr=subprocess.STDOUT)
    opened = time.monotonic()
    marks = {}

    def mark(name):
        marks[name] = time.monotonic() - opened

    try:
        if check(wait_until(lambda: main_window() is not None, 60) is not None, "the main window opens"):
            mark("window")
            session(mark, heard)
            voices_session(mark, heard)
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
    with open(os.path.join(OUT, "marks.json"), "w") as f:
        json.dump(marks, f)
    if os.path.exists(recording_path):
        recording = Recording(recording_path)
        listen(recording, marks)
        listen_to_voices(recording, marks)
    else:
        check(False, "the sound device wrote a recording")
    log("%d checks failed" % len(failures))
    return 1 if failures else 0


def main_window():
    """The X window of the program's main window, or None while there is none."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Zanfora$"],
                           capture_output=True, text=True).stdout.split()
    return found[0] if found else None


def frame_of(window):
    """The actions the window manager offers on the window, and the window's place and size with
    its frame, as (x, y, width, height); no place while the frame is not there yet."""
    actions = subprocess.run(["xprop", "-id", window, "_NET_WM_ALLOWED_ACTIONS"],
                             capture_output=True, text=True).stdout
    extents = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"],
                             capture_output=True, text=True).stdout
    if "=" not in extents:
        return actions, None
    left, right, top, bottom = [int(n) for n in extents.split("=")[1].split(",")]
    info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True).stdout
    field = dict(line.strip().split(": ", 1) for line in info.splitlines() if ": " in line)
    return actions, (int(field["Absolute upper-left X"]) - left, int(field["Absolute upper-left Y"]) - top,
                     int(field["Width"]) + left + right, int(field["Height"]) + top + bottom)


def check_frame():
    window = main_window()
    screen_w, screen_h = display_size()
    # The window manager frames the window and the program maximises it a moment after it maps.
    wait_until(lambda: frame_of(window)[1] == (0, 0, screen_w, screen_h))
    actions, frame = frame_of(window)
    check("_NET_WM_ACTION_MAXIMIZE" not in actions and "_NET_WM_ACTION_RESIZE" not in actions,
          "the window manager can neither maximise nor resize the main window")
    check(frame == (0, 0, screen_w, screen_h),
          "the main window with its frame covers the whole screen (%s)" % (frame,))


def marked_note(screen, at):
    """The note whose marked keyboard stands at the keyboard's place, or None."""
    return next((n for n in range(12) if find(screen, artwork(KEYBOARDS[n + 1])) == [at]), None)


def shape_share(screen, keyboard_at, note):
    """How much of the band above the keyboard shows the note's colour (its shape)."""
    kx, ky = keyboard_at
    return colour_share(screen[max(0, ky - 520):ky - 10, kx - 250:kx + 406], NOTE_COLOURS[note])


def shows_note(screen, keyboard_at, note):
    """Whether the screen shows everything a note shows: its key marked, its staff and its shape."""
    staff = artwork(STAFFS[note + 1])
    return (find(screen, artwork(KEYBOARDS[note + 1])) == [keyboard_at]
            and len(find(screen, staff, staff.any(axis=2))) == 1
            and shape_share(screen, keyboard_at, note) > 0.03)


def pixel_is(screen, x, y, colour):
    return colour_share(screen[y:y + 1, x:x + 1], colour, 12) == 1.0


def session(mark, heard):
    splash = artwork(IDS["IDB_SPLASH"])
    screen = screen_when("01-start", lambda screen: len(find(screen, splash)) == 1)
    check(len(find(screen, splash)) == 1, "the title picture shows at start-up")
    check_frame()

    mark("splash-key")
    key("F1")
    blank_keyboard = artwork(KEYBOARDS[0])
    screen = screen_when("02-splash-closed",
                         lambda screen: not find(screen, splash) and len(find(screen, blank_keyboard)) == 1)
    check(not find(screen, splash), "the first key closes the title picture")
    keyboard_at = find(screen, blank_keyboard)
    check(len(keyboard_at) == 1, "the blank keyboard shows at the bottom")
    for marked in KEYBOARDS[1:]:
        keyboard_at = keyboard_at or find(screen, artwork(marked))
    if not keyboard_at:
        return
    kx, ky = keyboard_at[0]
    check(colour_share(screen[max(0, ky - 400):ky, kx - 150:kx + 300], NOTE_COLOURS[0], 20) < 0.05,
          "the key that closed the title picture showed no note")
    # The moment after that key is listened to for a C of its own (see listen): no note before
    # it has passed.
    heard.hold(1.5)

    for note in range(12):
        mark("note-%d" % note)
        key("F%d" % (note + 1))
        screen = screen_when("03-note-%s" % NOTE_NAMES[note].replace("#", "s"),
                             lambda screen: shows_note(screen, (kx, ky), note))
        check(find(screen, artwork(KEYBOARDS[note + 1])) == [(kx, ky)],
              "F%d marks the key of %s" % (note + 1, NOTE_NAMES[note]))
        staff = artwork(STAFFS[note + 1])
        check(len(find(screen, staff, staff.any(axis=2))) == 1,
              "F%d writes %s on the staff" % (note + 1, NOTE_NAMES[note]))
        check(shape_share(screen, (kx, ky), note) > 0.03,
              "F%d shows the shape of %s in its colour" % (note + 1, NOTE_NAMES[note]))
        # Each note is heard on its own for a while before the next, for the pitch analysis.
        heard.hold(1.4)

    # Notes > Guess: the program shows the seascape with the blank keyboard while its prompt
    # speaks, then plays a note; the child plays the same one.
    mark("guess-start")
    menu("n", (1, "Return"))
    wait_until(lambda: len(find(grab(), blank_keyboard)) == 1, 10)
    screen = screen_when("04-guess", lambda screen: marked_note(screen, (kx, ky)) is not None)
    guessed = marked_note(screen, (kx, ky))
    check(guessed is not None, "Notes > Guess presents a note to guess")
    if guessed is not None:
        mark("guess-answer")
        key("F%d" % (guessed + 1))
        heard.hold(3.0)  # the note, then the praise
        mark("guess-done")

    # Tunes > Play: the first shipped tune, in order and in time.
    tunes = sorted(f for f in os.listdir(os.path.join(BUILD, "Tunes")) if f.endswith(".tun"))
    check(bool(tunes), "tunes ship beside the program")
    if tunes:
        mark("tune-start")
        menu("t", (0, "Right"), (0, "Return"))
        events = open(os.path.join(BUILD, "Tunes", tunes[0]), "rb").read()
        length = sum(struct.unpack_from("<ii", events, i)[1] for i in range(0, len(events), 8))
        heard.hold(3.0 + length / 1000.0 + 1.0)  # the prompt, the tune and its last note
        mark("tune-end")

    # Picture > Show: both drawings finished, on the moonscape.
    pictures = (IDS["IDB_PICTURE_SPRING"], IDS["IDB_PICTURE_BEETLE"])
    for picture, resource in enumerate(pictures):
        menu("p", (0, "Right"), (picture, "Return"))
        drawing = artwork(resource)
        screen = screen_when("05-show-%d" % resource, lambda screen: len(find_drawing(screen, drawing)) == 1)
        at = find_drawing(screen, drawing)
        check(len(at) == 1, "Picture > Show places drawing %d on the screen" % resource)
        if at:
            x, y = at[0]
            count, points, notes = built_in_paintings()[picture]
            seen = [(px, py, n) for (px, py), n in zip(points, notes) if y + py > y + 24 and y + py < ky - 2]
            right = sum(pixel_is(screen, x + px, y + py, NOTE_COLOURS[n]) for px, py, n in seen)
            check(seen and right == len(seen), "drawing %d is shown finished: %d of the %d visible "
                  "regions in their colours" % (resource, right, len(seen)))

    # Paint By Color: the beetle again, its regions black until painted; choose E with F5, then
    # click inside three of them.
    menu("p", (2, "Right"), (1, "Return"))
    drawing = artwork(pictures[1])
    count, points, notes = built_in_paintings()[1]
    targets = points[:3]

    def blank(screen):
        at = find_drawing(screen, drawing)
        return len(at) == 1 and all(pixel_is(screen, at[0][0] + px, at[0][1] + py, (0, 0, 0))
                                    for px, py in targets)

    screen = screen_when("06-paint-blank", blank)
    key("F5")
    at = find_drawing(screen, drawing)
    check(len(at) == 1, "Paint By Color shows the blank beetle drawing")
    if at:
        x, y = at[0]
        for px, py in targets:
            click(x + px, y + py)
            wait_until(lambda: pixel_is(grab(), x + px, y + py, NOTE_COLOURS[4]))
        screen = screenshot("07-paint-clicked")
        for px, py in targets:
            check(pixel_is(screen, x + px, y + py, NOTE_COLOURS[4]),
                  "a click at (%d, %d) fills its region with E's colour" % (px, py))

    # Options > Background > Seascape after the moonscape of the pictures; the notes of the
    # clicks die away first, so that only the ambient loop is heard on either side.
    heard.hold(2.5)
    before = screenshot("08-moonscape")
    mark("seascape")
    at_seascape = heard.now()
    menu("o", (1, "Right"), (1, "Return"))
    top = slice(0, ky - 200)

    def scene_change(screen):
        return np.abs(before[top].astype(int) - screen[top].astype(int)).mean()

    after = screen_when("09-seascape", lambda screen: scene_change(screen) > 4)
    check(scene_change(after) > 4, "Options > Background > Seascape changes the scene")
    heard.reach(at_seascape + 5.0)
    mark("seascape-end")

    # Print with Ctrl+P, as File > Print shows: the print dialog answered with Return prints to a
    # PDF file.
    key("ctrl+p")
    dialog = wait_until(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Print$"],
                                               capture_output=True).returncode == 0)
    check(dialog is not None, "Ctrl+P opens the print dialog")
    screenshot("10-print-dialog")
    key("Return")
    pdf = os.path.join(OUT, "print.pdf")
    written = wait_until(lambda: os.path.exists(pdf) and open(pdf, "rb").read().rstrip().endswith(b"%%EOF"), 60)
    if check(written is not None, "Ctrl+P prints the page (print.pdf)"):
        subprocess.run(["pdftoppm", "-r", "40", "-png", "-singlefile", pdf,
                        os.path.join(OUT, "11-printed")], check=True)
        page = read_png(os.path.join(OUT, "11-printed.png"))
        inked = np.any(page < 200, axis=2).mean()
        check(0.2 < inked < 0.95, "the printed page holds the screen (%.0f%% inked)" % (100 * inked))


def listen(recording, marks):
    if "note-11" not in marks:
        check(False, "the session reached the notes")
        return
    # The device starts writing a little after the program starts, and a busy machine can hold
    # its writer back for a while: the notes are matched in order by pitch rather than by the
    # session's clock, and every later mark is moved by the delay the last note showed.
    onsets = recording.onsets(marks["note-0"] - 1.0, marks["note-11"] + 40.0)
    sung = [(t, recording.steady_pitch(t)) for t in onsets]
    position, offset = 0, 0.0
    for note in range(12):
        while position < len(sung) and abs(cents(sung[position][1], FREQUENCIES[note])) >= 40:
            position += 1
        if not check(position < len(sung), "F%d sounds %s" % (note + 1, NOTE_NAMES[note])):
            break
        t, f = sung[position]
        offset = t - marks["note-%d" % note]
        log("     F%d: %.1f Hz (%+.0f cents) at %.2f s" % (note + 1, f, cents(f, FREQUENCIES[note]), t))
        position += 1
    log("recording offset %.2f s" % offset)
    start = marks["splash-key"]
    # Closing the title picture starts the ambient loop again, so listen for C itself.
    check(not any(recording.note_starts(start + 0.05 * k, FREQUENCIES[0]) for k in range(-2, 16)),
          "the key that closed the title picture played no note")
    marks = {name: t + offset for name, t in marks.items()}
    if "guess-answer" in marks:
        t = marks["guess-answer"]
        onsets = recording.onsets(t - 0.1, marks["guess-done"])
        check(len(onsets) >= 2, "a right guess is answered by its note and then the praise")
    if "tune-start" in marks:
        tunes = sorted(f for f in os.listdir(os.path.join(BUILD, "Tunes")) if f.endswith(".tun"))
        events = open(os.path.join(BUILD, "Tunes", tunes[0]), "rb").read()
        notes = [struct.unpack_from("<ii", events, i) for i in range(0, len(events), 8)]
        # The spoken prompt comes first; the tune starts at the onset from which the most of
        # its notes are heard where its timing puts them. A note that rang shortly before is
        # still sounding, so only the notes that are new to the ear are judged.
        def hearing(first):
            judged, heard, at, last_heard = 0, 0, first, {}
            for value, delay in notes:
                if at - last_heard.get(value, -10.0) > 1.5:
                    judged += 1
                    heard += recording.note_starts(at, FREQUENCIES[value], over_noise=False)
                last_heard[value] = at
                at += delay / 1000.0
            return heard, judged

        # The onsets are found on a grid of 20 ms frames, after the sound has risen over a few of
        # them: the tune's start is looked for on a finer grid just before each onset, so that
        # where a frame boundary falls does not decide whether the notes are where expected.
        onsets = recording.onsets(marks["tune-start"], marks["tune-end"])
        results = [hearing(t + 0.02 * k) for t in onsets[1:] for k in range(-5, 2)]
        if check(bool(results), "Tunes > Play sounds after its prompt"):
            heard, judged = max(results)
            check(judged >= len(notes) // 3 and heard >= 0.9 * judged,
                  "Tunes > Play sings %s in order and in time (%d of %d new notes where expected)"
                  % (tunes[0], heard, judged))
    if "seascape" in marks:
        t = marks["seascape"]
        space, waves = recording.flatness(t - 2.0, t - 0.2), recording.flatness(t + 1.0, t + 3.0)
        check(recording.loudness(t + 1.0, marks["seascape-end"]) > 0.001 and waves > 2.0 * space,
              "the seascape's waves replace the moonscape's drone (spectral flatness %.3f after, "
              "%.3f before)" % (waves, space))


# ---------------------------------------------------------------- other voices
# Options > Voice > Flute, then Drums, each playing C, E and G: heard at their pitch, the flute
# held and the drum dying away.

VOICE_STEPS = [("Flute", 3), ("Drums", 5)]    # Down presses from English in Options > Voice
VOICE_NOTES = [0, 4, 7]                     # C, E and G: F1, F5 and F8


def voices_session(mark, heard):
    # Back to free play from the painting, its spoken prompt over before the first voice.
    menu("n", (0, "Return"))
    heard.hold(3.0)
    for name, downs in VOICE_STEPS:
        menu("o", (0, "Right"), (downs, "Return"))
        mark("voice-%s" % name)
        for note in VOICE_NOTES:
            key("F%d" % (note + 1))
            heard.hold(1.5)
        screenshot("12-voice-%s" % name)
    mark("voices-end")


def listen_to_voices(recording, marks):
    if "voices-end" not in marks:
        return
    # As with the first notes, the notes are found in order by pitch rather than by the clock; the
    # recording may run a few seconds behind the session.
    # The search starts after Notes > Play's prompt, which must not be taken for a note.
    first = marks["voice-%s" % VOICE_STEPS[0][0]]
    onsets = recording.onsets(first - 0.3, marks["voices-end"] + 6.0)
    heard = [(t, recording.steady_pitch(t)) for t in onsets]
    position = 0
    for name, _ in VOICE_STEPS:
        held = []
        for note in VOICE_NOTES:
            while position < len(heard) and abs(cents(heard[position][1], FREQUENCIES[note])) >= 25:
                position += 1
            if not check(position < len(heard), "%s sounds %s after Options > Voice > %s"
                         % (name, NOTE_NAMES[note], name)):
                return
            t, f = heard[position]
            log("     %s %s: %.1f Hz (%+.0f cents) at %.2f s" % (name, NOTE_NAMES[note], f,
                                                                 cents(f, FREQUENCIES[note]), t))
            held.append(recording.loudness(t + 0.6, t + 0.9) / max(recording.loudness(t + 0.02, t + 0.25), 1e-9))
            position += 1
        log("     %s: loudness 0.6 s after each onset, relative to its start: %s"
            % (name, " ".join("%.2f" % h for h in held)))
        if name == "Flute":
            check(min(held) > 0.5, "the flute holds its notes")
        else:
            check(max(held) < 0.35, "the drum's notes die away")


if __name__ == "__main__":
    if len(sys.argv) > 4 and sys.argv[4] == "--listen-again":
        again = Recording(os.path.join(OUT, "sound.wav"))
        listen(again, json.load(open(os.path.join(OUT, "marks.json"))))
        listen_to_voices(again, json.load(open(os.path.join(OUT, "marks.json"))))
        sys.exit(1 if failures else 0)
    sys.exit(main())
