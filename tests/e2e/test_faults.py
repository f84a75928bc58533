"""Faults of the FTP server while a game is hosted and watched: a restart, idle control
connections closed by the server, an account that may not write, a full disk, and active
data connections that cannot be made.

In every test both programs keep running, the spectator's local copy of the log is never
truncated or emptied, the host's play.log is never touched, and every copy of the log
that reached the server is a whole snapshot of play.log; where a fault makes an upload or
a refresh fail, the status rows say so; once the fault is over, the newest play reaches
the server and the spectator's folder. The time from the end of each fault until host and
spectator work again is printed as "FIGURES".
"""
import subprocess
import sys
import time

import pytest

import harness

sys.path.insert(0, str(harness.SOURCE_DIR / "tests" / "servers"))

import program_steps as steps  # noqa: E402
import servers  # noqa: E402
from hosted_game import HostedGame, report  # noqa: E402


@pytest.fixture
def pyftpdlib():
    with servers.FtpServer("pyftpdlib") as server:
        yield server


# How long a play written while the server was away is watched for after the server is
# back: a host that uploads it again by itself does so within this time.
AFTER_THE_RETURN = 5.0

# The host's status row, where it says how its uploads go.
STATUS_ROW = 1


def upload_failed(row):
    """The host's status after a failed upload, whatever the reason: pyftpdlib answers a
    write that found no space with 426 (transfer aborted), which reads as a lost
    connection, where other servers answer 452 or 552 (refused)."""
    return row.startswith("upload failed (") and row.endswith("), trying again")


def unreachable(row):
    """The spectator's status after a refresh that failed, whatever the reason."""
    return row.startswith("server unreachable (") and row.endswith(")")


def published(row):
    """The host's status after a successful upload."""
    return row.startswith("published ") and row.endswith(" ago")


def wait_for_status(terminal, test, timeout=10.0):
    """Waits until the status row passes `test`; returns the row."""
    terminal.wait_until(lambda: test(terminal.row(STATUS_ROW).strip()), timeout,
                        f"a status row that passes {test.__name__}()")
    return terminal.row(STATUS_ROW).strip()


def test_a_restart_of_the_server(tmp_path, pyftpdlib, start_program):
    game = HostedGame(tmp_path, pyftpdlib, start_program)
    published = pyftpdlib.read(game.name)
    assert published == game.log.current

    pyftpdlib.stop()
    lost_text, _ = game.new_play()  # a play while the server is down: its upload fails
    time.sleep(1.0)
    assert game.host.running() and game.spectator.running()
    pyftpdlib.start()

    # The host tries a failed upload again every 2 seconds: the play written while the
    # server was down goes up without any further change of the log, and the spectator's
    # next refresh shows it.
    back = time.monotonic()
    retried = game.wait_published(back, timeout=AFTER_THE_RETURN)
    assert lost_text.encode() in pyftpdlib.read(game.name)
    shown = game.wait_shown(lost_text, back)
    report("server restart, the play written while it was down", host=retried, spectator=shown)

    game.recover("server restart")
    game.leave()
    assert pyftpdlib.names() == []


def test_idle_control_connections_closed_by_the_server(tmp_path, start_program):
    # vsftpd closes a control connection after three idle seconds, so the host between
    # changes and the spectator between refreshes always find theirs closed.
    with servers.FtpServer("vsftpd", idle_timeout=3) as server:
        game = HostedGame(tmp_path, server, start_program)
        seen = steps.redraws(game.spectator)
        figures = {}
        for round_number in range(2):
            time.sleep(4)
            text, since = game.new_play()
            figures[f"host{round_number + 1}"] = game.wait_published(since)
            figures[f"spectator{round_number + 1}"] = game.wait_shown(text, since, timeout=15)
        # Each new play was a redraw of its own.
        assert steps.redraws(game.spectator) >= seen + 2
        report("idle time-out (3 s)", **figures)
        game.check_copies()
        game.leave()
        assert server.names() == []


