"""The application shell end to end: start-up and the failure screen, the main menu, the
About screen, and every way out of the program."""
import os
import re
import signal
import time

import pytest

import harness
from harness import FRAME, MARKER, NORMAL

TITLE_BAR = "Gridcaster v1.04" + " " * 63
BLANK_ROW = " " * 79
YARD_NUMBERS = "              G   10   20   30   40   50   40   30   20   10    G              "
SIDE_LINE = "        " + "-" * 63 + "        "
FIELD_ROW = "        |     |    |    |    |    |    |    |    |    |    |    |     |        "
FIELD = [BLANK_ROW, YARD_NUMBERS, SIDE_LINE] + [FIELD_ROW] * 13 + [SIDE_LINE, YARD_NUMBERS,
                                                                   BLANK_ROW]
MIDFIELD_COLUMN = 39
OPTIONS = ["1 - Start new game", "2 - Find a game", "3 - About Gridcaster", "4 - Exit"]
INVALID = "Please select a valid menu option."
PAUSE_PROMPT = "Press any key to continue . . . "
CLEAR_SCREEN = b"\x1b[2J"

ABOUT_FIRST_LINE = "Gridcaster v1.04        *Server info located in ServerInfo.dat*"
ABOUT_LINES = [
    "One of the people playing in game must first start Gridcaster ",
    "in server mode (option 1 in main menu). They will be given a game #. ",
    "Other users can then log in and watch that game after connecting ",
    "(menu option 2 will show a list of games in progress).",
]
ABOUT_QUIT_LINE = "Press Q at any time to quit during the game and shut down the program properly."
ABOUT_CATCH_UP_LINE = "Press S while watching a game to see its scoring plays and the plays you missed."

ESCAPE_SEQUENCE = re.compile(rb"\x1b(\[[0-?]*[ -/]*[@-~]|[@-Z\\-_])")


def printable(data):
    """The text of terminal output without its escape sequences and line breaks."""
    return ESCAPE_SEQUENCE.sub(b"", data).replace(b"\r", b"").replace(b"\n", b"")


def expected_field_row(row):
    """The text of screen row 1 to 19 with the ball marker at midfield."""
    text = FIELD[row - 1]
    if 4 <= row <= 16:
        mark = ">" if row in (4, 16) else "|"
        text = text[:MIDFIELD_COLUMN] + mark + text[MIDFIELD_COLUMN + 1:]
    return text


def assert_modes_restored(terminal):
    assert terminal.termios_after is not None
    assert harness.terminal_modes(terminal.termios_after) == \
        harness.terminal_modes(terminal.termios_before)


def assert_lines_written(terminal, lines):
    """Each line went out as it stands (blanks at its end are blank cells either way)."""
    output = terminal.output
    for line in lines:
        assert line.rstrip().encode() in output, line


def assert_shown_after_the_end(terminal, last_screen):
    """What the screen shows once the program has ended. On a terminal, the screen the
    program drew last (`last_screen` checks it): this emulator keeps no alternate screen,
    so what the program drew there stays in view. On the Windows console the console's own
    screen comes back, which held nothing here before the program: a blank screen, the
    cursor at its top."""
    if harness.RUNNER:
        assert terminal.text().strip() == "", terminal.dump()
        assert terminal.cursor() == (0, 0)
    else:
        last_screen()


def assert_fresh_menu(terminal):
    """The menu alone on the screen: title bar, field, the options, cursor at (0, 24)."""
    assert terminal.row(0)[:79] == TITLE_BAR
    for row in range(1, 20):
        assert terminal.row(row)[:79] == expected_field_row(row), row
    for offset, option in enumerate(OPTIONS):
        assert terminal.row(20 + offset).rstrip() == option
    assert terminal.row(24).strip() == ""
    assert terminal.cursor() == (0, 24)


def wait_for_menu(terminal):
    terminal.wait_for(OPTIONS[-1])
    terminal.wait_until(lambda: terminal.cursor() == (0, 24), what="cursor at (0, 24)")
    terminal.wait_quiet()


# Start-up and the failure screen.

