"""Find a game through the real program, a screen of its own: the count line, the list of
the games whose logs are on the server (number, score, quarter, clock and how long ago the
log changed; a stale one marked), a highlight that Up, Down, Page Up and Page Down move and
Enter watches, a resize that draws it again, the prompt on the last row edited as a user
expects, a game that the counter does not count
but the list finds, and keys typed while "no games" is shown never taken for the menu's.
"""
import re
import time

import pytest

import harness
import program_steps as steps
import spectator_steps as watching

KICKOFF = (b"Kickoff to open the game.\r\n"
           b"\r\n"
           b"14:52 left in the first quarter. The score is Hawks 0, Pioneers 0.\r\n"
           b"\r\n"
           b"Number 22 runs off tackle for 6 yards.\r\n")


def game_log(number):
    """A log whose latest situation tells the game apart: the score and the clock."""
    return (f"{10 - number}:3{number} left in the second quarter. "
            f"The score is Hawks {number * 7}, Pioneers {number}.\r\n"
            f"\r\n"
            f"Number {number} runs for 3 yards.\r\n").encode()


def list_lines(terminal):
    """The rows of the list: those that start with "#"."""
    return watching.choice_lines(terminal)


def highlighted(terminal):
    """The number of the game whose row is in the marker's colours; None unless exactly
    one is (a console that draws slowly may show the old row lit beside the new one)."""
    lit = [row for row in range(len(terminal.rows()))
           if terminal.attributes(10, row) == harness.MARKER]
    return int(terminal.row(lit[0]).split()[0][1:]) if len(lit) == 1 else None


def find_a_game(terminal):
    """Option 2; waits for the prompt. Returns where in the output this round began."""
    since = len(terminal.output)
    terminal.send(b"2")
    steps.wait_for_output(terminal, steps.PROMPT.rstrip(), since)
    terminal.wait_quiet()
    return since


def host(start_program, tmp_path, server, number):
    """A host of a game whose log tells it apart; returns its terminal and game number."""
    folder = steps.folder_for(tmp_path, f"host{number}", server, game_log(number))
    terminal = steps.start_at_menu(start_program, folder)
    terminal.send(b"1")
    terminal.wait_for(steps.HOST_HINT)
    terminal.wait_for("This is game #")
    shown = int(re.search(r"This is game #(\d+)", terminal.text()).group(1))
    steps.wait_for(lambda: server.get(f"play{shown}.log") == game_log(number), "the upload")
    return terminal, shown


def expected_line(number, score_of):
    """How the list starts the line of game `number`, and what it ends with."""
    return f"#{number}", f"Hawks {score_of * 7}, Pioneers {score_of}."


@pytest.mark.parametrize("size", [(80, 22), (80, 25), (100, 40)], ids=watching.size_id)
def test_the_list_shows_every_game_on_the_server(size, tmp_path, ftp_server, start_program):
    # A log left behind 25 minutes ago by a host that went away: game 1. Three hosts take
    # the next numbers.
    watching.publish(ftp_server, "play1.log", game_log(1), age_seconds=25 * 60 + 20)
    numbers = [host(start_program, tmp_path, ftp_server, n)[1] for n in (2, 3, 4)]
    assert numbers == [2, 3, 4]

    spectator = watching.start_at_menu(start_program, steps.folder_for(tmp_path, "spectator",
                                                                       ftp_server), size)
    find_a_game(spectator)
    rows = [row.rstrip() for row in spectator.rows()]
    # The count line on row 0, every game right below it, the prompt on the last row.
    watching.assert_choice_screen(spectator)
    lines = list_lines(spectator)
    assert rows[1:5] == lines and len(lines) == 4, spectator.dump()
    assert rows[5:-1] == [""] * (len(rows) - 6), spectator.dump()
    for number, line in zip([1, 2, 3, 4], lines):
        start, score = expected_line(number, number)
        assert line.startswith(start) and score in line, line
        assert line.endswith("no change for 25 min" if number == 1 else " s ago"), line
        if number > 1:
            assert re.search(rf"Q2 +{10 - number}:3{number} +updated \d+ s ago$", line), line
    assert highlighted(spectator) == 1

    # Any number may be typed; game 3 is watched.
    seen = steps.redraws(spectator)
    spectator.send(b"3\r")
    watching.next_refresh(spectator, seen)
    spectator.wait_for("Number 3 runs for 3 yards.")


