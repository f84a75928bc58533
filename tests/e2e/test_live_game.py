"""A whole sample game as a fan sees it (under Wine its first quarter): the stand-in football program writes
samples/game1.log live into the host's play.log (each situation, the play a moment later,
the next situation right after it), the real program hosts it, and a spectator watches
from the kickoff to the final whistle with its screen read every quarter second. Every
touchdown, field goal, safety, interception and lost fumble of the game's own record shows
as its banner, with its play below the field, for at least one refresh; row 1 names the
team with the ball; at the end the status says "final" with the final score.
"""
import os
import subprocess
import time
from pathlib import Path

import pytest

import harness
import program_steps as steps
import spectator_steps as watching

# The stand-in football program and the simulator are the Linux build's, also when the
# program under test is the Windows one.
PROGRAM = os.environ.get("GRIDCASTER_LINUX_BIN") or os.environ.get("GRIDCASTER_BIN", "")
TOOLS = Path(PROGRAM).resolve().parent / "tools" if PROGRAM else None
SAMPLE = harness.SOURCE_DIR / "samples" / "game1.log"
SEED = 21  # samples/seeds.txt: the game of samples/game1.log
# The banner of each kind of the game's record, on row 10.
BANNERS = {"TD": "!!!!TOUCHDOWN!!!!", "FG": "FIELD GOAL!", "Safety": "SAFETY!",
           "Interception": "INTERCEPTION!", "Fumble": "FUMBLE!"}
# The spectator refreshes three times a second. Each play is called in 0.8 s and takes less
# game time than that, so the next situation follows it at once: the play is the newest
# paragraph for no refresh at all, and its banner shows only while the situation after it
# is the newest. Under Wine, whose FTP client takes longer over each refresh, a play is
# called in 3 s, and the game stops after its first 80 paragraphs (most of the first
# quarter: a touchdown, a safety, a field goal, an interception and a lost fumble).
CLOCKS = "refresh=300"
UNDER_WINE = bool(os.environ.get("GRIDCASTER_RUNNER"))
PARAGRAPHS = 80 if UNDER_WINE else None
PLAY_OPTIONS = (["--live", "--call", "3", "--interval", "1", "--limit", str(PARAGRAPHS)]
                if UNDER_WINE else ["--live", "--call", "0.8", "--interval", "0.2"]) + ["--quiet"]
READ_EVERY = 0.25


def tool(name):
    path = TOOLS / name if TOOLS else None
    if not path or not path.is_file():
        pytest.fail(f"the built tool {name} is missing (GRIDCASTER_BIN is {PROGRAM!r})",
                    pytrace=False)
    return str(path)


def game_record(tmp_path):
    """The game's own record of its scores and turnovers: (kind, first line of the play)."""
    record = tmp_path / "scoring.txt"
    subprocess.run([tool("gridcaster-simulate"), "--seed", str(SEED), "--output",
                    str(tmp_path / "game.log"), "--scoring", str(record)], check=True, timeout=30)
    assert (tmp_path / "game.log").read_bytes() == SAMPLE.read_bytes()
    events = []
    for line in record.read_text().splitlines():
        # "Q2  1:29  TD Hawks  Zane passes to York for 14 yards. Touchdown!  Hawks 20, ..."
        kind_and_team, play, _ = line[10:].split("  ", 2)
        events.append((kind_and_team.split(" ")[0], play))
    return events


def played(events):
    """The events among the paragraphs that the football program writes."""
    if PARAGRAPHS is None:
        return events
    written = b"\r\n\r\n".join(SAMPLE.read_bytes().split(b"\r\n\r\n")[:PARAGRAPHS]).decode()
    return [event for event in events if event[1] in written]



def half_drawn_or_whole(text, names=("", "Hawks", "Pioneers"), width=30):
    """Whether row 1's team cells read `text`: a name, or a name's first cells drawn over
    another's (or over blank cells), as a redraw in progress leaves them."""
    padded = [name.ljust(width) for name in names]
    return any((new[:k] + old[k:]).strip() == text
               for new in padded for old in padded for k in range(width + 1))

def test_every_big_play_of_a_live_game_shows_its_banner(tmp_path, ftp_server, start_program):
    events = game_record(tmp_path)
    assert len(events) == 14
    events = played(events)
    assert {kind for kind, _ in events} == set(BANNERS), events

    ftp_server.put("games.txt", "0\n")
    host_folder = steps.folder_for(tmp_path, "host", ftp_server)
    host = steps.start_at_menu(start_program, host_folder, clocks=CLOCKS)
    steps.host_game(host, 1)
    spectator_folder = steps.folder_for(tmp_path, "spectator", ftp_server)
    spectator = steps.start_at_menu(start_program, spectator_folder, clocks=CLOCKS)

    football = subprocess.Popen(
        [tool("gridcaster-play"), "--sample", str(SAMPLE), "--dir", str(host_folder),
         *PLAY_OPTIONS], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        steps.wait_for(lambda: (host_folder / "play.log").exists(), "the first paragraph", 10)
        steps.wait_for(lambda: ftp_server.exists("play1.log"), "the first upload", 10)
        watching.watch(spectator, 1, "There is 1 game in progress.")
        seen = set()
        screens = set()
        teams = set()
        deadline = time.monotonic() + 600
        while football.poll() is None or len(screens) == 0:
            assert time.monotonic() < deadline, "the game took too long"
            rows = spectator.rows()
            screens.add(tuple(rows))
            below = " ".join(row.strip() for row in rows[20:])
            for kind, play in events:
                if BANNERS[kind] in rows[10] and below.startswith(play[:60]):
                    seen.add((kind, play))
            team = rows[1][8:38].strip()
            if team:
                teams.add(team)
            time.sleep(READ_EVERY)
        assert football.returncode == 0, football.stderr.read()
        if PARAGRAPHS is None:
            watching.wait_for_status(spectator, "final", timeout=10)
    finally:
        if football.poll() is None:
            football.kill()
            football.wait()
    missed = [event for event in events if event not in seen]
    # The figure, for the run's log: pytest -s shows it.
    print(f"banners seen: {len(seen)} of {len(events)} big plays; {len(screens)} screens")
    assert not missed, f"no banner seen for {missed}"
    # Both teams had the ball; a read in the middle of a redraw (Wine draws a screen cell
    # by cell) may catch a name half drawn over the one before, but never another name.
    assert {"Hawks", "Pioneers"} <= teams, teams
    assert all(half_drawn_or_whole(team) for team in teams), teams
    if PARAGRAPHS is None:
        assert "Hawks 26, Pioneers 18." in spectator.row(0)
        assert "The game is over. The Hawks win 26 to 18." in spectator.text()
    assert spectator.scrolls() == 0
