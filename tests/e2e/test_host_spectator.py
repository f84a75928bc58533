"""Hosting and watching a game end to end: a host publishing its play.log through the real
FTP server, spectators following it on their scoreboards, and the ways out of both."""
import re
import time

import pytest

import harness
import program_steps as steps

OPTIONS = ["1 - Start new game", "2 - Find a game", "3 - About Gridcaster", "4 - Exit"]
TITLE = "Gridcaster v1.04"
NO_LOG_PLAY_TEXT = "Officials timeout. Waiting for game..."

KICKOFF = (b"Kickoff to open the game.\r\n"
           b"\r\n"
           b"14:52 left in the first quarter. The score is 0 to 0.\r\n"
           b"\r\n"
           b"Number 22 runs off tackle for 6 yards. That was a strong run.\r\n")
FIRST_PLAY = "Number 22 runs off tackle for 6 yards."
NEXT_PLAY = "Number 81 catches the pass for 12 yards."
NEXT_PARAGRAPH = f"\r\n{NEXT_PLAY} That was a long throw.\r\n".encode()

# Keys that must leave neither loop. Page Down and F8 arrive as two codes whose second one
# is the code of "Q" and of "B".
IGNORED_KEYS = [b"x", b"5", b"\r", b" ", b"\x1b[A", b"\x1b[6~", b"\x1b[19~", b"\x1b"]


def assert_fresh_menu(terminal):
    """The menu alone on a cleared screen."""
    rows = [line.rstrip() for line in terminal.rows()]
    assert rows[0].startswith(TITLE), terminal.dump()
    assert rows[20:24] == OPTIONS, terminal.dump()
    text = terminal.text()
    for leftover in (steps.HOST_HINT, steps.LEAVING, "This is game #", "Joining game #",
                     "Press B"):
        assert leftover not in text, terminal.dump()


def host_game(terminal, number, play=FIRST_PLAY):
    """Option 1 on a terminal at the menu; checks the host screen of game `number`: the
    scoreboard of its published log with its `play`, the game's number where the
    spectator's hint stands."""
    steps.host_game(terminal, number)
    terminal.wait_for(play)
    terminal.wait_quiet()
    rows = [line.rstrip() for line in terminal.rows()]
    assert rows[0].startswith(TITLE)
    assert rows[19] == " " * 20 + f"This is game #{number}   {steps.HOST_HINT}", terminal.dump()
    assert rows[20].startswith(play), terminal.dump()


def without_status_and_hint(rows):
    """The rows that the host's screen and the spectator's show alike."""
    return [row for index, row in enumerate(rows) if index not in (1, 19)]


def wait_for_file(predicate, what, timeout=5.0):
    deadline = time.monotonic() + timeout
    while not predicate():
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.01)


def counter(ftp_server):
    data = ftp_server.get("games.txt")
    return None if data is None else int(data.split()[0])


