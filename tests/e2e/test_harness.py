"""The end-to-end harness itself: once a program has ended, the screen holds everything it
wrote, even when the thread that reads the terminal was held up with bytes in hand (as
on a loaded machine) between reading them and feeding them to the screen."""
import threading
import time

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
