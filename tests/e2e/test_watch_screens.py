"""The spectator's screens on terminals of every size through the real program: "Find a
game" with its prompt on the last row, the scoreboard, the catch-up view and the way back to the menu
never scroll (the title stays on row 0) at 80x22, 80x24, 80x25 and 100x40; a terminal under
80x22 shows the too-small message while the refreshes go on, and the view comes back
within a second of a resize; Ctrl-S does not freeze the scoreboard; a stop and a continue
redraw it.
"""
import os
import signal
import textwrap
import time

import pytest

import program_steps as steps
import spectator_steps as watching

GAME_LINE = "There is 1 game in progress."
# A play whose text runs over many rows: wrapped at word boundaries, cut at the last row,
# never scrolling.
LONG_PLAY = ("Number 22 takes the handoff, cuts back inside, breaks two tackles and runs "
             "down the sideline for 40 yards before he is pushed out. " * 25).strip()
LOG = (steps.paragraph(1) + b"9:00 left in the third quarter. The score is Hawks 20, "
       b"Pioneers 5.\r\n\r\n" + LONG_PLAY.encode() + b"\r\n")


def play_rows(size):
    """The play text as the rows below the field show it: wrapped at word boundaries at the
    terminal's width (textwrap, not the program, breaks it), as many rows as there are,
    the last one's last cell left free."""
    rows = textwrap.wrap(LONG_PLAY, width=size[0], break_long_words=True)[:size[1] - 20]
    rows[-1] = rows[-1][:size[0] - 1].rstrip()
    return rows


def assert_scoreboard(terminal, size):
    watching.assert_fixed_rows(terminal)
    rows = [row.rstrip() for row in terminal.rows()]
    assert rows[19].strip() == watching.LEAVE_HINT, terminal.dump()
    # The play text fills the rows below the field, cut at the last one: far more rows than
    # the terminal has.
    assert len(textwrap.wrap(LONG_PLAY, width=size[0])) > size[1] - 20
    assert rows[20:] == play_rows(size), terminal.dump()


@pytest.mark.parametrize("size", watching.SIZES, ids=watching.size_id)
def test_no_spectator_screen_scrolls(size, workdir, ftp_server, start_program):
    ftp_server.put("games.txt", "1\n")
    ftp_server.put("play1.log", LOG)
    spectator = watching.start_at_menu(start_program, workdir, size)
    watching.assert_fixed_rows(spectator)

    # Find a game: the count, the list and the prompt, with the number typed on its row.
    since = len(spectator.output)
    spectator.send(b"2")
    steps.wait_for_output(spectator, steps.PROMPT.rstrip(), since)
    spectator.wait_quiet()
    watching.assert_choice_screen(spectator)
    assert GAME_LINE in spectator.text()
    seen = steps.redraws(spectator)
    spectator.send(b"1\r")

    # The scoreboard, the catch-up view, and back.
    watching.next_refresh(spectator, seen)
    spectator.wait_for(watching.LEAVE_HINT)
    assert_scoreboard(spectator, size)
    spectator.send(b"S")
    spectator.wait_for(watching.CATCH_UP_HINT, timeout=3)
    spectator.wait_quiet()
    watching.assert_fixed_rows_of_view(spectator)
    spectator.send(b" ")
    spectator.wait_for(watching.LEAVE_HINT, timeout=3)
    spectator.wait_quiet()
    assert_scoreboard(spectator, size)

    # Leaving: the menu on a cleared screen; then 0, which is no game number, and B.
    spectator.send(b"b")
    watching.wait_for_menu(spectator)
    watching.assert_fixed_rows(spectator)
    since = len(spectator.output)
    spectator.send(b"2")
    steps.wait_for_output(spectator, steps.PROMPT.rstrip(), since)
    spectator.send(b"0\r")
    spectator.wait_for("Not a game number: 0")
    spectator.wait_quiet()
    prompt_row = spectator.cursor()[1]
    assert spectator.row(prompt_row).rstrip() == steps.PROMPT.rstrip(), spectator.dump()
    assert spectator.scrolls() == 0
    spectator.send(b"b\r")
    watching.wait_for_menu(spectator)
    assert "Not a game number" not in spectator.text(), spectator.dump()
    watching.assert_fixed_rows(spectator)

    # No games at all: the message, then the menu.
    ftp_server.remove("games.txt")
    ftp_server.remove("play1.log")
    since = len(spectator.output)
    spectator.send(b"2")
    steps.wait_for_output(spectator, "There are no games in progress.", since)
    watching.assert_fixed_rows(spectator)
    time.sleep(2.5)
    watching.wait_for_menu(spectator)
    watching.assert_fixed_rows(spectator)