# The keys, from the first game highlighted at 80x24 (21 rows of games), and the game
# highlighted after them with the first game shown.
MOVES = {
    "down": (b"\x1b[B" * 3, 4, 1),
    "down past the page": (b"\x1b[B" * 25, 26, 6),
    "page down": (b"\x1b[6~", 22, 10),
    "page down twice, up": (b"\x1b[6~\x1b[6~\x1b[A", 29, 10),
    "page down, page up": (b"\x1b[6~\x1b[5~", 1, 1),
    "up at the top": (b"\x1b[A", 1, 1),
}


@pytest.mark.parametrize("moves", MOVES.keys())
def test_the_keys_move_the_highlight_and_enter_watches_it(moves, workdir, ftp_server,
                                                          start_program):
    publish_thirty_games(ftp_server)
    spectator = watching.start_at_menu(start_program, workdir, (80, 24))
    find_a_game(spectator)
    assert highlighted(spectator) == 1
    keys, lit, first = MOVES[moves]
    spectator.send(keys)
    spectator.wait_until(lambda: highlighted(spectator) == lit, 5, f"game {lit} highlighted")
    spectator.wait_quiet()
    watching.assert_choice_screen(spectator)
    lines = list_lines(spectator)
    assert len(lines) == 21 and lines[0].startswith(f"#{first} "), spectator.dump()
    watch_the_highlighted_game(spectator, lit)


def publish_thirty_games(ftp_server):
    for number in range(1, 31):
        watching.publish(ftp_server, f"play{number}.log", game_log(number % 9))
    ftp_server.put("games.txt", "30\n")


def watch_the_highlighted_game(spectator, number):
    """Enter on an empty line; the game is joined and shown, then left."""
    since = len(spectator.output)
    spectator.send(b"\r")
    steps.wait_for_output(spectator, f"Joining game #{number} to start...", since)
    spectator.wait_for(f"Number {number % 9} runs for 3 yards.")
    spectator.send(b"q")
    watching.wait_for_menu(spectator)


def test_a_resize_draws_the_list_again_with_the_highlighted_game_in_view(
        workdir, ftp_server, start_program):
    publish_thirty_games(ftp_server)
    spectator = watching.start_at_menu(start_program, workdir, (80, 24))
    find_a_game(spectator)
    spectator.send(b"\x1b[B" * 25)
    spectator.wait_until(lambda: highlighted(spectator) == 26, 5, "game 26 highlighted")
    spectator.wait_quiet()
    for size, rows in (((80, 22), 19), ((100, 40), 30)):
        spectator.resize(*size)
        spectator.wait_until(lambda: len(spectator.rows()) == size[1] and
                             spectator.rows()[-1].startswith(steps.PROMPT.rstrip()), 5,
                             "the prompt on the last row")
        spectator.wait_quiet()
        watching.assert_choice_screen(spectator)
        assert highlighted(spectator) == 26, spectator.dump()
        assert len(list_lines(spectator)) == rows, spectator.dump()
    watch_the_highlighted_game(spectator, 26)


@pytest.mark.parametrize("key", [b"\x1b", b"b\r", b"Q\r"], ids=["Esc", "B", "Q"])
def test_esc_b_and_q_go_back_to_the_menu(key, workdir, ftp_server, start_program):
    watching.publish(ftp_server, "play2.log", game_log(2))
    spectator = watching.start_at_menu(start_program, workdir)
    find_a_game(spectator)
    spectator.send(key)
    watching.wait_for_menu(spectator)
    watching.assert_fixed_rows(spectator)
    assert steps.PROMPT.rstrip() not in spectator.text(), spectator.dump()


@pytest.mark.smoke
@pytest.mark.parametrize("counter", [None, b"garbage\n", b"0\n"],
                         ids=["no counter", "damaged counter", "counter at 0"])
def test_a_game_the_counter_does_not_count_is_listed_and_watched(counter, workdir, ftp_server,
                                                                start_program):
    watching.publish(ftp_server, "play5.log", game_log(5))
    if counter is not None:
        ftp_server.put("games.txt", counter)
    spectator = watching.start_at_menu(start_program, workdir)
    find_a_game(spectator)
    # The count line agrees with the list.
    assert "There is 1 game in progress." in spectator.text(), spectator.dump()
    assert "no games" not in spectator.text() and "0 games" not in spectator.text()
    lines = list_lines(spectator)
    assert len(lines) == 1 and lines[0].startswith("#5 "), spectator.dump()
    seen = steps.redraws(spectator)
    spectator.send(b"5\r")
    watching.next_refresh(spectator, seen)
    spectator.wait_for("Number 5 runs for 3 yards.")
    assert watching.status(spectator).startswith("updated ")


