"""A private X server and a few Xlib calls, for tests and measurements that watch the real program.

Only the Python standard library: Xlib is reached through ctypes, so that a screenshot of a window
region is one round trip (no ImageMagick process per picture) and pixels come back exactly as the
24-bit server holds them. Input is left to xdotool, which sends it through XTEST like a real user.
"""

import ctypes
import ctypes.util
import os
import subprocess
import time


class XvfbServer:
    """Xvfb at 24-bit depth on a free display number, for as long as the `with` block runs."""

    def __init__(self, width=1280, height=1024):
        self.width = width
        self.height = height
        self.process = None
        self.display = None

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{self.width}x{self.height}x24", "-nolisten", "tcp", "-br", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as reader:
            while not number.endswith(b"\n"):
                chunk = reader.read(1)
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                number += chunk
        self.display = ":" + number.decode().strip()
        return self

    def __exit__(self, *exc):
        if self.process is not None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def env(self, **extra):
        """The environment for a client of this server (no Wayland, no inherited platform)."""
        result = {k: v for k, v in os.environ.items()
                  if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LD_PRELOAD", "FAKETIME")}
        result["DISPLAY"] = self.display
        result.update(extra)
        return result


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class _XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong), ("class_", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_IS_VIEWABLE = 2
_Z_PIXMAP = 2
_CLIENT_MESSAGE = 33
_ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)


class XDisplay:
    """A client connection to an X server. X errors (for instance a picture of a window that has
    just gone) make the call return None instead of ending this process."""

    def __init__(self, name):
        path = ctypes.util.find_library("X11") or "libX11.so.6"
        x = ctypes.CDLL(path)
        self._x = x
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.POINTER(_XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                 ctypes.POINTER(ctypes.c_uint)]
        x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                 ctypes.POINTER(ctypes.c_char_p)]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                           ctypes.POINTER(_XWindowAttributes)]
        x.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                            ctypes.c_int, ctypes.c_int,
                                            ctypes.POINTER(ctypes.c_int),
                                            ctypes.POINTER(ctypes.c_int),
                                            ctypes.POINTER(ctypes.c_ulong)]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                 ctypes.POINTER(_XEvent)]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x.XSetErrorHandler.restype = ctypes.c_void_p
        x.XSetErrorHandler.argtypes = [_ERROR_HANDLER]

        self.errors = 0

        def on_error(_display, _event):
            self.errors += 1
            return 0

        self._on_error = _ERROR_HANDLER(on_error)  # kept alive as long as the connection
        x.XSetErrorHandler(self._on_error)
        self._dpy = x.XOpenDisplay(name.encode())
        if not self._dpy:
            raise RuntimeError(f"cannot open display {name}")
        self.root = x.XDefaultRootWindow(self._dpy)

    def close(self):
        if self._dpy:
            self._x.XCloseDisplay(self._dpy)
            self._dpy = None

    def _checked(self, call):
        before = self.errors
        result = call()
        self._x.XSync(self._dpy, 0)
        return None if self.errors != before else result

    def top_windows(self):
        root_ret, parent_ret = ctypes.c_ulong(), ctypes.c_ulong()
        children = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_uint()
        if not self._x.XQueryTree(self._dpy, self.root, ctypes.byref(root_ret),
                                  ctypes.byref(parent_ret), ctypes.byref(children),
                                  ctypes.byref(count)):
            return []
        result = [children[i] for i in range(count.value)]
        if children:
            self._x.XFree(children)
        return result

    def window_name(self, window):
        name = ctypes.c_char_p()
        if not self._checked(lambda: self._x.XFetchName(self._dpy, window, ctypes.byref(name))):
            return None
        value = name.value.decode("utf-8", "replace") if name.value is not None else None
        if name:
            self._x.XFree(name)
        return value

    def find_window(self, title):
        """The viewable top-level window whose WM_NAME is `title`, or None."""
        for window in self.top_windows():
            if self.window_name(window) == title and self.is_viewable(window):
                return window
        return None

    def is_viewable(self, window):
        attributes = _XWindowAttributes()
        if not self._checked(lambda: self._x.XGetWindowAttributes(self._dpy, window,
                                                                  ctypes.byref(attributes))):
            return False
        return attributes.map_state == _IS_VIEWABLE

    def geometry(self, window):
        """(x, y, width, height) of the window, x and y on the root window."""
        attributes = _XWindowAttributes()
        if not self._checked(lambda: self._x.XGetWindowAttributes(self._dpy, window,
                                                                  ctypes.byref(attributes))):
            return None
        x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        self._x.XTranslateCoordinates(self._dpy, window, self.root, 0, 0, ctypes.byref(x),
                                      ctypes.byref(y), ctypes.byref(child))
        return x.value, y.value, attributes.width, attributes.height

    def picture(self, drawable, x, y, width, height):
        """The pixels of a rectangle as bytes, 4 per pixel in the order blue, green, red, 0, row
        after row with no padding; None when the server refuses (e.g. the window is gone)."""
        before = self.errors
        image = self._x.XGetImage(self._dpy, drawable, x, y, width, height, _ALL_PLANES, _Z_PIXMAP)
        if not image or self.errors != before:
            return None
        try:
            im = image.contents
            if im.bits_per_pixel != 32 or im.byte_order != 0 or im.depth != 24:
                raise RuntimeError(f"need a 24-bit server with 32-bit pixels, little-endian; got "
                                   f"depth {im.depth}, {im.bits_per_pixel} bits per pixel")
            row = width * 4
            if im.bytes_per_line == row:
                data = bytearray(ctypes.string_at(im.data, row * height))
            else:
                data = bytearray()
                for r in range(height):
                    data += ctypes.string_at(im.data + r * im.bytes_per_line, row)
        finally:
            self._x.XDestroyImage(image)
        data[3::4] = bytes(width * height)  # the byte beside the 24 bits of colour is undefined
        return bytes(data)

    def pixel(self, drawable, x, y):
        """(red, green, blue) of one pixel, or None."""
        data = self.picture(drawable, x, y, 1, 1)
        return None if data is None else (data[2], data[1], data[0])

    def close_window(self, window):
        """Asks the window to close, as a window manager's close button does (WM_DELETE_WINDOW)."""
        protocols = self._x.XInternAtom(self._dpy, b"WM_PROTOCOLS", 0)
        delete = self._x.XInternAtom(self._dpy, b"WM_DELETE_WINDOW", 0)
        event = _XEvent()
        event.xclient.type = _CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = protocols
        event.xclient.format = 32
        event.xclient.data[0] = delete
        event.xclient.data[1] = 0  # CurrentTime
        self._x.XSendEvent(self._dpy, window, 0, 0, ctypes.byref(event))
        self._x.XFlush(self._dpy)


def rgb_at(picture, width, x, y):
    """(red, green, blue) of pixel (x, y) in a picture from XDisplay.picture."""
    i = (y * width + x) * 4
    return picture[i + 2], picture[i + 1], picture[i]


def wait_for(condition, timeout, interval=0.01):
    """Polls `condition` until it returns a true value, which is returned; None on timeout."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= end:
            return None
        time.sleep(interval)
