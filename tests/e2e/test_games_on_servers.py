"""Find a game's list and the spectator's status row against every FTP server of the
matrix (tests/servers): the sizes and times that the program reads from each server, its
listing, its answers to a log that is gone and its absence, as the screens show them.

- The list: three real hosts (games 1 to 3) and a log left behind long ago (game 10, its
  time set back on the server's disk). After the count line, one line per game sorted by
  number with its score, quarter, clock and how long ago its log changed by the server's
  time, the old one marked stale; then the prompt, where the old game can still be chosen.
- The status: a spectator of a real host sees how long ago the log changed after a new
  play; "server unreachable" with its reason while the server is down, the last copy
  still shown, while the host says its upload failed; the play written meanwhile once the
  server is back (the host tried again); and "game ended" once the host left.
"""
import math
import os
import re
import sys
import time

import pytest

import harness

sys.path.insert(0, str(harness.SOURCE_DIR / "tests" / "servers"))

import program_steps as steps  # noqa: E402
import servers  # noqa: E402
import spectator_steps as watching  # noqa: E402

# Tall enough for the count line, the four games and the prompt below the field.
LIST_SIZE = (80, 30)
# Each game's latest situation: (quarter words, the list's quarter, clock, score text).
SITUATIONS = {
    1: ("first", "Q1", "12:05", "Hawks 0, Pioneers 3."),
    2: ("third", "Q3", "8:41", "Hawks 14, Pioneers 10."),
    3: ("overtime", "OT", "4:10", "Hawks 27, Pioneers 27."),
    10: ("fourth", "Q4", "0:27", "Hawks 31, Pioneers 6."),
}
STALE_GAME = 10
STALE_SECONDS = 25 * 60 + 20
AGE = re.compile(r"updated (\d+) s ago")
UNREACHABLE = re.compile(r"server unreachable \((connection lost|timed out)\)")
# Seconds within which a spectator shows a change: its refresh period and a margin.
REFRESH_WAIT = 25.0


@pytest.fixture(params=servers.KINDS)
def server(request):
    with servers.FtpServer(request.param, password=harness.FTP_PASSWORD) as running:
        yield running


def game_log(number):
    """An earlier play, then the game's latest situation and a play after it."""
    quarter, _, clock, score = SITUATIONS[number]
    return (f"15:00 left in the first quarter. The score is Hawks 0, Pioneers 0.\r\n"
            f"\r\n"
            f"Kickoff of game {number}.\r\n"
            f"\r\n"
            f"{clock} left in the {quarter} quarter. The score is {score}\r\n"
            f"\r\n"
            f"Game {number}: number {number + 20} runs for 4 yards.\r\n").encode()


def change_text(age):
    """How the list and the status row say an age in seconds."""
    if age >= 600:
        return f"no change for {age // 60} min"
    return f"updated {age} s ago" if age < 60 else f"updated {age // 60} min ago"


def list_line(number, ages):
    """The list's line of a game for each of the ages it may show (columns of the list:
    number, score from 6, quarter from 44, clock ending at 51, age from 54)."""
    _, quarter, clock, score = SITUATIONS[number]
    start = f"{'#' + str(number):<6}{score:<38}{quarter:<3}{clock:>5}  "
    return {start + change_text(age) for age in ages}


def server_seconds(server, name):
    """The log's modification time on the server, in the whole seconds that MDTM gives."""
    return math.floor(os.stat(server.path(name)).st_mtime)


def host(start_program, folder, number, server, play_log):
    """A real host at the menu in `folder`, hosting game `number`, its log published."""
    (folder / "play.log").write_bytes(play_log)
    terminal = steps.start_at_menu(start_program, folder)
    steps.host_game(terminal, number)
    published = f"play{number}.log"
    steps.wait_for(lambda: server.read(published) == play_log, f"{published} published")
    return terminal


def wait_for_settled_status(terminal, wanted, timeout=REFRESH_WAIT):
    """The status, and the rest of the redraw that brought it (a slow console draws the
    status row before the field's)."""
    watching.wait_for_status(terminal, wanted, timeout)
    terminal.wait_quiet()


