#!/usr/bin/env python3
"""foreground_job.py <folder> [--stalled-output] -- <program> [<arg>...]
Started by a terminal's shell, as its foreground job: runs the program with
the hang-up and interrupt signals at their default action, as the shell starts
a command, and writes into the folder what the shell could not tell once its
terminal has closed:
  pid           the program's process id, once it runs
  signals       each hang-up and interrupt the job got (the program is in the
                same process group, so it got them too), a line each with its
                sender: "SIGHUP from the kernel", "SIGHUP from process 123"
  status        the program's exit status as the shell's $? says it: the code
                it exited with, or 128 + the signal that ended it
This process itself lives through those signals (they are held and noted).
--stalled-output: the program's standard output and error go into a pipe of
one page that is never read, as to a logger that stalled; once its main
thread is stuck writing into it (its wait channel, /proc/<pid>/wchan, is a
pipe write), the file "stuck" is made.
A program still running after 600 s is killed (status 137)."""
import fcntl
import os
import signal
import sys
import time

RUN_LIMIT = 600
NOTED = {signal.SIGHUP, signal.SIGINT}


def write_file(folder, name, text):
    part = os.path.join(folder, name + ".part")
    with open(part, "w") as f:
        f.write(text)
    os.replace(part, os.path.join(folder, name))


def sender(info):
    if info.si_code == 0x80:  # SI_KERNEL
        return "the kernel"
    return "process %d" % info.si_pid


def wait_channel(pid):
    try:
        with open("/proc/%d/wchan" % pid) as f:
            return f.read()
    except OSError:
        return ""


def main():
    args = sys.argv[1:]
    if len(args) < 3 or "--" not in args:
        sys.exit(__doc__)
    split = args.index("--")
    options, program = args[:split], args[split + 1:]
    folder = options[0]
    stalled = "--stalled-output" in options[1:]

    signal.pthread_sigmask(signal.SIG_BLOCK, NOTED)
    actions = []
    unread = None
    if stalled:
        unread, written = os.pipe()
        fcntl.fcntl(written, fcntl.F_SETPIPE_SZ, 4096)
        actions = [(os.POSIX_SPAWN_DUP2, written, 1), (os.POSIX_SPAWN_DUP2, written, 2),
                   (os.POSIX_SPAWN_CLOSE, unread), (os.POSIX_SPAWN_CLOSE, written)]
    # Python itself ignores SIGPIPE: the program gets the default back, as
    # from a shell, with the held signals let through.
    pid = os.posix_spawnp(program[0], program, os.environ, file_actions=actions,
                          setsigmask=(), setsigdef=tuple(NOTED) + (signal.SIGPIPE, signal.SIGXFSZ))
    if stalled:
        os.close(written)
    write_file(folder, "pid", "%d\n" % pid)

    noted = []
    stuck = False
    deadline = time.monotonic() + RUN_LIMIT
    while True:
        info = signal.sigtimedwait(NOTED, 0.02)
        if info:
            noted.append("%s from %s\n" % (signal.Signals(info.si_signo).name, sender(info)))
            write_file(folder, "signals", "".join(noted))
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            break
        if stalled and not stuck and "pipe_write" in wait_channel(pid):
            stuck = True
            write_file(folder, "stuck", "")
        if time.monotonic() > deadline:
            os.kill(pid, signal.SIGKILL)
            deadline = float("inf")
    # Those that came with the end.
    while info := signal.sigtimedwait(NOTED, 0):
        noted.append("%s from %s\n" % (signal.Signals(info.si_signo).name, sender(info)))
    write_file(folder, "signals", "".join(noted))
    code = os.waitstatus_to_exitcode(status)
    write_file(folder, "status", "%d\n" % (128 - code if code < 0 else code))


if __name__ == "__main__":
    main()
