#!/usr/bin/env python3
"""terminal.py <screen file>: a terminal holding an interactive bash, as a
terminal window holds one: bash runs on a new pty, which is its controlling
terminal, and leads the session. Lines read on standard input act on it:
  type <text>   the text is typed and Enter pressed
  ctrl-c        Ctrl+C is pressed
  close         the terminal closes as its window does: its end of the pty
                goes, so the kernel hangs the pty up (SIGHUP to the shell);
                then this waits at most 60 s for the shell to end
The end of standard input closes it too. What the terminal shows goes to the
screen file; how the shell ended ("shell ended by signal 1", "shell exited
with 0", "shell did not end") to standard output, after which this ends."""
import os
import pty
import select
import signal
import sys
import time

SHELL_END_LIMIT = 60


def shell_end(pid):
    deadline = time.monotonic() + SHELL_END_LIMIT
    while time.monotonic() < deadline:
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            if os.WIFSIGNALED(status):
                return "shell ended by signal %d" % os.WTERMSIG(status)
            return "shell exited with %d" % os.WEXITSTATUS(status)
        time.sleep(0.02)
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    return "shell did not end"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    screen = open(sys.argv[1], "ab", buffering=0)
    env = dict(os.environ, PS1="$ ", HISTFILE="/dev/null", TERM="dumb")
    pid, master = pty.fork()
    if pid == 0:
        try:
            os.execvpe("bash", ["bash", "--norc", "--noprofile", "-i"], env)
        finally:
            os._exit(127)
    commands = sys.stdin.fileno()
    watched = [commands, master]
    pending = b""
    closing = False
    while not closing:
        ready, _, _ = select.select(watched, [], [])
        if master in ready:
            try:
                shown = os.read(master, 4096)
            except OSError:  # EIO: the shell and its jobs let go of the pty
                shown = b""
            if shown:
                screen.write(shown)
            else:
                watched.remove(master)
        if commands in ready:
            read = os.read(commands, 4096)
            pending += read
            if not read:
                pending += b"\nclose\n"
            while b"\n" in pending and not closing:
                line, pending = pending.split(b"\n", 1)
                word, _, rest = line.partition(b" ")
                if word == b"type":
                    os.write(master, rest + b"\r")
                elif word == b"ctrl-c":
                    os.write(master, b"\x03")
                elif word == b"close":
                    closing = True
                elif word:
                    sys.exit("terminal.py: no command " + line.decode(errors="replace"))
    os.close(master)
    print(shell_end(pid), flush=True)


if __name__ == "__main__":
    main()