def test_a_host_publishes_and_a_spectator_follows(tmp_path, ftp_server, start_program):
    ftp_server.put("games.txt", "1\n")  # one game already in progress
    host_folder = steps.folder_for(tmp_path, "host", ftp_server, KICKOFF)
    play_log = host_folder / "play.log"
    host = steps.start_at_menu(start_program, host_folder)

    host_game(host, 2)
    assert b"Starting game. Please standby..." in host.output
    assert counter(ftp_server) == 2
    wait_for_file(lambda: ftp_server.get("play2.log") == KICKOFF, "the first upload", 2.0)

    # Other keys leave the host publishing, with its screen untouched.
    # (Row 1, the status, ticks by itself: "published 0 s ago", "1 s ago" ...)
    def without_status(rows):
        return rows[:1] + rows[2:]

    screen = host.rows()
    for key in IGNORED_KEYS:
        host.send(key)
    host.wait_quiet(quiet=0.5)
    assert without_status(host.rows()) == without_status(screen) and host.running()
    assert "published" in host.row(1), host.dump()

    spectator_folder = steps.folder_for(tmp_path, "spectator", ftp_server)
    # The spectator keeps the program's own clocks: its refreshes come 10 s apart.
    spectator = steps.start_at_menu(start_program, spectator_folder, clocks=harness.OWN_CLOCKS)
    seen = steps.redraws(spectator)
    steps.watch_game(spectator, b"2\r", "There are 2 games in progress.")
    first_draw, seen = steps.wait_for_redraw(spectator, seen)
    assert b"Joining game #2 to start..." in spectator.output
    spectator.wait_for(FIRST_PLAY)
    assert (spectator_folder / "play2.log").read_bytes() == KICKOFF

    # The host sees the log grow and publishes it at once.
    with open(play_log, "ab") as log:
        log.write(NEXT_PARAGRAPH)
    grown = KICKOFF + NEXT_PARAGRAPH
    # (At once: long before the spectator's next refresh; a busy machine may take seconds.)
    wait_for_file(lambda: ftp_server.get("play2.log") == grown, "the grown log", 5.0)

    # Other keys leave the spectator watching; the new play shows at the next refresh.
    for key in IGNORED_KEYS:
        spectator.send(key)
    spectator.wait_quiet(quiet=0.5)
    assert FIRST_PLAY in spectator.text() and spectator.running()
    second_draw, seen = steps.wait_for_redraw(spectator, seen)
    spectator.wait_for(NEXT_PLAY)
    assert 9.0 <= second_draw - first_draw <= 14.0, second_draw - first_draw
    # The host sees what its spectators see.
    host.wait_for(NEXT_PLAY)
    assert without_status_and_hint(host.rows()) == without_status_and_hint(spectator.rows()), \
        host.dump() + spectator.dump()

    # A shrinking log is published as well.
    play_log.write_bytes(KICKOFF[:30])
    wait_for_file(lambda: ftp_server.get("play2.log") == KICKOFF[:30], "the shrunk log", 5.0)

    # B takes the spectator back to a fresh menu; its copy of the log stays.
    spectator.send(b"B")
    steps.wait_for_menu(spectator, timeout=3)
    assert_fresh_menu(spectator)
    assert (spectator_folder / "play2.log").read_bytes() == grown
    assert spectator.running()

    # Q ends hosting: the game leaves the server, the working files go, the menu returns.
    host.send(b"Q")
    steps.wait_for_menu(host, timeout=5)
    assert_fresh_menu(host)
    assert steps.LEAVING.encode() in host.output
    assert counter(ftp_server) == 1
    assert not ftp_server.exists("play2.log")
    assert not any((host_folder / name).exists() for name in steps.HOST_WORK_FILES)
    assert play_log.read_bytes() == KICKOFF[:30]
    assert host.running()


def test_a_spectator_of_a_game_without_a_log_keeps_waiting(workdir, ftp_server,
                                                            start_program):
    ftp_server.put("games.txt", "1\n")
    # The refreshes of a game without a log change nothing on the screen: the server's
    # log of commands shows when they come.
    command_log = workdir.parent / "commands.log"
    ftp_server.extra_args += ["--command-log", str(command_log)]
    ftp_server.restart()
    spectator = steps.start_at_menu(start_program, workdir, clocks=harness.OWN_CLOCKS)

    # Entries that are no game number are told back, and the prompt asks again; an empty
    # Enter asks again; B goes back to the menu on a cleared screen.
    since = steps.watch_game(spectator, b"", "There is 1 game in progress.")
    for typed in ("abc", "-5", "0", "2abc", "1 2", "4294967297", "99999999999"):
        spectator.send(f"{typed}\r".encode())
        spectator.wait_for(f"Not a game number: {typed}")
        spectator.wait_quiet()
        column, row = spectator.cursor()
        assert spectator.row(row).rstrip() == steps.PROMPT.rstrip(), spectator.dump()
        assert spectator.row(row - 1).rstrip() == f"Not a game number: {typed}"
        assert column == len(steps.PROMPT), spectator.dump()
    spectator.send(b"\r")
    spectator.wait_quiet()
    assert b"Joining game #" not in spectator.output[since:]
    assert spectator.scrolls() == 0
    spectator.send(b"B\r")
    steps.wait_for_menu(spectator)
    assert_fresh_menu(spectator)
    assert "Not a game number" not in spectator.text(), spectator.dump()
    assert list(workdir.glob("play*.log")) == []

    seen = steps.redraws(spectator)
    steps.watch_game(spectator, b"\r  5  \r", "There is 1 game in progress.")
    steps.wait_for_redraw(spectator, seen)
    spectator.wait_for(NO_LOG_PLAY_TEXT)
    first, second = steps.command_bursts(command_log, 2, timeout=30)
    assert 9.0 <= second - first <= 14.0, second - first
    assert NO_LOG_PLAY_TEXT in spectator.text()

    spectator.send(b"q")
    steps.wait_for_menu(spectator, timeout=3)
    assert_fresh_menu(spectator)


NO_GAMES_CASES = {
    # name: (the server's games.txt or None, what Find a game says)
    "no counter": (None, "There are no games in progress."),
    "counter at 0": (b"0\n", "There are 0 games in progress."),
}


