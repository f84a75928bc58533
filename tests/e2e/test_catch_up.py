"""The catch-up view through the real program: S on the scoreboard opens it, with every
scoring play and turnover of the game so far and the plays since the previous refresh;
its keys; the view at 80x22 and 80x25; a log without a big play; a game without a log.
"""
import pytest

import harness
import program_steps as steps
import spectator_steps as watching

GAME_LINE = "There is 1 game in progress."
SAMPLE = (harness.SOURCE_DIR / "samples" / "game1.log").read_bytes()
PARAGRAPH_END = b"\r\n\r\n"

# Every big play of samples/game1.log, in order, with the quarter and clock of the
# situation before it, as the view lists them (each line cut to 79 columns).
SAMPLE_BIG_PLAYS = [
    "  Q1 12:23  TOUCHDOWN     Zane passes to York for 5 yards. Touchdown!",
    "  Q1 12:05  INTERCEPTION  Reyes's pass for Walsh is intercepted by Diaz 33 yards downfield. "
    "Diaz is tackled at once.",
    "  Q1  6:45  FUMBLE        Reyes passes to Lopez. Lopez runs for 8 yards and fumbles. "
    "Brooks recovers for the Hawks.",
    "  Q1  4:20  FIELD GOAL    Ortiz's 49 yard field goal is good.",
    "  Q2 11:26  FIELD GOAL    Cole's 40 yard field goal is good.",
    "  Q2  8:32  FIELD GOAL    Ortiz's 33 yard field goal is good.",
    "  Q2  1:38  TOUCHDOWN     Zane passes to York for 14 yards. Touchdown!",
    "  Q3  3:00  FIELD GOAL    Ortiz's 52 yard field goal is good.",
    "  Q4 14:24  TOUCHDOWN     Quinn runs up the middle for 1 yard. Touchdown!",
    "  Q4 14:14  INTERCEPTION  Zane's pass for Hayes is intercepted by Baker 6 yards downfield. "
    "Baker returns it 10 yards.",
    "  Q4 13:19  TOUCHDOWN     Walsh runs off right tackle for 4 yards. Touchdown!",
    "  Q4  4:10  FIELD GOAL    Ortiz's 22 yard field goal is good.",
    "  Q4  3:38  INTERCEPTION  Reyes's pass for Walsh is intercepted by Tate 20 yards downfield. "
    "Tate returns it 22 yards.",
]
# The last three plays of the sample.
SAMPLE_LAST_PLAYS = [
    "  Zane takes a knee for a loss of 1 yard.",
    "  Zane takes a knee for a loss of 1 yard.",
    "  The game is over. The Hawks win 26 to 18.",
]


def cut(line):
    return line[:79]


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
    spectator, _ = watch_log(start_program, workdir, ftp_server, SAMPLE)
    open_view(spectator)
    big_plays, latest = view_sections(spectator)
    assert big_plays == [cut(line) for line in SAMPLE_BIG_PLAYS], spectator.dump()
    assert latest == SAMPLE_LAST_PLAYS, spectator.dump()
    # The heading: the score on the title row, the quarter and clock on row 1.
    assert spectator.row(0).startswith(watching.TITLE)
    assert "Hawks 26, Pioneers 18." in spectator.row(0)
    assert spectator.row(1).startswith("  Qtr 4   Time ")
    assert spectator.row(24).rstrip() == watching.CATCH_UP_HINT
    assert spectator.scrolls() == 0


def test_the_view_on_the_smallest_terminal_keeps_the_latest_big_plays(workdir, ftp_server,
                                                                     start_program):
    spectator, _ = watch_log(start_program, workdir, ftp_server, SAMPLE, size=(80, 22))
    open_view(spectator)
    big_plays, latest = view_sections(spectator)
    shown = len(big_plays) - 1
    assert big_plays[0] == f"  {len(SAMPLE_BIG_PLAYS) - shown} earlier", spectator.dump()
    assert big_plays[1:] == [cut(line) for line in SAMPLE_BIG_PLAYS[-shown:]]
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
# Keys that do nothing in either view; Page Down and F8 end in the codes of "Q" and "B".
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
    spectator, _ = watch_log(start_program, workdir, ftp_server, None)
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
    assert big_plays == [cut(line) for line in SAMPLE_BIG_PLAYS], spectator.dump()
    assert watching.status(spectator).startswith("updated ")
