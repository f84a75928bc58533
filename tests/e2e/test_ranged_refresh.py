"""A spectator's refreshes against every FTP server of the matrix while the published log
changes in every way it can: it grows, is rewritten with the same length, shrinks, is
replaced by another game, is deleted and comes back, in a random order, with the server
restarted between some refreshes.

After every refresh the spectator's local copy is byte for byte the server's log, and its
screen is what a whole download gives: the screen of a second spectator started afresh on
the same log (whose first refresh is a whole download), all but the status row. While the
log is gone the copy stays as it was and the status says the game ended.
"""
import random
import sys

import pytest

import harness

sys.path.insert(0, str(harness.SOURCE_DIR / "tests" / "servers"))

import program_steps as steps  # noqa: E402
import servers  # noqa: E402
import spectator_steps as watching  # noqa: E402

NAME = "play1.log"
GAME_LINE = "There is 1 game in progress."
# How many changes each run makes, besides the first upload.
CHANGES = 9
# Refreshes 5 s apart: between two of them the test changes the log, starts a reference
# spectator and checks the copy, the screen and the folder, which takes a few seconds under
# Wine; a refresh under way meanwhile would show its staging copy in the folder.
CLOCKS = "refresh=5000"


def play(game, number):
    """One situation and one play of game `game`, the play's text told apart by both."""
    minutes, seconds = divmod(900 - 11 * number, 60)
    return (f"Hawks ball. Second and {number % 9 + 1} at their 30 yard line.\r\n"
            f"{minutes}:{seconds:02} left in the second quarter.\r\n"
            f"The score is Hawks {number}, {game} {number // 2}.\r\n"
            f"\r\n"
            f"Play {number} of the {game} game: number {number % 80 + 10} runs for "
            f"{number % 7 + 2} yards.\r\n"
            f"\r\n").encode()


def game_log(game, plays):
    return b"".join(play(game, number) for number in range(1, plays + 1))


class ServerLog:
    """The published log on the server, changed the ways a log can change."""

    def __init__(self, server, rng):
        self.server = server
        self.rng = rng
        self.game = "Pioneers"
        self.plays = 30
        self.data = game_log(self.game, self.plays)
        self.publish()

    def publish(self):
        watching.publish(self.server, NAME, self.data)

    def grow(self):
        added = self.rng.randint(1, 3)
        self.data += b"".join(play(self.game, self.plays + i) for i in range(1, added + 1))
        self.plays += added
        self.publish()

    def rewrite_same_length(self):
        # The last play's yards change; the length stays.
        at = self.data.rindex(b"yards.") - 2
        digit = self.data[at:at + 1]
        self.data = self.data[:at] + (b"8" if digit != b"8" else b"3") + self.data[at + 1:]
        self.publish()

    def shrink(self):
        self.plays = self.rng.randint(3, max(3, self.plays - 2))
        self.data = game_log(self.game, self.plays)
        self.publish()

    def replace(self):
        self.game = "Rivals" if self.game != "Rivals" else "Pioneers"
        self.plays = self.rng.randint(10, 60)
        self.data = game_log(self.game, self.plays)
        self.publish()

    def delete(self):
        self.server.remove(NAME)
        self.data = None

    def come_back(self):
        """After a delete: the same game as it was, or another one."""
        if self.rng.random() < 0.5:
            self.data = game_log(self.game, self.plays)
            self.publish()
        else:
            self.replace()


@pytest.fixture(params=servers.KINDS)
def server(request):
    with servers.FtpServer(request.param, password=harness.FTP_PASSWORD) as running:
        running.put("games.txt", b"1\n")
        yield running


def reference_screen(tmp_path, server, start_program, number):
    """The screen of a spectator started afresh in a folder of its own: a whole download."""
    folder = steps.folder_for(tmp_path, f"reference{number}", server)
    reference = watching.start_at_menu(start_program, folder, clocks=CLOCKS)
    watching.watch(reference, 1, GAME_LINE)
    reference.wait_quiet(quiet=0.2)
    rows = reference.rows()
    reference.close()
    return rows


def without_status(rows):
    return [row for i, row in enumerate(rows) if i != 1]


def test_every_change_of_the_log_gives_the_copy_and_screen_of_a_whole_download(
        tmp_path, server, start_program):
    rng = random.Random(f"ranged refresh on {server.kind}")
    log = ServerLog(server, rng)
    spectator_folder = steps.folder_for(tmp_path, "spectator", server)
    spectator = watching.start_at_menu(start_program, spectator_folder, clocks=CLOCKS)
    seen = watching.watch(spectator, 1, GAME_LINE)
    local = spectator_folder / NAME
    assert local.read_bytes() == log.data

    changes = [log.grow, log.grow, log.rewrite_same_length, log.shrink, log.replace,
               log.delete]
    changes += [rng.choice([log.grow, log.grow, log.rewrite_same_length, log.shrink,
                            log.replace, log.delete]) for _ in range(CHANGES - len(changes))]
    rng.shuffle(changes)
    done = []
    for number, change in enumerate(changes):
        if rng.random() < 0.3:
            server.restart()
            done.append("restart")
        if log.data is None:
            change = log.come_back
        copy_before = local.read_bytes()
        change()
        done.append(change.__name__)
        reference = None if log.data is None else reference_screen(
            tmp_path, server, start_program, number)
        seen = watching.next_refresh(spectator, seen)
        what = f"after {done}, status {watching.status(spectator)!r}"
        if log.data is None:
            watching.wait_for_status(spectator, "game ended", timeout=2)
            assert local.read_bytes() == copy_before, what
            continue
        assert local.read_bytes() == log.data, what
        spectator.wait_quiet(quiet=0.2)
        assert without_status(spectator.rows()) == without_status(reference), \
            f"{what}\n{spectator.dump()}"
        assert watching.status(spectator).startswith("updated "), spectator.dump()
        # No staging copy is left beside the copy (games.txt is the counter's own).
        assert sorted(p.name for p in spectator_folder.iterdir()) == \
            ["ServerInfo.dat", "games.txt", NAME], what
    assert "delete" in done and "replace" in done and "shrink" in done
    spectator.send(b"q")
    watching.wait_for_menu(spectator)
    assert spectator.running()