def failure_rows(server, user):
    return ["Unable to connect to server specified in ServerInfo.dat", "",
            "Server: " + server, "Username: " + user, "",
            "*Please make sure the server, username, and password are correct.", "", ""]


WRONG_PASSWORD = "Wr0ng:p@ss/w%rd"

REFUSED = "The server refused the user name or password."
FAILURE_CASES = {
    # name: (ServerInfo.dat content, "folder" or None, FTP server running, server, user,
    # password, the line below the failure screen that says why)
    "no file": (None, True, "", "", None, "ServerInfo.dat was not found in this folder."),
    "a folder in place of the file": ("folder", True, "", "", None,
                                      "ServerInfo.dat is a folder, not a file."),
    "wrong password": (f"127.0.0.1\n{harness.FTP_USER}\n{WRONG_PASSWORD}\n", True,
                       "127.0.0.1", harness.FTP_USER, WRONG_PASSWORD, REFUSED),
    "password missing": (f"127.0.0.1 {harness.FTP_USER}\n", True,
                         "127.0.0.1", harness.FTP_USER, None, REFUSED),
    "no server listening": (f"127.0.0.1\n{harness.FTP_USER}\n{harness.FTP_PASSWORD}\n",
                            False, "127.0.0.1", harness.FTP_USER, harness.FTP_PASSWORD,
                            "The server could not be reached."),
    # Each value is cut to its row: a user name of 100 KB is not printed whole.
    "a user name of 100 KB": (f"127.0.0.1\n{'u' * 100_000}\n{WRONG_PASSWORD}\n", True,
                              "127.0.0.1", "u" * 66 + "...", WRONG_PASSWORD, None),
    "not a host": (f"ftp://127.0.0.1\n{harness.FTP_USER}\n{harness.FTP_PASSWORD}\n", True,
                   "ftp://127.0.0.1", harness.FTP_USER, harness.FTP_PASSWORD,
                   "The server in ServerInfo.dat is not a host name or address."),
    "an unknown setting": (f"127.0.0.1 {harness.FTP_USER} {harness.FTP_PASSWORD} prot=2121\n",
                           True, "127.0.0.1", harness.FTP_USER, harness.FTP_PASSWORD,
                           'ServerInfo.dat: unknown setting "prot" (port, tls, ca, mode).'),
    "a bad value": (f"127.0.0.1 {harness.FTP_USER} {harness.FTP_PASSWORD}\ntls=yes\n",
                    True, "127.0.0.1", harness.FTP_USER, harness.FTP_PASSWORD,
                    "ServerInfo.dat: tls=yes is not try, required or off."),
}


@pytest.mark.parametrize("case", FAILURE_CASES.keys())
def test_failed_connection_shows_the_failure_screen_and_ends(case, request, empty_workdir,
                                                            start_program):
    content, server_running, server, user, password, reason = FAILURE_CASES[case]
    if server_running:
        request.getfixturevalue("ftp_server")
    if content == "folder":
        (empty_workdir / harness.SERVER_INFO).mkdir()
    elif content is not None:
        harness.write_server_info(empty_workdir, text=content)
    terminal = start_program(empty_workdir)
    # The program could not start: status 1.
    assert terminal.wait_exit() == 1
    # Wine's console may still be passing the last screen on when the program has ended.
    terminal.wait_for("Unable to connect to server specified in ServerInfo.dat", timeout=10)
    terminal.wait_quiet(quiet=0.5, timeout=10)
    rows = terminal.rows()
    if reason is None:  # whichever reason the login gives, on its row
        reason = rows[8].rstrip()
        assert reason.startswith("The ") and len(reason) < harness.COLUMNS, terminal.dump()
    expected = failure_rows(server, user) + [reason]
    assert [line.rstrip() for line in rows[:9]] == [line.rstrip() for line in expected]
    assert_lines_written(terminal, expected)
    assert all(line.strip() == "" for line in rows[9:])
    assert terminal.cursor() == (0, 9)
    if password:
        assert password.encode() not in terminal.output
    assert_modes_restored(terminal)