def test_the_list_shows_every_game_on_the_server(tmp_path, server, start_program):
    watching.publish(server, f"play{STALE_GAME}.log", game_log(STALE_GAME),
                     age_seconds=STALE_SECONDS)
    for number in (1, 2, 3):
        host(start_program, steps.folder_for(tmp_path, f"host{number}", server), number, server,
             game_log(number))
    assert server.read("games.txt").split() == [b"3"]

    folder = steps.folder_for(tmp_path, "spectator", server)
    spectator = watching.start_at_menu(start_program, folder, LIST_SIZE)
    before = math.floor(time.time())
    since = len(spectator.output)
    spectator.send(b"2")
    steps.wait_for_output(spectator, steps.PROMPT.rstrip(), since)
    after = math.floor(time.time())
    spectator.wait_quiet()

    rows = [row.rstrip() for row in spectator.rows()]
    assert rows[0] == "There are 3 games in progress.", spectator.dump()
    count_row = 0
    listed = rows[count_row + 1:count_row + 5]
    for line, number in zip(listed, (1, 2, 3, STALE_GAME)):
        changed = server_seconds(server, f"play{number}.log")
        assert line in list_line(number, range(before - changed, after - changed + 1)), \
            f"game {number}:\n{spectator.dump()}"
    assert listed[-1].endswith(f"no change for {STALE_SECONDS // 60} min")
    assert rows[count_row + 5:-1] == [""] * (len(rows) - count_row - 6), spectator.dump()
    watching.assert_choice_screen(spectator)

    # The game that nobody hosts any more can still be chosen; its status tells its age.
    seen = steps.redraws(spectator)
    spectator.send(f"{STALE_GAME}\r")
    watching.next_refresh(spectator, seen)
    spectator.wait_for(f"Game {STALE_GAME}: number {STALE_GAME + 20} runs for 4 yards.")
    assert watching.status(spectator) == f"no change for {STALE_SECONDS // 60} min", \
        spectator.dump()


def test_the_status_follows_the_host_and_the_server(tmp_path, server, start_program):
    host_folder = steps.folder_for(tmp_path, "host", server)
    log = steps.paragraph(1)
    hosting = host(start_program, host_folder, 1, server, log)
    spectator_folder = steps.folder_for(tmp_path, "spectator", server)
    spectator = watching.start_at_menu(start_program, spectator_folder)
    watching.watch(spectator, 1, "There is 1 game in progress.")
    spectator.wait_for(steps.play_text(1))
    watching.wait_for_status(spectator, AGE, timeout=2)

    # A new play: the age counts from the log's time on the server.
    log += steps.paragraph(2)
    (host_folder / "play.log").write_bytes(log)
    steps.wait_for(lambda: server.read("play1.log") == log, "the new play published")
    changed = server_seconds(server, "play1.log")
    spectator.wait_for(steps.play_text(2), timeout=REFRESH_WAIT)
    watching.wait_for_status(spectator, AGE, timeout=2)
    age = int(AGE.fullmatch(watching.status(spectator)).group(1))
    assert 0 <= age <= math.floor(time.time()) - changed, spectator.dump()

    # The server goes down: the spectator says why and keeps the last copy; a play written
    # meanwhile cannot be published.
    server.stop()
    wait_for_settled_status(spectator, UNREACHABLE)
    assert steps.play_text(2) in spectator.text()
    assert (spectator_folder / "play1.log").read_bytes() == log
    log += steps.paragraph(3)
    (host_folder / "play.log").write_bytes(log)
    watching.wait_for_status(
        hosting, re.compile(r"upload failed \((connection lost|timed out)\), trying again"))

    # Back: the host publishes the play by itself, and the spectator shows it.
    server.start()
    steps.wait_for(lambda: server.read("play1.log") == log, "the play published on return")
    watching.wait_for_status(hosting, re.compile(r"published \d+ s ago"), timeout=2)
    spectator.wait_for(steps.play_text(3), timeout=REFRESH_WAIT)
    watching.wait_for_status(spectator, AGE, timeout=2)

    # The host leaves: its log is deleted, and the spectator says that the game ended.
    hosting.send(b"Q")
    steps.wait_for_menu(hosting)
    assert not server.exists("play1.log")
    wait_for_settled_status(spectator, "game ended")
    assert steps.play_text(3) in spectator.text()
    assert (spectator_folder / "play1.log").read_bytes() == log
    watching.assert_fixed_rows(spectator)
    assert spectator.running()
