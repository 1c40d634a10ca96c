#!/usr/bin/env python3
"""x_keys.py <step>...: key codes mapped and pressed on the X server, in order:
  map <code> <keysym>...  maps the key code to the symbols (X names: o, O)
  unmap <code>            maps it to nothing
  down <key>, up <key>    a press or release of the key (XTest, as xdotool
                          sends keys): a key code, whatever it is mapped to
                          then, or a keysym's name (End), its first code
  time                    prints the X server's time now, in ms (its clock
                          of the key events): a press or release sent between
                          two of these has a time between the two printed
  sleep <seconds>
xdotool names keys by symbol; a test that maps a spare key code to a symbol for
a press and unmaps it before the release, as on-screen keyboards and auto-type
tools do, needs the code itself."""
import ctypes
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                       ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XCreateSimpleWindow.restype = ctypes.c_ulong
x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                    ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                    ctypes.c_ulong]
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                                ctypes.c_int, ctypes.c_int, ctypes.c_char_p, ctypes.c_int]
x11.XWindowEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long, ctypes.c_void_p]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]


def fail(why):
    sys.exit("x_keys.py: " + why)


def map_code(display, code, names):
    syms = [x11.XStringToKeysym(n.encode()) for n in names] or [0]
    if 0 in syms and names:
        fail("no keysym named " + names[syms.index(0)])
    array = (ctypes.c_ulong * len(syms))(*syms)
    x11.XChangeKeyboardMapping(display, code, len(syms), array, 1)


PROPERTY_CHANGE_MASK = 1 << 22
XA_STRING = 31


class PropertyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("atom", ctypes.c_ulong),
                ("time", ctypes.c_ulong), ("state", ctypes.c_int)]


class Clock:
    """The X server's time, read off the notice of a change to a property of
    a window of our own (the protocol's way to learn it)."""

    def __init__(self, display):
        self.display = display
        self.window = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display),
                                              0, 0, 1, 1, 0, 0, 0)
        x11.XSelectInput(display, self.window, PROPERTY_CHANGE_MASK)
        self.atom = x11.XInternAtom(display, b"X_KEYS_CLOCK", 0)

    def now(self):
        x11.XChangeProperty(self.display, self.window, self.atom, XA_STRING, 8, 0, b"", 0)
        event = (ctypes.c_char * 192)()
        x11.XWindowEvent(self.display, self.window, PROPERTY_CHANGE_MASK, event)
        return ctypes.cast(event, ctypes.POINTER(PropertyEvent)).contents.time


def key_code(display, key):
    if key.isdigit():
        return int(key)
    sym = x11.XStringToKeysym(key.encode())
    code = x11.XKeysymToKeycode(display, sym) if sym else 0
    if not code:
        fail("no key code for " + key)
    return code


def main():
    display = x11.XOpenDisplay(None)
    if not display:
        fail("cannot open the display")
    args = sys.argv[1:]
    steps = {"map", "unmap", "down", "up", "sleep", "time"}
    clock = None
    while args:
        step = args.pop(0)
        if step == "time":
            clock = clock or Clock(display)
            print(clock.now(), flush=True)
            continue
        if step not in steps or not args:
            fail("expected map, unmap, down, up or sleep with an argument, or time, not " + step)
        if step == "sleep":
            x11.XSync(display, 0)
            time.sleep(float(args.pop(0)))
            continue
        code = key_code(display, args.pop(0)) if step in ("down", "up") else int(args.pop(0))
        if step == "map":
            names = []
            while args and args[0] not in steps:
                names.append(args.pop(0))
            map_code(display, code, names)
        elif step == "unmap":
            map_code(display, code, [])
        elif not xtst.XTestFakeKeyEvent(display, code, 1 if step == "down" else 0, 0):
            fail("the X server has no XTest")
        x11.XSync(display, 0)
    x11.XCloseDisplay(display)


main()