def test_a_full_server_is_told_as_busy_on_the_failure_screen(tmp_path, empty_workdir,
                                                              start_program):
    """A server full of connections answers the login with 421: the program says that it is
    busy and tries again for 20 s; then the reason line says so with what the server said,
    not that it did not answer."""
    server = harness.FtpServer(tmp_path / "server", extra_args=["--max-cons", "1"]).start()
    try:
        harness.write_server_info(empty_workdir, server.host, server.user, server.password)
        terminal = start_program(empty_workdir)
        terminal.wait_for("The server is busy (too many connections); trying again...")
        started = time.monotonic()
        assert terminal.wait_exit(timeout=40) == 1  # the program could not start
        assert 17 <= time.monotonic() - started <= 25
        expected = (["The server is busy (too many connections); trying again..."] +
                    failure_rows(server.host, server.user) +
                    ["the server is busy: too many connections (421 Too many connections. "
                     "Service tem"])
        rows = terminal.rows()
        assert [line.rstrip() for line in rows[:10]] == expected
        assert all(line.strip() == "" for line in rows[10:])
        assert server.password.encode() not in terminal.output
    finally:
        server.stop()


def test_server_info_on_one_line_with_crlf_and_extra_words_connects(empty_workdir,
                                                                   ftp_server,
                                                                   start_program):
    harness.write_server_info(
        empty_workdir,
        text=f"  {ftp_server.host} {ftp_server.user}\r\n{ftp_server.password}\tmore words\r\n")
    terminal = start_program(empty_workdir)
    wait_for_menu(terminal)
    assert_fresh_menu(terminal)


# The main menu.

@pytest.mark.smoke
def test_menu_screen_cell_by_cell(program):
    wait_for_menu(program)
    assert_fresh_menu(program)
    for column in range(79):
        assert program.attributes(column, 0) == FRAME, (column, 0)
    for row in range(1, 20):
        for column in range(79):
            marker = column == MIDFIELD_COLUMN and 4 <= row <= 16
            assert program.attributes(column, row) == (MARKER if marker else FRAME), \
                (column, row)
    for row in range(0, 20):
        assert program.cell(79, row) == (" ",) + NORMAL, (79, row)
    for row in range(20, 25):
        for column in range(80):
            assert program.attributes(column, row) == NORMAL, (column, row)
    assert_lines_written(program, OPTIONS)


WRONG_KEYS = {
    "digit 5": (b"5", 1),
    "letter a": (b"a", 1),
    "Enter": (b"\r", 1),
    "Esc": (b"\x1b", 1),
    "Ctrl-C": (b"\x03", 1),
    "up arrow": (b"\x1b[A", 2),
    "F5": (b"\x1b[15~", 2),
}


@pytest.mark.parametrize("key", WRONG_KEYS.keys())
def test_wrong_key_is_answered_and_the_menu_keeps_waiting(key, program):
    data, answers = WRONG_KEYS[key]
    wait_for_menu(program)
    before = len(program.output)
    program.send(data)
    program.wait_until(lambda: program.output[before:].count(INVALID.encode()) == answers,
                       what=f"{answers} answers")
    program.wait_quiet()
    assert program.output[before:].count(INVALID.encode()) == answers
    # One fixed row below the options holds the answer; nothing scrolled.
    assert program.count(INVALID) == 1
    assert program.row(24).rstrip() == INVALID
    assert [program.row(20 + i).rstrip() for i in range(4)] == OPTIONS
    assert program.running()
    assert program.cursor() == (len(INVALID), 24)
    # Still the same menu: a right key is taken.
    program.send(b"4")
    assert program.wait_exit() == 0


def test_every_wrong_key_is_answered_on_the_same_row_and_nothing_scrolls(program):
    wait_for_menu(program)
    for count in range(1, 4):
        program.send(b"x")
        program.wait_until(lambda: program.output.count(INVALID.encode()) == count,
                           what=f"answer {count}")
    program.wait_quiet()
    assert program.row(0)[:79] == TITLE_BAR
    assert [program.row(row).rstrip() for row in range(20, 25)] == OPTIONS + [INVALID]
    assert program.output.count(INVALID.encode()) == 3


