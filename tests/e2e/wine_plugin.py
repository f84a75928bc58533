"""pytest plugin for running the end-to-end suite against the Windows program under Wine.

scripts/test-windows loads it (``-p wine_plugin``). It does two things:

- Wine's console draws the program's screen on the pseudo-terminal in its own way: every
  character between "hide cursor" and "show cursor", runs of blanks as "erase to the end
  of the line" plus "cursor forward", line ends as CR CR LF, and a cleared screen as a
  repaint of blank lines from the top (one for the characters, one for the colours of
  the console's clearing). The harness's ``output``
  (the bytes the program wrote) is shown through a view that undoes exactly this
  encoding, so the checks of written lines see the text that the program wrote. The
  screen itself (rows, cells, colours, cursor) needs no such view.
- It deselects the checks that cannot hold on Windows or under Wine, each with its
  reason (WINE_ONLY_DIFFERENCES below), and writes each deselected test with its reason
  as one JSON line to the file named by --deselected-log. A file whose every test is
  deselected so ends with status 0; a file that collects no test at all still ends with
  pytest's "no tests collected" (5).
"""
import json
import re

import pytest

import harness

HIDE_CURSOR = b"\x1b[?25l"
SHOW_CURSOR = b"\x1b[?25h"
ERASE_TO_END_OF_LINE = b"\x1b[K"
CURSOR_FORWARD = re.compile(rb"\x1b\[(\d*)C")
WINE_LINE_END = b"\r\r\n"
# Home, then every row erased, then the cursor put back: Wine's drawing of a cleared
# screen buffer. Back to back ones come from one clearing.
BLANK_REPAINTS = re.compile(rb"(?:\x1b\[H(?:\x1b\[K\r\r\n)+\x1b\[K(?:\x1b\[\d+;\d+H)?)+")
HOME_AND_ERASE = b"\x1b[H\x1b[2J"

# Test ids (prefixes of pytest node ids) and why they cannot pass under Wine.
WINE_ONLY_DIFFERENCES = {
    "test_utf8_names.py::test_utf8_names_show_their_letters[C]":
        "Wine's console turns the characters into the Linux terminal's character set itself "
        "(\"ü\" into \"u\"), where a Windows console shows them as its font has them",
    "test_shell.py::test_wrong_key_is_answered_and_the_menu_keeps_waiting[Ctrl-C]":
        "the Windows console delivers Ctrl-C as an interrupt, also while a key is read",
    "test_shell.py::test_wrong_key_is_answered_and_the_menu_keeps_waiting[Esc]":
        "Wine's terminal input waits for the rest of an escape sequence after a lone Esc",
    "test_shell.py::test_wrong_key_is_answered_and_the_menu_keeps_waiting[F5]":
        "Wine's terminal input does not turn F5's sequence into a key",
    "test_shell.py::test_hang_up_ends_the_program":
        "Wine's loader is ended by the hang-up signal before the program sees it",
    "test_hosting_faults.py::test_closing_the_terminal_while_hosting_takes_the_game_off":
        "Wine's loader is ended by the hang-up signal before the program sees it",
    "test_shell.py::test_termination_signal_at_the_menu_ends_the_program":
        "Windows has no termination signal; the terminal's modes are Wine's",
    "test_catch_up.py::test_the_view_goes_back_to_the_scoreboard[Esc]":
        "Wine's terminal input waits for the rest of an escape sequence after a lone Esc",
    "test_game_list.py::test_esc_b_and_q_go_back_to_the_menu[Esc]":
        "Wine's terminal input waits for the rest of an escape sequence after a lone Esc",
    "test_game_list.py::test_a_resize_draws_the_list_again_with_the_highlighted_game":
        "Wine's console keeps the size of the terminal it started in: a resize never "
        "reaches the program",
    "test_watch_screens.py::test_a_terminal_too_small_shows_the_message":
        "Wine's console keeps the size of the terminal it started in: a resize never "
        "reaches the program",
    "test_watch_screens.py::test_a_resize_redraws_the_view_at_once":
        "Wine's console keeps the size of the terminal it started in: a resize never "
        "reaches the program",
    "test_watch_screens.py::test_a_stop_and_a_continue_redraw_the_scoreboard":
        "Windows has no stop and continue signals",
    "test_terminal_output.py::test_a_refresh_writes_only_the_cells_that_changed":
        "Wine's console writes the screen in its own bytes, not the program's, and keeps "
        "the size of the terminal it started in",
    "test_terminal_output.py::test_ctrl_z_at_the_menu_suspends":
        "Windows has no stop and continue signals",
    "test_terminal_output.py::test_the_prompt_is_drawn_again_after_a_resize_and_ctrl_z":
        "Windows has no stop and continue signals, and Wine's console keeps its size",
    "test_terminal_output.py::test_every_way_out_leaves_the_alternate_screen":
        "the Windows program draws in a console screen buffer of its own, which Wine's "
        "console shows on the terminal's main screen (the way back to the console's "
        "screen is tested apart)",
    "test_terminal_output.py::test_a_dumb_terminal_gets_plain_text":
        "the Windows console is named by no TERM",
    "test_demo.py::":
        "the demo is a Linux script that runs the Linux build's programs in tmux; the "
        "Windows build has nothing for it to run",
}


def undo_wine_rendering(data):
    """The bytes as the program wrote them, from Wine's drawing of them."""
    data = data.replace(HIDE_CURSOR, b"").replace(SHOW_CURSOR, b"")
    data = BLANK_REPAINTS.sub(HOME_AND_ERASE, data)
    data = data.replace(ERASE_TO_END_OF_LINE, b"")
    data = CURSOR_FORWARD.sub(lambda m: b" " * int(m.group(1) or b"1"), data)
    return data.replace(WINE_LINE_END, b"\r\n")


def _wine_output(self):
    with self._lock:
        return undo_wine_rendering(bytes(self._output))


def pytest_addoption(parser):
    parser.addoption("--deselected-log", default=None,
                     help="append each test deselected for Wine, with its reason, to this "
                          "file as a JSON line")


def pytest_configure(config):
    harness.Terminal.output = property(_wine_output, doc=harness.Terminal.output.__doc__)
    config._wine_deselected = []


def pytest_collection_modifyitems(config, items):
    kept, dropped = [], []
    for item in items:
        reason = next((why for prefix, why in WINE_ONLY_DIFFERENCES.items()
                       if item.nodeid.startswith(prefix)), None)
        (dropped if reason else kept).append(item)
        if reason:
            config._wine_deselected.append({"test": item.nodeid, "reason": reason})
    if dropped:
        config.hook.pytest_deselected(items=dropped)
        items[:] = kept
    path = config.getoption("--deselected-log")
    if path and config._wine_deselected:
        with open(path, "a") as log:
            for entry in config._wine_deselected:
                log.write(json.dumps(entry) + "\n")


@pytest.hookimpl(trylast=True)
def pytest_sessionfinish(session, exitstatus):
    # Nothing left to run because every test of the file was deselected for Wine on
    # purpose: that file passes.
    if (exitstatus == pytest.ExitCode.NO_TESTS_COLLECTED and session.config._wine_deselected
            and session.testscollected == 0):
        session.exitstatus = pytest.ExitCode.OK
