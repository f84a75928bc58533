"""Team and player names in UTF-8 through the real program: on a UTF-8 terminal the list
of games, the score on the title row, the team with the ball on row 1, the play text and
the catch-up view's latest plays show their letters (a wide name taking two columns a
character), a byte that is not UTF-8 shows as "?", and every other cell stays where it
is. Under a locale without UTF-8 the same screens show a "?" for each such character
(two columns for a wide one), with the same layout. The Windows program hands the console
the characters themselves, so under Wine in a UTF-8 terminal they show as on Linux.
"""
import os
import unicodedata

import pytest

import harness
import program_steps as steps
import spectator_steps as watching

GAME_LINE = "There is 1 game in progress."
SCORE = "Düsseldorf 20, 東京 5."
PLAY = ("Müller takes the handoff from Ōtani, cuts inside past 東京's linebackers and runs to "
        "the Köln 30 for 5 yards. \udcff Gone!")
PLAY_ROWS = ["Müller takes the handoff from Ōtani, cuts inside past 東京's linebackers and",
             "runs to the Köln 30 for 5 yards. ? Gone!"]
LOG = (steps.paragraph(1)
       + "Düsseldorf ball. First and 10 at their 25 yard line.\r\n9:00 left in the third "
         f"quarter. The score is {SCORE}\r\n\r\n{PLAY} That was quick.\r\n"
       .encode("utf-8", "surrogateescape"))


def shown(text, utf8):
    """The text as the terminal shows it: itself on a UTF-8 terminal, else a "?" for each
    character outside ASCII, and a blank after it for a wide one."""
    if utf8:
        return text
    return "".join(c if ord(c) < 0x80 else
                   "? " if unicodedata.east_asian_width(c) in "WF" else "?" for c in text)


@pytest.mark.parametrize("locale", ["C.UTF-8", "C"])
def test_utf8_names_show_their_letters(locale, workdir, ftp_server, start_program):
    utf8 = locale != "C"
    ftp_server.put("games.txt", "1\n")
    ftp_server.put("play1.log", LOG)
    env = dict(os.environ, LC_ALL=locale)
    spectator = watching.start_at_menu(start_program, workdir, (80, 25), env=env)

    # Find a game: the game's score with its names.
    since = len(spectator.output)
    spectator.send(b"2")
    steps.wait_for_output(spectator, steps.PROMPT.rstrip(), since)
    spectator.wait_for(shown("Düsseldorf", utf8))
    spectator.wait_quiet()
    watching.assert_choice_screen(spectator)
    [line] = watching.choice_lines(spectator)
    assert shown("Düsseldorf 20, 東京 5", utf8) in line, spectator.dump()

    # The scoreboard: the score from column 27, the team with the ball from column 8, the
    # play text wrapped by columns below the field.
    seen = steps.redraws(spectator)
    spectator.send(b"1\r")
    watching.next_refresh(spectator, seen)
    spectator.wait_for(watching.LEAVE_HINT)
    spectator.wait_quiet()
    watching.assert_fixed_rows(spectator)
    rows = [row.rstrip() for row in spectator.rows()]
    assert rows[0] == (watching.TITLE.ljust(27) + shown(SCORE, utf8)).rstrip(), spectator.dump()
    assert rows[1][:28].rstrip() == (" " * 8 + shown("Düsseldorf", utf8)), spectator.dump()
    assert rows[19].strip() == watching.LEAVE_HINT, spectator.dump()
    assert rows[20:22] == [shown(row, utf8) for row in PLAY_ROWS], spectator.dump()
    if utf8:
        # The wide characters take two cells each: " 5." stands where the columns say.
        column = 27 + len("Düsseldorf 20, ")
        assert [spectator.cell(column + i, 0)[0] for i in (0, 2, 4, 5)] == ["東", "京", " ", "5"]

    # The catch-up view's latest plays.
    spectator.send(b"S")
    spectator.wait_for(watching.CATCH_UP_HINT, timeout=3)
    spectator.wait_quiet()
    watching.assert_fixed_rows_of_view(spectator)
    assert ("  " + shown(PLAY_ROWS[0][:60], utf8)) in spectator.text(), spectator.dump()
    spectator.send(b"b")
    watching.wait_for_menu(spectator)
