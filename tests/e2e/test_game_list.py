"""Find a game through the real program: the count line, the list of the games whose logs
are on the server (number, score, quarter, clock and how long ago the log changed; a stale
one marked), the prompt edited as a user expects, a game that the counter does not count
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
    """The rows of the list: those that start with "#" or say how many more there are."""
    return [row.rstrip() for row in terminal.rows()[20:]
            if row.startswith("#") or row.startswith("and ")]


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


# How many of the four games each size shows above "and N more", and the prompt's row.
LIST_SIZES = {(80, 25): 2, (80, 24): 1, (100, 40): 4}


@pytest.mark.parametrize("size", LIST_SIZES.keys(), ids=watching.size_id)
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
    # The count line (the empty line before it where there is room), the list right below.
    count_row = 20 if rows[20] else 21
    assert re.fullmatch(r"There are \d+ games in progress\.", rows[count_row]), \
        spectator.dump()
    shown = LIST_SIZES[size]
    lines = list_lines(spectator)
    assert len(lines) == shown + (1 if shown < 4 else 0), spectator.dump()
    assert rows[count_row + 1:count_row + 1 + len(lines)] == lines
    if shown < 4:
        assert lines[-1] == f"and {4 - shown} more"
    for number, line in zip([1, 2, 3, 4], lines[:shown]):
        start, score = expected_line(number, number)
        assert line.startswith(start) and score in line, line
        assert line.endswith("no change for 25 min" if number == 1 else " s ago"), line
        if number > 1:
            assert re.search(rf"Q2 +{10 - number}:3{number} +updated \d+ s ago$", line), line
    prompt_row = count_row + 1 + len(lines)
    assert rows[prompt_row] == steps.PROMPT.rstrip()
    assert spectator.cursor() == (len(steps.PROMPT), prompt_row)
    watching.assert_fixed_rows(spectator)

    # Any number may be typed; game 3 is watched.
    seen = steps.redraws(spectator)
    spectator.send(b"3\r")
    watching.next_refresh(spectator, seen)
    spectator.wait_for("Number 3 runs for 3 yards.")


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
        assert "There is 1 game in progress." in rows[20:], spectator.dump()
        assert "The list of games could not be read (connection lost)." in rows[20:], \
            spectator.dump()
        assert list_lines(spectator) == []
        watching.assert_fixed_rows(spectator)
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
