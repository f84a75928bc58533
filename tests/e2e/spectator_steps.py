"""Steps that the end-to-end tests of watching share: a spectator at the menu of a
terminal of any size, watching a game, its status row, the screen's fixed rows, the views'
keys, and the server's log written with a time of the test's choosing.
"""
import os
import re
import time

import harness
import program_steps as steps

TITLE = "Gridcaster v1.04"
WAITING_TEXT = "Officials timeout. Waiting for game..."
LEAVE_HINT = "Press B to go back to the main menu."
CATCH_UP_HINT = "Press S, Enter, Esc or space for the scoreboard, B or Q for the main menu."
FIELD_EDGE = "        " + "-" * 63

# The sizes that every screen must fit without scrolling.
SIZES = [(80, 22), (80, 24), (80, 25), (100, 40)]


def size_id(size):
    return f"{size[0]}x{size[1]}"


def wait_for_menu(terminal, timeout=harness.DEFAULT_TIMEOUT):
    """The main menu on a terminal of any size, drawn and quiet."""
    terminal.wait_for(steps.MENU_LAST, timeout=timeout)
    terminal.wait_quiet()


def start_at_menu(start_program, folder, size=(80, 25), **options):
    terminal = start_program(folder, columns=size[0], rows=size[1], **options)
    wait_for_menu(terminal)
    return terminal


def watch(terminal, number, games_line):
    """Option 2, the game number and Enter; waits for the first view of the game. Returns
    the count of redraws so far."""
    seen = steps.redraws(terminal)
    steps.watch_game(terminal, number, games_line)
    _, seen = steps.wait_for_redraw(terminal, seen)
    terminal.wait_for(LEAVE_HINT)
    return seen


def status(terminal):
    """The status on row 1: its right-aligned text, ending at column 78."""
    row = terminal.row(1)[:79].rstrip()
    return re.split(r"\s{2,}", row.strip())[-1] if row.strip() else ""


def wait_for_status(terminal, wanted, timeout=25.0):
    """Waits until the status matches `wanted` (a text, or a compiled pattern)."""
    if isinstance(wanted, str):
        check = lambda: status(terminal) == wanted  # noqa: E731
    else:
        check = lambda: wanted.fullmatch(status(terminal)) is not None  # noqa: E731
    terminal.wait_until(check, timeout, f"the status {wanted!r}")


def assert_fixed_rows(terminal):
    """The title on row 0 and the field's edges on rows 3 and 17: nothing scrolled."""
    rows = terminal.rows()
    assert rows[0].startswith(TITLE), terminal.dump()
    assert rows[3].rstrip() == FIELD_EDGE and rows[17].rstrip() == FIELD_EDGE, terminal.dump()
    assert terminal.scrolls() == 0, terminal.dump()


def assert_fixed_rows_of_view(terminal):
    """The catch-up view: the title on row 0, the hint on the last row, nothing scrolled."""
    rows = terminal.rows()
    assert rows[0].startswith(TITLE), terminal.dump()
    assert rows[-1].rstrip() == CATCH_UP_HINT, terminal.dump()
    assert terminal.scrolls() == 0, terminal.dump()


def publish(server, name, data, age_seconds=0):
    """Places the log on the server with its modification time `age_seconds` back."""
    server.put(name, data)
    when = time.time() - age_seconds
    os.utime(server.path(name) if hasattr(server, "path") else server.root / name,
             (when, when))


def next_refresh(terminal, seen, timeout=20.0):
    """Waits for the next full redraw after the `seen` ones; returns the new count."""
    _, seen = steps.wait_for_redraw(terminal, seen, timeout)
    return seen
