"""The catch-up view through the real program: S on the scoreboard opens it, with every
scoring play and turnover of the game so far and the plays since the previous refresh;
its keys; the view at 80x22 and 80x25; a log without a big play; a game without a log.
"""
import textwrap

import pytest

import harness
import program_steps as steps
import spectator_steps as watching

GAME_LINE = "There is 1 game in progress."
SAMPLE = (harness.SOURCE_DIR / "samples" / "game1.log").read_bytes()
PARAGRAPH_END = b"\r\n\r\n"

# Every score and turnover of samples/game1.log, in order, with the quarter and clock
# after it, the team and the score after it, as the game itself records them.
SAMPLE_BIG_PLAYS = [
    "  Q1 12:17  TD Hawks  Zane passes to York for 5 yards. Touchdown!  Hawks 7, Pioneers 0",
    "  Q1 11:58  Interception Hawks  Reyes's pass for Walsh is intercepted by Diaz 33 yards "
    "downfield. Diaz is tackled at once.  Hawks 7, Pioneers 0",
    "  Q1  6:39  Fumble Hawks  Reyes passes to Lopez. Lopez runs for 8 yards and fumbles. "
    "Brooks recovers for the Hawks.  Hawks 7, Pioneers 0",
    "  Q1  6:34  Safety Pioneers  Zane is sacked by Foster in the end zone. Safety!  "
    "Hawks 7, Pioneers 2",
    "  Q1  4:15  FG Hawks  Ortiz's 49 yard field goal is good.  Hawks 10, Pioneers 2",
    "  Q2 11:21  FG Pioneers  Cole's 40 yard field goal is good.  Hawks 10, Pioneers 5",
    "  Q2  8:27  FG Hawks  Ortiz's 33 yard field goal is good.  Hawks 13, Pioneers 5",
    "  Q2  1:29  TD Hawks  Zane passes to York for 14 yards. Touchdown!  Hawks 20, Pioneers 5",
    "  Q3  2:55  FG Hawks  Ortiz's 52 yard field goal is good.  Hawks 23, Pioneers 5",
    "  Q4 14:19  TD Pioneers  Quinn runs up the middle for 1 yard. Touchdown!  "
    "Hawks 23, Pioneers 12",
    "  Q4 14:05  Interception Pioneers  Zane's pass for Hayes is intercepted by Baker 6 yards "
    "downfield. Baker returns it 10 yards.  Hawks 23, Pioneers 12",
    "  Q4 13:12  TD Pioneers  Walsh runs off right tackle for 4 yards. Touchdown!  "
    "Hawks 23, Pioneers 18",
    "  Q4  4:05  FG Hawks  Ortiz's 22 yard field goal is good.  Hawks 26, Pioneers 18",
    "  Q4  3:31  Interception Hawks  Reyes's pass for Walsh is intercepted by Tate 20 yards "
    "downfield. Tate returns it 22 yards.  Hawks 26, Pioneers 18",
]
# The last three plays of the sample.
SAMPLE_LAST_PLAYS = [
    "  Zane takes a knee for a loss of 1 yard.",
    "  Zane takes a knee for a loss of 1 yard.",
    "  The game is over. The Hawks win 26 to 18.",
]


def rows_of(lines, width=79):
    """The rows the entries take on the screen: wrapped at word boundaries, the rows after
    an entry's first indented under its kind (textwrap, not the program, breaks them)."""
    rows = []
    for line in lines:
        rows += textwrap.wrap(line, width=width, subsequent_indent=" " * 12)
    return rows


def sample_paragraphs(count):
    """The first `count` paragraphs of the sample, each with its blank line."""
    return PARAGRAPH_END.join(SAMPLE.split(PARAGRAPH_END)[:count]) + PARAGRAPH_END


def view_sections(terminal):
    """The view's rows from "Scoring and turnovers" down, as (big plays, latest plays)."""
    rows = [row.rstrip() for row in terminal.rows()]
    start = rows.index("Scoring and turnovers")
    middle = rows.index("Latest plays")
    assert rows[middle - 1] == "", terminal.dump()
    latest = []
    for row in rows[middle + 1:]:
        if row == "" or row == watching.CATCH_UP_HINT:
            break
        latest.append(row)
    return rows[start + 1:middle - 1], latest


def open_view(terminal):
    since = steps.redraws(terminal)
    terminal.send(b"s")
    steps.wait_for_redraw(terminal, since, timeout=3)
    terminal.wait_for(watching.CATCH_UP_HINT, timeout=2)


