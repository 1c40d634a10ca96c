#!/usr/bin/env python3
"""x_keys.py <step>...: key codes mapped and pressed on the X server, in order:
  map <code> <keysym>...  maps the key code to the symbols (X names: o, O)
  unmap <code>            maps it to nothing
  down <code>, up <code>  a press or release of the code (XTest, as xdotool
                          sends keys), whatever it is mapped to then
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
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]


def fail(why):
    sys.exit("x_keys.py: " + why)


def map_code(display, code, names):
    syms = [x11.XStringToKeysym(n.encode()) for n in names] or [0]
    if 0 in syms and names:
        fail("no keysym named " + names[syms.index(0)])
    array = (ctypes.c_ulong * len(syms))(*syms)
    x11.XChangeKeyboardMapping(display, code, len(syms), array, 1)


def main():
    display = x11.XOpenDisplay(None)
    if not display:
        fail("cannot open the display")
    args = sys.argv[1:]
    steps = {"map", "unmap", "down", "up", "sleep"}
    while args:
        step = args.pop(0)
        if step not in steps or not args:
            fail("expected map, unmap, down, up or sleep with an argument, not " + step)
        if step == "sleep":
            x11.XSync(display, 0)
            time.sleep(float(args.pop(0)))
            continue
        code = int(args.pop(0))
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