@pytest.mark.smoke
def test_option_4_ends_at_once_with_the_menu_on_the_screen(program):
    wait_for_menu(program)
    before = program.output
    program.send(b"4")
    assert program.wait_exit() == 0
    after = program.output[len(before):]
    assert printable(after) == b""
    if not harness.RUNNER:  # on the Windows console its own screen is drawn again
        assert CLEAR_SCREEN not in after
    assert_shown_after_the_end(program, lambda: assert_fresh_menu(program))
    assert_modes_restored(program)


# The About screen.

def open_about(terminal):
    terminal.send(b"3")
    terminal.wait_for(PAUSE_PROMPT.rstrip())
    terminal.wait_quiet()


def test_about_screen(program):
    wait_for_menu(program)
    open_about(program)
    rows = [line.rstrip() for line in program.rows()]
    assert rows[0] == ABOUT_FIRST_LINE
    credit = rows[1]
    assert re.fullmatch(r"\S.* \(.+\)\.?", credit), credit
    assert "@" not in credit
    assert rows[2:11] == [""] + [line.rstrip() for line in ABOUT_LINES] + \
        ["", ABOUT_QUIT_LINE, ABOUT_CATCH_UP_LINE, PAUSE_PROMPT.rstrip()]
    assert all(line == "" for line in rows[11:])
    assert program.cursor() == (len(PAUSE_PROMPT), 10)
    for row in range(0, 11):
        for column in range(80):
            assert program.attributes(column, row) == NORMAL, (column, row)
    assert_lines_written(program, [ABOUT_FIRST_LINE] + ABOUT_LINES + [ABOUT_QUIT_LINE])


@pytest.mark.parametrize("key", [b"x", b"\x1b[B", b"4"], ids=["letter", "arrow", "digit 4"])
def test_about_pause_returns_to_a_fresh_menu_on_a_cleared_screen(key, program):
    wait_for_menu(program)
    open_about(program)
    program.send(key)
    wait_for_menu(program)
    assert_fresh_menu(program)
    text = program.text()
    assert "Server info" not in text and PAUSE_PROMPT.strip() not in text
    # The key that ended the pause, both codes of it, went to the pause, not to the menu.
    assert INVALID not in text
    assert program.running()


def test_menu_behaves_the_same_after_many_rounds(program):
    wait_for_menu(program)
    for _ in range(5):
        open_about(program)
        program.send(b" ")
        wait_for_menu(program)
        assert_fresh_menu(program)
    before = len(program.output)
    program.send(b"\x1b[D")
    program.wait_until(lambda: program.output[before:].count(INVALID.encode()) == 2,
                       what="two answers to the two codes of an arrow")
    program.send(b"4")
    assert program.wait_exit() == 0
    assert_modes_restored(program)


# Other ways out.

def test_ctrl_c_during_the_about_pause_ends_the_program(program):
    wait_for_menu(program)
    open_about(program)
    before = program.output
    program.send(b"\x03")
    assert program.wait_exit() == 130  # 128 and the interrupt signal's number
    assert printable(program.output[len(before):]) == b""

    def about_stays():
        assert program.row(0).rstrip() == ABOUT_FIRST_LINE

    assert_shown_after_the_end(program, about_stays)
    assert_modes_restored(program)


def test_hang_up_ends_the_program(program):
    wait_for_menu(program)
    program.hang_up()
    assert program.wait_exit() == 0


def test_end_of_input_ends_the_program(workdir, start_program):
    terminal = start_program(workdir, stdin="/dev/null")
    assert terminal.wait_exit() == 0

    def menu_stays():
        assert terminal.row(20).rstrip() == OPTIONS[0]

    assert_shown_after_the_end(terminal, menu_stays)
    assert_modes_restored(terminal)


def test_termination_signal_at_the_menu_ends_the_program_and_restores_the_terminal(program):
    wait_for_menu(program)
    os.kill(program.pid, signal.SIGTERM)
    assert program.wait_exit() == 0
    assert_modes_restored(program)