def watch_log(start_program, workdir, server, log, size=(80, 25)):
    server.put("games.txt", "1\n")
    if log is not None:
        server.put("play1.log", log)
    spectator = watching.start_at_menu(start_program, workdir, size)
    seen = watching.watch(spectator, 1, GAME_LINE)
    return spectator, seen


@pytest.mark.smoke
def test_joining_late_shows_every_big_play_of_the_sample_at_once(workdir, ftp_server,
                                                                start_program):
    spectator, _ = watch_log(start_program, workdir, ftp_server, SAMPLE, size=(80, 50))
    open_view(spectator)
    big_plays, latest = view_sections(spectator)
    assert big_plays == rows_of(SAMPLE_BIG_PLAYS), spectator.dump()
    assert latest == SAMPLE_LAST_PLAYS, spectator.dump()
    # The heading: the score on the title row, the quarter and clock on row 1.
    assert spectator.row(0).startswith(watching.TITLE)
    assert "Hawks 26, Pioneers 18." in spectator.row(0)
    assert spectator.row(1).startswith("  Qtr 4   Time ")
    assert spectator.row(49).rstrip() == watching.CATCH_UP_HINT
    assert spectator.scrolls() == 0


def scroll(terminal, key):
    since = steps.redraws(terminal)
    terminal.send(key)
    steps.wait_for_redraw(terminal, since, timeout=3)
    terminal.wait_for(watching.CATCH_UP_HINT, timeout=2)


def test_the_scores_and_turnovers_scroll(workdir, ftp_server, start_program):
    spectator, _ = watch_log(start_program, workdir, ftp_server, SAMPLE, size=(80, 25))
    open_view(spectator)
    big_plays, _ = view_sections(spectator)
    # At the end: "N earlier" above the latest entries, whole.
    earlier = int(big_plays[0].split()[0])
    assert big_plays[0] == f"  {earlier} earlier", spectator.dump()
    assert big_plays[1:] == rows_of(SAMPLE_BIG_PLAYS[earlier:]), spectator.dump()
    # Home: the first entries, "N later" below them; every entry can be reached.
    scroll(spectator, b"\x1b[H")
    big_plays, latest = view_sections(spectator)
    later = int(big_plays[-1].split()[0])
    assert big_plays[-1] == f"  {later} later", spectator.dump()
    assert big_plays[:-1] == rows_of(SAMPLE_BIG_PLAYS[:len(SAMPLE_BIG_PLAYS) - later])
    assert latest == SAMPLE_LAST_PLAYS, spectator.dump()
    # Down one entry: the first goes above.
    scroll(spectator, b"\x1b[B")
    big_plays, _ = view_sections(spectator)
    assert big_plays[0] == "  1 earlier", spectator.dump()
    assert big_plays[1:3] == rows_of(SAMPLE_BIG_PLAYS[1:2]), spectator.dump()
    # End: back where the view opened; Page Up and Page Down in between.
    scroll(spectator, b"\x1b[5~")
    assert view_sections(spectator)[0][:-1] == rows_of(
        SAMPLE_BIG_PLAYS[:len(SAMPLE_BIG_PLAYS) - later]), spectator.dump()
    scroll(spectator, b"\x1b[6~")
    # Page Down may already reach the end, and then End changes no cell (nothing is drawn).
    spectator.send(b"\x1b[F")
    steps.wait_for(lambda: view_sections(spectator)[0][0] == f"  {earlier} earlier",
                   "the view back at its end", 3)
    assert spectator.scrolls() == 0
    assert spectator.running()


def test_the_view_on_the_smallest_terminal_keeps_the_latest_big_plays(workdir, ftp_server,
                                                                     start_program):
    spectator, _ = watch_log(start_program, workdir, ftp_server, SAMPLE, size=(80, 22))
    open_view(spectator)
    big_plays, latest = view_sections(spectator)
    earlier = int(big_plays[0].split()[0])
    assert big_plays[0] == f"  {earlier} earlier", spectator.dump()
    assert big_plays[1:] == rows_of(SAMPLE_BIG_PLAYS[earlier:]), spectator.dump()
    assert latest == SAMPLE_LAST_PLAYS, spectator.dump()
    assert spectator.row(21).rstrip() == watching.CATCH_UP_HINT
    assert spectator.scrolls() == 0