def test_an_account_that_may_not_write(tmp_path, start_program):
    # Another game is on the server already; the new host may read but not write: it is
    # told so in the server's words and gets no game number, and nothing is published.
    other_game = steps.paragraph(1) + steps.paragraph(2)
    with servers.FtpServer("pyftpdlib", read_only=True) as server:
        server.put("games.txt", b"1\n")
        server.put("play1.log", other_game)
        host_folder = steps.folder_for(tmp_path, "host", server, steps.paragraph(7))
        host = steps.start_at_menu(start_program, host_folder)
        since = len(host.output)
        host.send(b"1")
        host.wait_for("This account may not write to the server (550 ")
        steps.wait_for_menu(host, timeout=10)
        assert b"Failed to upload games.txt" in host.output[since:]
        assert b"This is game #" not in host.output[since:]
        assert server.names() == ["games.txt", "play1.log"]

        # A spectator still follows the game that is there.
        spectator_folder = steps.folder_for(tmp_path, "spectator", server)
        spectator = steps.start_at_menu(start_program, spectator_folder)
        steps.watch_game(spectator, 1, "There is 1 game in progress.")
        spectator.wait_for(steps.play_text(2))
        assert server.names() == ["games.txt", "play1.log"]
        assert server.read("games.txt") == b"1\n" and server.read("play1.log") == other_game
        spectator.send(b"q")
        steps.wait_for_menu(spectator, timeout=5)
        assert (spectator_folder / "play1.log").read_bytes() == other_game


def test_a_full_disk_on_the_server(tmp_path, start_program):
    with servers.FtpServer("pyftpdlib", disk_bytes=512 * 1024) as server:
        game = HostedGame(tmp_path, server, start_program,
                          first_log=steps.paragraph(1) * 1500)  # about 150 KB
        before = server.read(game.name)
        server.put("filler", b"\0" * (250 * 1024))  # leaves about 100 KB free

        # The grown log does not fit: its upload is tried, fails, and the host says so; the
        # published one stays whole as it was. The next try comes 2 seconds after the
        # failure: the server holds no part of this one.
        text, _ = game.new_play(repeat=600)
        wait_for_status(game.host, upload_failed)
        assert server.read(game.name) == before
        assert server.names() == ["filler", "games.txt", game.name]  # no part left
        assert game.host.running() and game.spectator.running()

        # Room again: the host's next try publishes the grown log, with no further change.
        server.remove("filler")
        since = time.monotonic()
        retried = game.wait_published(since, timeout=AFTER_THE_RETURN)
        wait_for_status(game.host, published)
        shown = game.wait_shown(text, since)
        report("disk full, the play that did not fit", host=retried, spectator=shown)
        game.recover("disk full")
        game.leave()
        assert server.names() == []


NO_DATA_CONNECTIONS = """
table inet gridcaster_faults {
  chain output {
    type filter hook output priority 0;
    tcp dport != 21 tcp flags & (syn | ack) == syn reject with tcp reset
  }
}
"""


def test_active_data_connections_refused(tmp_path, pyftpdlib, start_program):
    game = HostedGame(tmp_path, pyftpdlib, start_program)
    before = pyftpdlib.read(game.name)
    subprocess.run(["nft", "-f", "-"], input=NO_DATA_CONNECTIONS, text=True, check=True)
    try:
        local_before = (game.spectator_folder / game.name).read_bytes()
        text, _ = game.new_play()
        # Both tried and say so: the host's upload and the spectator's refresh failed, and
        # the spectator still shows the last play it had, from the copy it had.
        wait_for_status(game.host, upload_failed)
        wait_for_status(game.spectator, unreachable, timeout=20)  # a refresh that failed
        assert steps.play_text(1) in game.spectator.text()
        assert (game.spectator_folder / game.name).read_bytes() == local_before
        assert pyftpdlib.read(game.name) == before
        assert text not in game.spectator.text()
        assert game.host.running() and game.spectator.running()
    finally:
        subprocess.run(["nft", "delete", "table", "inet", "gridcaster_faults"], check=True)

    game.recover("data connection refused")
    game.leave()
    assert pyftpdlib.names() == []