def test_a_list_that_cannot_be_read_says_why(tmp_path, start_program):
    # The server goes away whenever the folder is listed, however it is asked (in the reply
    # to STAT, or on a data connection); the counter reads as before.
    listings = ["--break-on", "STAT:", "--break-on", "NLST:", "--break-on", "LIST:"]
    with harness.FtpServer(tmp_path / "server", extra_args=listings) as server:
        server.put("games.txt", "1\n")
        server.put("play1.log", game_log(1))
        folder = steps.folder_for(tmp_path, "spectator", server)
        spectator = watching.start_at_menu(start_program, folder)
        find_a_game(spectator)
        rows = [row.rstrip() for row in spectator.rows()]
        assert rows[:2] == ["There is 1 game in progress.",
                            "The list of games could not be read (connection lost)."], \
            spectator.dump()
        assert list_lines(spectator) == []
        watching.assert_choice_screen(spectator)
        seen = steps.redraws(spectator)
        spectator.send(b"1\r")
        watching.next_refresh(spectator, seen)
        spectator.wait_for("Number 1 runs for 3 yards.")


def test_an_unreachable_server_is_said_and_the_menu_comes_back(workdir, ftp_server,
                                                              start_program):
    ftp_server.put("games.txt", "2\n")
    spectator = watching.start_at_menu(start_program, workdir)
    ftp_server.stop()
    since = len(spectator.output)
    spectator.send(b"2")
    steps.wait_for_output(spectator, "Unable to reach the server.", since, timeout=20)
    watching.assert_fixed_rows(spectator)
    watching.wait_for_menu(spectator, timeout=5)
    assert steps.PROMPT.rstrip().encode() not in spectator.output[since:]
    assert spectator.running()


def test_keys_typed_while_no_games_are_shown_are_not_taken_by_the_menu(workdir, ftp_server,
                                                                       start_program):
    spectator = watching.start_at_menu(start_program, workdir)
    since = len(spectator.output)
    spectator.send(b"2")
    steps.wait_for_output(spectator, "There are no games in progress.", since)
    spectator.send(b"1\r")  # meant as a game number, typed during the message
    time.sleep(2.5)
    watching.wait_for_menu(spectator)
    time.sleep(0.5)
    assert "This is game #" not in spectator.text(), spectator.dump()
    assert b"Starting game" not in spectator.output[since:]
    assert not ftp_server.exists("games.txt")
    assert spectator.row(20).startswith("1 - Start new game")


@pytest.mark.parametrize("typed, number", [
    (b"12\x1b[D3\r", 132),           # an arrow moves the cursor: 3 goes before the 2
    (b"x\x7f7\r", 7),                # backspace
    (b"45\x1b[H\x1b[3~\r", 5),       # home and delete
    (b"99\x15" b"2\r", 2),           # Ctrl-U empties the line
    (b"\x1b[A\x1b[B3\x1b[6~\r", 3),  # keys that edit nothing leave no trace
])
def test_the_game_number_is_edited_as_typed(typed, number, workdir, ftp_server, start_program):
    ftp_server.put("games.txt", "1\n")
    spectator = watching.start_at_menu(start_program, workdir)
    since = find_a_game(spectator)
    spectator.send(typed)
    steps.wait_for_output(spectator, f"Joining game #{number} to start...", since)
    spectator.wait_for(watching.LEAVE_HINT)
    spectator.send(b"q")
    watching.wait_for_menu(spectator)


def test_a_game_that_is_over_is_listed_final(workdir, ftp_server, start_program):
    watching.publish(ftp_server, "play4.log",
                     (harness.SOURCE_DIR / "samples" / "game1.log").read_bytes(), age_seconds=90)
    watching.publish(ftp_server, "play5.log", game_log(5))
    spectator = watching.start_at_menu(start_program, workdir)
    find_a_game(spectator)
    lines = list_lines(spectator)
    assert len(lines) == 2, spectator.dump()
    assert re.fullmatch(r"#4 +Hawks 26, Pioneers 18\. +Q4 +0:00 +final", lines[0]), lines[0]
    assert re.search(r"updated \d+ s ago$", lines[1]), lines[1]
    seen = steps.redraws(spectator)
    spectator.send(b"4\r")
    watching.next_refresh(spectator, seen)
    spectator.wait_for("The game is over.")
    assert watching.status(spectator) == "final", spectator.dump()