def test_the_latest_plays_are_those_since_the_previous_refresh(workdir, ftp_server,
                                                              start_program):
    # The first 100 paragraphs: the game stands at a play. Then 5 situations and 5 plays
    # arrive between two refreshes.
    spectator, seen = watch_log(start_program, workdir, ftp_server, sample_paragraphs(100))
    open_view(spectator)
    _, latest = view_sections(spectator)
    assert len(latest) == 3, spectator.dump()
    seen = steps.redraws(spectator)

    grown = sample_paragraphs(110)
    ftp_server.put("play1.log", grown)
    watching.next_refresh(spectator, seen)
    spectator.wait_for(watching.CATCH_UP_HINT, timeout=2)
    new_plays = [paragraph.split(b"\r\n")[0].decode()
                 for paragraph in SAMPLE.split(PARAGRAPH_END)[100:110]
                 if b" left in the " not in paragraph]
    assert len(new_plays) == 5
    _, latest = view_sections(spectator)
    assert latest == ["  " + play for play in new_plays], spectator.dump()
    assert (workdir / "play1.log").read_bytes() == grown

    # A refresh with nothing new: the last three plays.
    seen = steps.redraws(spectator)
    watching.next_refresh(spectator, seen)
    spectator.wait_for(watching.CATCH_UP_HINT, timeout=2)
    _, latest = view_sections(spectator)
    assert latest == ["  " + play for play in new_plays[-3:]], spectator.dump()


BACK_KEYS = {"S": b"S", "s": b"s", "Enter": b"\r", "Esc": b"\x1b", "space": b" "}
LEAVE_KEYS = [b"B", b"b", b"Q", b"q"]
# Keys that do nothing in either view while the view holds all it lists; Page Down and F8
# end in the codes of "Q" and "B".
IDLE_KEYS = [b"x", b"5", b"\x1b[A", b"\x1b[6~", b"\x1b[19~", b"\t"]


@pytest.mark.parametrize("key", BACK_KEYS.keys())
def test_the_view_goes_back_to_the_scoreboard(key, workdir, ftp_server, start_program):
    spectator, _ = watch_log(start_program, workdir, ftp_server, sample_paragraphs(60))
    scoreboard = spectator.rows()
    for idle in IDLE_KEYS:
        spectator.send(idle)
    spectator.wait_quiet(quiet=0.3)
    assert watching.CATCH_UP_HINT not in spectator.text()
    assert spectator.rows()[2:] == scoreboard[2:]

    open_view(spectator)
    view = spectator.rows()
    for idle in IDLE_KEYS:
        spectator.send(idle)
    spectator.wait_quiet(quiet=0.3)
    assert spectator.rows()[2:] == view[2:], spectator.dump()

    since = steps.redraws(spectator)
    spectator.send(BACK_KEYS[key])
    steps.wait_for_redraw(spectator, since, timeout=3)
    spectator.wait_for(watching.LEAVE_HINT, timeout=2)
    assert watching.CATCH_UP_HINT not in spectator.text()
    assert spectator.rows()[2:] == scoreboard[2:], spectator.dump()
    assert spectator.running()


@pytest.mark.parametrize("key", LEAVE_KEYS)
def test_leave_keys_leave_the_game_from_the_view(key, workdir, ftp_server, start_program):
    spectator, _ = watch_log(start_program, workdir, ftp_server, sample_paragraphs(60))
    open_view(spectator)
    spectator.send(key)
    watching.wait_for_menu(spectator)
    assert watching.CATCH_UP_HINT not in spectator.text()
    assert spectator.row(20).rstrip() == "1 - Start new game"
    assert spectator.running()


def test_a_log_without_a_big_play_lists_none(workdir, ftp_server, start_program):
    spectator, _ = watch_log(start_program, workdir, ftp_server, sample_paragraphs(12))
    open_view(spectator)
    big_plays, latest = view_sections(spectator)
    assert big_plays == ["  None so far."], spectator.dump()
    assert len(latest) == 3


def test_a_game_without_a_log_shows_the_waiting_state(workdir, ftp_server, start_program):
    spectator, _ = watch_log(start_program, workdir, ftp_server, None, size=(80, 50))
    open_view(spectator)
    big_plays, latest = view_sections(spectator)
    assert big_plays == ["  None so far."] and latest == ["  None so far."], spectator.dump()
    assert watching.status(spectator) == "waiting for the host"
    assert spectator.row(1).startswith("  Qtr 1   Time 0:00")
    # The refreshes go on while the view is open: the host's first upload shows in it.
    seen = steps.redraws(spectator)
    ftp_server.put("play1.log", SAMPLE)
    watching.next_refresh(spectator, seen)
    spectator.wait_for(watching.CATCH_UP_HINT, timeout=2)
    big_plays, _ = view_sections(spectator)
    assert big_plays == rows_of(SAMPLE_BIG_PLAYS), spectator.dump()
    assert watching.status(spectator) == "final"
