"""A few Xlib calls, through ctypes, for the tests and measurements that watch the real program:
finding a window, its place, reading pixels (one round trip per picture, exactly as the 24-bit
server holds them) and closing a window as a window manager's close button does. Input is left to
xdotool, which sends it through XTEST like a real user.
"""

import ctypes
import ctypes.util
import os
import sys
import time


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
        x.XGetWMProtocols.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                      ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                      ctypes.POINTER(ctypes.c_int)]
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

    def children(self, window):
        root_ret, parent_ret = ctypes.c_ulong(), ctypes.c_ulong()
        children = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_uint()
        if not self._checked(lambda: self._x.XQueryTree(self._dpy, window, ctypes.byref(root_ret),
                                                        ctypes.byref(parent_ret), ctypes.byref(children),
                                                        ctypes.byref(count))):
            return []
        result = [children[i] for i in range(count.value)]
        if children:
            self._x.XFree(children)
        return result

    def top_windows(self):
        """The root's children and, for a window manager's frames, their children."""
        result = []
        for window in self.children(self.root):
            result.append(window)
            result.extend(self.children(window))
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
        """The pixels of a rectangle as bytes, 3 per pixel in the order red, green, blue, row after
        row with no padding; None when the server refuses (e.g. the window is gone)."""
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
        rgb = bytearray(width * height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = data[2::4], data[1::4], data[0::4]
        return bytes(rgb)

    def pixel(self, drawable, x, y):
        """(red, green, blue) of one pixel, or None."""
        data = self.picture(drawable, x, y, 1, 1)
        return None if data is None else tuple(data)

    def offers_delete_window(self, window):
        """Whether the window takes part in the WM_DELETE_WINDOW protocol."""
        delete = self._x.XInternAtom(self._dpy, b"WM_DELETE_WINDOW", 0)
        offered = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_int()
        if not self._checked(lambda: self._x.XGetWMProtocols(self._dpy, window, ctypes.byref(offered),
                                                             ctypes.byref(count))):
            return False
        found = any(offered[i] == delete for i in range(count.value))
        if offered:
            self._x.XFree(offered)
        return found

    def close_window(self, window):
        """Asks the window to close, as a window manager's close button does: a WM_DELETE_WINDOW
        message, sent only to a window that takes part in that protocol. Returns whether it was
        sent."""
        if not self.offers_delete_window(window):
            return False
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
        return True


def rgb_at(picture, width, x, y):
    """(red, green, blue) of pixel (x, y) in a picture from XDisplay.picture."""
    i = (y * width + x) * 3
    return picture[i], picture[i + 1], picture[i + 2]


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


def main(argv):
    """python3 -m zarnocktest.xlib close WINDOW: closes a window on $DISPLAY as a window manager's
    close button does (for the shell scripts)."""
    if len(argv) != 2 or argv[0] != "close":
        print("usage: python3 -m zarnocktest.xlib close WINDOW", file=sys.stderr)
        return 2
    display = XDisplay(os.environ.get("DISPLAY", ""))
    try:
        if not display.close_window(int(argv[1], 0)):
            print(f"window {argv[1]} does not offer WM_DELETE_WINDOW", file=sys.stderr)
            return 1
    finally:
        display.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
