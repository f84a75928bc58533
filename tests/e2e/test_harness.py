"""The end-to-end harness itself: once a program has ended, the screen holds everything it
wrote, even when the thread that reads the terminal was held up with bytes in hand (as
on a loaded machine) between reading them and feeding them to the screen.

A program that cannot be started (missing, not executable, or being written, as while a
build links it again) is named with the reason at once, not met as a blank screen; a
wait that runs out says what became of the program.

Closing a terminal whose program has ended leaves alone whatever process now has the
program's number: the number stays the ended program's own until the terminal is closed."""
import contextlib
import os
import shutil
import subprocess
import threading
import time

import pytest

import harness

LAST_WORDS = "THE LAST WORDS"
WRITER = ("import os, sys; os.write(1, b'the screen fills up. ' * 200 + sys.argv[1].encode())")


class ReaderHeldUp:
    """The terminal's lock, taken late by its reader thread: the reader has read a chunk
    and is held up for `delay` seconds before it feeds it to the screen."""

    def __init__(self, terminal, delay=0.5):
        self._lock = terminal._lock
        self._terminal = terminal
        self._delay = delay

    def __enter__(self):
        if threading.current_thread() is self._terminal._reader:
            time.sleep(self._delay)
        return self._lock.__enter__()

    def __exit__(self, *exc):
        return self._lock.__exit__(*exc)


def test_the_screen_after_the_end_holds_the_last_bytes(tmp_path):
    terminal = harness.Terminal(tmp_path, program=harness.PYTHON, runner=[],
                                args=["-c", WRITER, LAST_WORDS])
    terminal._lock = ReaderHeldUp(terminal)
    try:
        terminal.start()
        assert terminal.wait_exit() == 0
        assert LAST_WORDS.encode() in terminal.output
        assert LAST_WORDS in terminal.text(), terminal.dump()
    finally:
        terminal.close()


def missing(folder, stack):
    return folder / "gone"


def not_executable(folder, stack):
    # Also how a linker leaves its output until it has written all of it.
    path = folder / "plain"
    path.write_bytes(b"#!/bin/sh\n")
    return path


def being_written(folder, stack):
    # A program that a build still holds open for writing.
    path = folder / "relinked"
    shutil.copy(shutil.which("true"), path)
    stack.enter_context(open(path, "r+b"))
    return path


@pytest.mark.parametrize("make, reason", [
    (missing, "No such file or directory"),
    (not_executable, "Permission denied"),
    (being_written, "Text file busy"),
], ids=["missing", "not executable", "being written"])
def test_a_program_that_cannot_be_started_is_named_with_the_reason(tmp_path, make, reason):
    with contextlib.ExitStack() as stack:
        program = make(tmp_path, stack)
        terminal = harness.Terminal(tmp_path, program=str(program), runner=[])
        stack.callback(terminal.close)
        with pytest.raises(RuntimeError) as failure:
            terminal.start()
        assert str(program) in str(failure.value) and reason in str(failure.value)
        assert terminal.status == 127  # the child was reaped
        assert terminal._master is None and terminal._slave is None


@pytest.mark.parametrize("code, ends, state", [
    ("import sys; sys.exit(3)", True, "the program ended with status 3"),
    ("import os, signal; os.kill(os.getpid(), signal.SIGKILL)", True,
     "the program was killed by signal 9"),
    ("import time; time.sleep(30)", False, "the program is still running"),
], ids=["ended", "killed", "running"])
def test_a_wait_that_runs_out_says_what_became_of_the_program(tmp_path, code, ends, state):
    terminal = harness.Terminal(tmp_path, program=harness.PYTHON, runner=[],
                                args=["-c", code])
    try:
        terminal.start()
        if ends:  # waits for the end, leaving the reaping to the harness
            os.waitid(os.P_PID, terminal.pid, os.WEXITED | os.WNOWAIT)
        with pytest.raises(AssertionError) as failure:
            terminal.wait_for("words it never writes", timeout=0.3)
        assert state in str(failure.value) and "0 bytes written" in str(failure.value)
    finally:
        terminal.close()


def closing_after_the_end_spares_the_next_program(folder):
    """In a process-number space of its own: a program ends, and the next program started
    is given its number if that number is free (as happens sooner or later on a busy
    machine, whose numbers go round); closing the first terminal must not end it."""
    first = harness.Terminal(folder, program=harness.PYTHON, runner=[], args=["-c", ""])
    first.start()
    assert first.wait_exit() == 0
    with open("/proc/sys/kernel/ns_last_pid", "w") as next_number:
        next_number.write(str(first.pid - 1))  # the next process gets first.pid if free
    waiting = "import sys; sys.stdin.readline(); print('still here')"
    second = harness.Terminal(folder, program=harness.PYTHON, runner=[],
                              args=["-c", waiting])
    try:
        second.start()
        first.close()
        second.send(b"\r")
        second.wait_for("still here")
        assert second.wait_exit() == 0
    finally:
        second.close()


def test_closing_a_terminal_after_its_program_ended_spares_the_next_program(tmp_path):
    scenario = ("import sys; sys.path.insert(0, sys.argv[1]); import test_harness; "
                "test_harness.closing_after_the_end_spares_the_next_program(sys.argv[2])")
    run = subprocess.run(["unshare", "--pid", "--fork", "--mount-proc", harness.PYTHON,
                          "-c", scenario, os.path.dirname(__file__), str(tmp_path)],
                         capture_output=True, text=True, timeout=60)
    assert run.returncode == 0, run.stdout + run.stderr