@pytest.mark.parametrize("case", NO_GAMES_CASES.keys())
def test_find_a_game_without_games_says_so_and_returns_to_the_menu(case, workdir, ftp_server,
                                                                  start_program):
    counter_file, message = NO_GAMES_CASES[case]
    if counter_file is not None:
        ftp_server.put("games.txt", counter_file)
    spectator = steps.start_at_menu(start_program, workdir)
    since = len(spectator.output)
    cleared = spectator.output.count(steps.CLEAR_SCREEN)
    spectator.send(b"2")
    steps.wait_for_output(spectator, message, since)
    said = time.monotonic()

    # The message stands for two seconds, then a fresh menu on a cleared screen; no
    # prompt, nothing watched.
    spectator.wait_until(lambda: spectator.output.count(steps.CLEAR_SCREEN) > cleared, 5,
                         "the screen cleared")
    assert time.monotonic() - said >= 1.5
    steps.wait_for_menu(spectator)
    assert_fresh_menu(spectator)
    assert steps.PROMPT.encode() not in spectator.output[since:]
    assert spectator.running()
    assert list(workdir.glob("play*.log")) == []

    # The menu goes on working: a game registered meanwhile is found and watched.
    ftp_server.put("games.txt", b"1\n")
    seen = steps.redraws(spectator)
    steps.watch_game(spectator, 1, "There is 1 game in progress.")
    steps.wait_for_redraw(spectator, seen)
    spectator.wait_for(NO_LOG_PLAY_TEXT)
    spectator.send(b"q")
    steps.wait_for_menu(spectator, timeout=3)
    assert_fresh_menu(spectator)


@pytest.mark.smoke
def test_ctrl_c_while_hosting_ends_at_once_and_leaves_the_game_registered(
        workdir, ftp_server, start_program):
    (workdir / "play.log").write_bytes(KICKOFF)
    host = steps.start_at_menu(start_program, workdir)
    host_game(host, 1)
    wait_for_file(lambda: ftp_server.get("play1.log") == KICKOFF, "the first upload", 2.0)

    host.send(b"\x03")
    assert host.wait_exit(timeout=2) == 130
    assert harness.terminal_modes(host.termios_after) == \
        harness.terminal_modes(host.termios_before)
    assert steps.LEAVING.encode() not in host.output
    assert counter(ftp_server) == 1
    assert ftp_server.get("play1.log") == KICKOFF
    assert all((workdir / name).exists() for name in steps.HOST_WORK_FILES)


def test_hosts_at_the_same_time_get_different_numbers(tmp_path, ftp_server, start_program):
    hosts, logs = [], []
    for index in (1, 2, 3):
        log = f"Game {index} kicks off.\r\n".encode()
        folder = steps.folder_for(tmp_path, f"host{index}", ftp_server, log)
        hosts.append(steps.start_at_menu(start_program, folder))
        logs.append(log)
    # All three press 1 at the same moment.
    for host in hosts:
        host.send(b"1")
    numbers = []
    for host in hosts:
        host.wait_for(steps.HOST_HINT)
        numbers.append(int(re.search(r"This is game #(-?\d+)", host.text()).group(1)))
    assert sorted(numbers) == [1, 2, 3]
    for number, log in zip(numbers, logs):
        wait_for_file(lambda: ftp_server.get(f"play{number}.log") == log, "an upload", 2.0)
    assert counter(ftp_server) == 3
    assert steps.leftovers(ftp_server) == []
    log_of = dict(zip(numbers, logs))
    hosts = [host for _, host in sorted(zip(numbers, hosts), key=lambda pair: pair[0])]

    hosts[0].send(b"b")
    steps.wait_for_menu(hosts[0], timeout=5)
    assert counter(ftp_server) == 2
    assert not ftp_server.exists("play1.log")

    # Two games are counted, but game 3 is still being published: the next host must
    # take neither 2 nor 3, and the counter then says 4, so that no later host takes 4. It
    # has no log yet, so nothing is published until one appears.
    fourth_folder = steps.folder_for(tmp_path, "host4", ftp_server)
    fourth = steps.start_at_menu(start_program, fourth_folder)
    host_game(fourth, 4, play=NO_LOG_PLAY_TEXT)
    assert counter(ftp_server) == 4
    time.sleep(0.5)
    assert not ftp_server.exists("play4.log")
    (fourth_folder / "play.log").write_bytes(b"Game 4 kicks off.\r\n")
    wait_for_file(lambda: ftp_server.get("play4.log") == b"Game 4 kicks off.\r\n",
                  "the log written after hosting began", 5.0)
    fourth.wait_for("Game 4 kicks off.")
    assert ftp_server.get("play2.log") == log_of[2]
    assert ftp_server.get("play3.log") == log_of[3]
    assert all(host.running() for host in hosts + [fourth])
