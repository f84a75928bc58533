"""What the program writes to its terminal, through the real program: a refresh writes
only the cells that changed, and the screen is the one a spectator started afresh sees; a
resize draws everything again."""
import pytest

import program_steps as steps
import spectator_steps as watching

GAME_LINE = "There is 1 game in progress."
PLAYS = 40
# A refresh that brings one play writes at most this much (a whole screen is 2 KB and more).
MOST_BYTES_OF_ONE_PLAY = 600


def play(number, team="Hawks"):
    minutes, seconds = divmod(900 - 11 * number, 60)
    return (f"{team} ball. Second and {number % 9 + 1} at their 30 yard line.\r\n"
            f"{minutes}:{seconds:02} left in the second quarter.\r\n"
            f"The score is {team} {number}, Pioneers {number // 2}.\r\n"
            f"\r\n"
            f"Play {number}: number {number % 80 + 10} runs for {number % 7 + 2} yards.\r\n"
            f"\r\n").encode()


def play_text(number):
    return f"Play {number}: number {number % 80 + 10} runs for {number % 7 + 2} yards."


def log_of(plays, team="Hawks"):
    return b"".join(play(number, team) for number in range(1, plays + 1))


def fresh_screen(tmp_path, server, start_program, name):
    """The rows of a spectator started afresh on the game: everything drawn anew."""
    folder = steps.folder_for(tmp_path, name, server)
    reference = watching.start_at_menu(start_program, folder)
    watching.watch(reference, 1, GAME_LINE)
    reference.wait_quiet(quiet=0.3)
    rows = reference.rows()
    reference.close()
    return rows


def without_status(rows):
    return [row for index, row in enumerate(rows) if index != 1]


@pytest.mark.smoke
def test_a_refresh_writes_only_the_cells_that_changed(tmp_path, ftp_server, start_program):
    ftp_server.put("games.txt", "1\n")
    watching.publish(ftp_server, "play1.log", log_of(PLAYS))
    folder = steps.folder_for(tmp_path, "spectator", ftp_server)
    spectator = watching.start_at_menu(start_program, folder)
    watching.watch(spectator, 1, GAME_LINE)
    spectator.wait_for(play_text(PLAYS))

    for number in (PLAYS + 1, PLAYS + 2):
        spectator.wait_quiet(quiet=0.3)
        mark = len(spectator.output)
        watching.publish(ftp_server, "play1.log", log_of(number))
        spectator.wait_for(play_text(number), timeout=15)
        spectator.wait_quiet(quiet=0.3)
        written = spectator.output[mark:]
        assert steps.CLEAR_SCREEN not in written
        # The refresh, and the status's ticks of its age on row 1 in the meantime.
        assert len(written) < MOST_BYTES_OF_ONE_PLAY, len(written)
        reference = fresh_screen(tmp_path, ftp_server, start_program, f"fresh{number}")
        assert without_status(spectator.rows()) == without_status(reference), spectator.dump()
    assert spectator.scrolls() == 0

    # A resize draws everything again, for the new size.
    mark = len(spectator.output)
    spectator.resize(100, 40)
    spectator.wait_until(lambda: steps.CLEAR_SCREEN in spectator.output[mark:], 5,
                         "a whole redraw")
    spectator.wait_quiet(quiet=0.3)
    assert play_text(PLAYS + 2) in spectator.text()
    watching.assert_fixed_rows(spectator)
