"""Support for the tests and benchmarks that drive the real program: an X server of their own
(xserver), the Xlib calls that find, read and close a window (xlib), the program in a session with
real input and screenshots (session), the Windows edition under Wine in such a session (wine), a
screen reader reading it (screenreader), and the strip that the drawing rules give (strip).

Only the Python standard library; X11 is reached through ctypes and the command-line tools
(xdotool for input, xprop, xsel, ImageMagick's import for pictures kept for people to look at).
The tests' CMake puts the folder holding this package on PYTHONPATH.
"""

TITLE = "Veranschaulichung Tamvorik nach Vorlage von Brisolt"
CLIENT_W, CLIENT_H = 1004, 202      # the window's client area, in pixels
BG = bytes((175, 171, 255))         # the window's colour, as RGB bytes
BLACK = bytes((0, 0, 0))
RED = bytes((255, 0, 0))
