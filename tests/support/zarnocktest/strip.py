"""The trace strip that the rules of the burst-fire model and of the strip chart give, written here
on their own rather than taken from the program.

The model: an 8-bit accumulator; each tick adds the load in effect (mod 256); below 100 the wave
is off, otherwise 100 is taken away, the wave is on, and a pending load is adopted. A load entered
while the load in effect is below 10 is adopted at once.

The strip: 1001 x 81 pixels. Each tick draws a line from the pen to (x - 10, level) and on to
(x, level), level 10 for an on-wave and 30 for an off-wave; lines paint their start pixel but not
their end pixel. Then x grows by 10, or, once x has reached 1001, the strip is wiped, the scale
drawn (marks from row 40 every 10 columns: rows 40-49 black, every 100th column rows 40-69 red) and
the pen parked at (0, 10) with x = 0. At start x is 1011 and the pen at (1011, 10). The one
slanting line that can touch the strip, (0, 10) to (-10, 30), may or may not touch (0, 11): that
pixel is not compared.

Pictures are bytes, 3 per pixel (red, green, blue), row after row, as XDisplay.picture and
Screenshot.strip give them.
"""

from . import BG, BLACK, RED

STRIP_W, STRIP_H = 1001, 81      # window columns 1..1001, rows 40..120
STRIP_LEFT, STRIP_TOP = 1, 40
SWEEP = 102                      # ticks from one wipe to the next
ON, OFF = 10, 30                 # the rows of the two levels
DONT_CARE = (0, 11)


def byte_step(acc, load):
    """One wave of the model in 8-bit arithmetic: (new accumulator, wave on)."""
    acc = (acc + load) & 0xFF
    return (acc - 100, True) if acc >= 100 else (acc, False)


class StripPicture:
    """The strip as the chart draws it, wave after wave."""

    def __init__(self):
        self.pixels = bytearray(BG * (STRIP_W * STRIP_H))
        self.x, self.pen = STRIP_W + 10, (STRIP_W + 10, 10)

    @classmethod
    def wiped(cls):
        """The strip right after a wipe: the scale, the pen parked at (0, 10)."""
        picture = cls()
        picture.wipe()
        return picture

    def _plot(self, x, y, colour):
        if 0 <= x < STRIP_W and 0 <= y < STRIP_H:
            i = (y * STRIP_W + x) * 3
            self.pixels[i:i + 3] = colour

    def _line_to(self, x, y):
        x0, y0 = self.pen
        if y0 == y:
            for xx in range(x0, x, 1 if x > x0 else -1):
                self._plot(xx, y, BLACK)
        elif x0 == x:
            for yy in range(y0, y, 1 if y > y0 else -1):
                self._plot(x, yy, BLACK)
        elif min(x0, x) < STRIP_W:
            assert (x0, y0, x, y) == (0, 10, -10, 30), (x0, y0, x, y)
            self._plot(x0, y0, BLACK)
        self.pen = (x, y)

    def wipe(self):
        self.pixels[:] = BG * (STRIP_W * STRIP_H)
        for column in range(0, STRIP_W, 10):
            long_mark = column % 100 == 0
            for row in range(40, 70 if long_mark else 50):
                self._plot(column, row, RED if long_mark else BLACK)
        self.pen, self.x = (0, 10), 0

    def draw(self, on):
        """One tick's drawing for a wave that is on or off."""
        level = ON if on else OFF
        self._line_to(self.x - 10, level)
        self._line_to(self.x, level)
        if STRIP_W > self.x:
            self.x += 10
        else:
            self.wipe()


class TraceModel:
    """The model and the strip together, from the start of the program."""

    def __init__(self, load=10):
        self.acc, self.current, self.pending, self.off = 0, load & 0xFF, load & 0xFF, False
        self.strip = StripPicture()
        self.ticks = 0

    @property
    def pixels(self):
        return self.strip.pixels

    def apply(self, value):
        self.pending = value & 0xFF
        if self.current < 10:
            self.current = self.pending

    def tick(self):
        self.ticks += 1
        self.acc, on = byte_step(self.acc, self.current)
        self.off = not on
        if on and self.pending != self.current:
            self.current = self.pending
        self.strip.draw(on)


def strip_history(max_ticks, applies=None):
    """The strip after 0, 1, ..., max_ticks ticks; applies maps a tick count k to the values
    entered after tick k (0: before the first tick)."""
    applies = applies or {}
    model = TraceModel()
    for value in applies.get(0, []):
        model.apply(value)
    history = [bytes(model.pixels)]
    for k in range(1, max_ticks + 1):
        model.tick()
        for value in applies.get(k, []):
            model.apply(value)
        history.append(bytes(model.pixels))
    return history


def _masked(picture, hidden=None):
    picture = bytearray(picture)
    i = (DONT_CARE[1] * STRIP_W + DONT_CARE[0]) * 3
    picture[i:i + 3] = b"\0\0\0"
    if hidden is not None:
        first, last = max(hidden[0], 0), min(hidden[1], STRIP_W - 1)
        if first <= last:
            for y in range(STRIP_H):
                row = y * STRIP_W * 3
                picture[row + first * 3:row + (last + 1) * 3] = bytes(3 * (last + 1 - first))
    return bytes(picture)


def same_strip(actual, expected):
    """Whether two strips are equal but for the pixel that the rules leave open."""
    return _masked(actual) == _masked(expected)


def matching_ticks(strip, history, hidden=None):
    """The tick counts whose expected strip equals the screenshot's strip. hidden, a range of
    strip columns (first, last), leaves out what another window covers."""
    seen = _masked(strip, hidden)
    return [k for k, expected in enumerate(history) if _masked(expected, hidden) == seen]


def differences(strip, expected):
    """[(x, y, got, expected)] where two strips differ, the open pixel left out."""
    found = []
    for y in range(STRIP_H):
        for x in range(STRIP_W):
            i = (y * STRIP_W + x) * 3
            if strip[i:i + 3] != expected[i:i + 3] and (x, y) != DONT_CARE:
                found.append((x, y, tuple(strip[i:i + 3]), tuple(expected[i:i + 3])))
    return found


def describe_difference(strip, expected):
    """A short account of where two strips differ, for failure messages."""
    found = differences(strip, expected)
    return f"{len(found)} pixels differ, first: {found[:5]}"