def test_a_terminal_too_small_shows_the_message_and_the_refreshes_go_on(workdir, ftp_server,
                                                                     start_program):
    ftp_server.put("games.txt", "1\n")
    ftp_server.put("play1.log", steps.paragraph(1))
    spectator = watching.start_at_menu(start_program, workdir)
    seen = watching.watch(spectator, 1, GAME_LINE)

    spectator.resize(70, 20)
    message = "Gridcaster needs a terminal of at least 80x22 (this one is 70x20)."
    spectator.wait_until(lambda: " ".join(spectator.text().split()) == message, 1.0,
                         "the too-small message")

    # A refresh while the terminal is too small: the copy is brought up to date.
    grown = steps.paragraph(1) + steps.paragraph(2)
    ftp_server.put("play1.log", grown)
    steps.wait_for(lambda: (workdir / "play1.log").read_bytes() == grown, "the refresh", 15)
    time.sleep(0.3)
    assert " ".join(spectator.text().split()) == message, spectator.dump()

    # Large enough again: the scoreboard is back within a second, with the new play.
    started = time.monotonic()
    spectator.resize(80, 25)
    spectator.wait_for(steps.play_text(2), timeout=1.0)
    assert time.monotonic() - started < 1.0
    spectator.wait_quiet()
    watching.assert_fixed_rows(spectator)
    assert spectator.row(19).strip() == watching.LEAVE_HINT


def test_a_resize_redraws_the_view_at_once(workdir, ftp_server, start_program):
    ftp_server.put("games.txt", "1\n")
    ftp_server.put("play1.log", LOG)
    spectator = watching.start_at_menu(start_program, workdir, (80, 22))
    watching.watch(spectator, 1, GAME_LINE)
    spectator.resize(100, 40)
    spectator.wait_until(lambda: spectator.row(39).strip() != "", 1.0, "the play text to row 39")
    spectator.wait_quiet()
    assert_scoreboard(spectator, (100, 40))
    spectator.send(b"s")
    spectator.wait_for(watching.CATCH_UP_HINT, timeout=2)
    spectator.resize(80, 24)
    spectator.wait_until(lambda: spectator.row(23).rstrip() == watching.CATCH_UP_HINT, 1.0,
                         "the hint on row 23")


def test_ctrl_s_does_not_freeze_the_scoreboard(workdir, ftp_server, start_program):
    ftp_server.put("games.txt", "1\n")
    ftp_server.put("play1.log", steps.paragraph(1))
    spectator = watching.start_at_menu(start_program, workdir)
    seen = watching.watch(spectator, 1, GAME_LINE)
    spectator.send(b"\x13")  # Ctrl-S
    ftp_server.put("play1.log", steps.paragraph(1) + steps.paragraph(2))
    watching.next_refresh(spectator, seen)
    spectator.wait_for(steps.play_text(2), timeout=2)
    spectator.send(b"q")
    watching.wait_for_menu(spectator)


def test_a_stop_and_a_continue_redraw_the_scoreboard(workdir, ftp_server, start_program):
    ftp_server.put("games.txt", "1\n")
    ftp_server.put("play1.log", steps.paragraph(1))
    spectator = watching.start_at_menu(start_program, workdir)
    watching.watch(spectator, 1, GAME_LINE)
    spectator.wait_quiet()
    screen = spectator.rows()
    seen = steps.redraws(spectator)
    os.kill(spectator.pid, signal.SIGTSTP)
    time.sleep(0.3)
    os.kill(spectator.pid, signal.SIGCONT)
    steps.wait_for_redraw(spectator, seen, timeout=1.0)
    assert spectator.rows()[2:] == screen[2:], spectator.dump()
    # The keys still work without Enter, unechoed.
    spectator.send(b"s")
    spectator.wait_for(watching.CATCH_UP_HINT, timeout=2)
    spectator.send(b"q")
    watching.wait_for_menu(spectator)
    assert spectator.running()


def test_a_game_watched_after_another_shows_nothing_of_the_first(workdir, ftp_server,
                                                                 start_program):
    # Game 2 well under way; game 3 has only its opening kick, with no score, quarter or
    # clock of its own yet.
    ftp_server.put("games.txt", "3\n")
    ftp_server.put("play2.log", LOG)
    ftp_server.put("play3.log", b"Kickoff to open the game.\r\n")
    spectator = watching.start_at_menu(start_program, workdir)
    watching.watch(spectator, 2, "There are 3 games in progress.")
    spectator.wait_quiet()
    assert "Hawks 20, Pioneers 5." in spectator.row(0), spectator.dump()
    assert spectator.row(7)[3] == "3", spectator.dump()
    spectator.send(b"b")
    watching.wait_for_menu(spectator)

    watching.watch(spectator, 3, "There are 3 games in progress.")
    spectator.wait_for("Kickoff to open the game.")
    spectator.wait_quiet()
    rows = spectator.rows()
    assert rows[0].rstrip() == watching.TITLE, spectator.dump()  # no score
    assert rows[7][3] == "1" and rows[10][2:6] == "0:00", spectator.dump()
    assert rows[1].strip() == watching.status(spectator), spectator.dump()  # no team
    for leftover in ("Hawks", "Pioneers", "9:00"):
        assert leftover not in spectator.text(), spectator.dump()
