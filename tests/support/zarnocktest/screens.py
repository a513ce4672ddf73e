"""The program's windows on a school laptop's screen, 1366 x 768, at a scale (the screen's device
pixels per layout pixel): both windows lie wholly on the screen with their frames; the main window
has its client size at that scale where that fits, else (on the width) the largest that fits; the
teaching window, opened with F1, has its full size where that fits, else it is cut to the screen
and scrolls, with the wheel, down to the last row of its content.

Used by tests/e2e/screens_test.py (Qt) and tests/windows/screens_test.py (Wine)."""

import re
import time

from . import BG, CLIENT_H, CLIENT_W, TITLE
from .session import DEADLINE, check, log

SCREEN_W, SCREEN_H = 1366, 768
TEACHING = "So funktioniert es – Tamvorik"
TEACHING_W, TEACHING_H = 1004, 660  # the teaching window's full client size, layout pixels
WHITE = bytes((255, 255, 255))
FRAME = 10  # device pixels: at most a frame's width left and right
# Device pixels: through the lane and the mains picture, right of their waves, of the phase
# picture and of the pages' buttons at the foot.
WHITE_COLUMN = 1000


def outer(session, window):
    """The window's client area and its frame's outer edges (left, top, right, bottom) once a
    window manager has framed it and it has stopped moving."""
    def look():
        info = session.window_info(window)
        left, right, top, bottom = session.frame_extents(window)
        return info, (info["x"] - left, info["y"] - top, info["x"] + info["width"] + right,
                      info["y"] + info["height"] + bottom)
    deadline = time.monotonic() + DEADLINE
    seen = look()
    while True:
        time.sleep(0.3)
        again = look()
        if again == seen and session.frame_extents(window) != (0, 0, 0, 0):
            return again
        check(time.monotonic() < deadline, f"window {window} does not settle: {again}")
        seen = again


def inside(edges, what):
    left, top, right, bottom = edges
    check(0 <= left and 0 <= top and right <= SCREEN_W and bottom <= SCREEN_H,
          f"{what}: its frame {edges} leaves the screen {SCREEN_W} x {SCREEN_H}")


def client(session, info):
    return session.picture(info["x"], info["y"], info["width"], info["height"])


def settled(session, info):
    """The client area's pixels once two looks a moment apart agree."""
    seen = client(session, info)
    deadline = time.monotonic() + DEADLINE
    while True:
        time.sleep(0.5)
        again = client(session, info)
        if again == seen:
            return again
        check(time.monotonic() < deadline, "the window's content does not settle")
        seen = again


def last_white(pixels, width, x, view):
    """The last white row of a column within the view."""
    white = [y for y in range(view) if pixels[3 * (y * width + x):3 * (y * width + x) + 3] == WHITE]
    check(white, f"no white row in column {x}")
    return white[-1]


def check_screens(session, scale, name):
    main = session.wait_window(f"^{TITLE}$", timeout=90)
    info, edges = outer(session, main)
    inside(edges, f"{name}: the main window")
    full = (round(CLIENT_W * scale), round(CLIENT_H * scale))
    size = (info["width"], info["height"])
    if edges[2] - edges[0] - info["width"] + full[0] <= SCREEN_W:
        check(all(abs(a - b) <= 1 for a, b in zip(size, full)), f"{name}: the main window is {size}, not {full}")
    else:
        # The largest scale that fits: the width of the screen less a frame (the program's own
        # reckoning of the frame, Wine's, may be a few pixels wider than the window manager's),
        # in the layout's proportions.
        check(size[0] >= SCREEN_W - FRAME and abs(size[1] - size[0] * CLIENT_H / CLIENT_W) <= 2,
              f"{name}: the main window is {size}, frame {edges}: not the largest scale that fits")
    log(f"{name}: main window {size}, frame {edges}")

    session.xdotool("windowactivate", "--sync", str(main))
    time.sleep(0.3)
    session.xdotool("key", "F1")
    teaching = session.wait_window(f"^{re.escape(TEACHING)}$")
    info, edges = outer(session, teaching)
    inside(edges, f"{name}: the teaching window")
    size = (info["width"], info["height"])
    whole = (round(TEACHING_W * scale), round(TEACHING_H * scale))
    log(f"{name}: teaching window {size}, frame {edges}")
    session.screenshot(f"screens-{name}-teaching")

    # Stopped (Return on Stop, its first control), the content stands still.
    session.xdotool("windowactivate", "--sync", str(teaching))
    time.sleep(0.3)
    session.xdotool("key", "Return")
    width, height = size
    # The pointer over the right half, where no button is: a label or a picture.
    session.xdotool("mousemove", "--sync", str(info["x"] + width * 9 // 10), str(info["y"] + height // 2))
    before = settled(session, info)
    for _ in range(3):
        session.xdotool("click", "--repeat", "15", "--delay", "30", "5")
    after = settled(session, info)
    session.screenshot(f"screens-{name}-teaching-end")

    if size[1] >= whole[1]:
        check(before == after, f"{name}: the teaching window at its full height scrolled")
        log(f"{name}: the teaching window at its full size, nothing to scroll")
        return
    # The scroll bars' thickness: the vertical bar's columns at the right edge of the top row,
    # where the content has only the window's colour; the horizontal bar, as thick, is there
    # when the bottom left corner is not the window's colour.
    top = before[:3 * width]
    bar = next(i for i in range(width) if top[3 * (width - 1 - i):3 * (width - i)] == BG)
    check(bar > 0, f"{name}: the teaching window shows no vertical scroll bar")
    corner = 3 * ((height - 2) * width + 2)
    view = height - (bar if before[corner:corner + 3] != BG else 0)
    # How far the content moved: the mains picture's last white row, in a column right of its
    # waves, where only the lane and the mains picture have white rows (the labels under them
    # are dark text on the window's colour). Text drawn at a fractional offset differs in its
    # pixels; the pictures keep to whole device pixels.
    # The pictures are drawn with each pixel a whole number of device pixels wide, from the left:
    # below a scale of 2 one each, so that the column lies in them.
    column = WHITE_COLUMN
    moved = last_white(before, width, column, view) - last_white(after, width, column, view)
    check(abs(moved + view - whole[1]) <= 2,
          f"{name}: scrolled {moved} of {whole[1] - view} device pixels: the last part is not in view")
    log(f"{name}: the teaching window {view} device pixels high scrolled by {moved} to the end of "
        f"its {whole[1]}, scroll bars {bar} thick")
