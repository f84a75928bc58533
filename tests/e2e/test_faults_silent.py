"""A server that accepts connections and then never answers, while a game is hosted and
watched: B and Q still work once the program's own time-outs run out, and when the real
server comes back, hosting and watching carry on.

The time each key took, and the time from the real server's return until host and
spectator worked again, are printed as "FIGURES".
"""
import socket
import sys
import threading
import time

import pytest

import harness

sys.path.insert(0, str(harness.SOURCE_DIR / "tests" / "servers"))

import program_steps as steps  # noqa: E402
import servers  # noqa: E402
from hosted_game import HostedGame, report  # noqa: E402

# The program gives up on a silent server after about a minute (30 s to connect and be
# greeted, 60 s for a reply); a key waits at most for the operation under way plus, when
# leaving the host, the unregistering.
KEY_TIMEOUT = 150


class SilentServer:
    """Accepts connections on host:port and never says a word; counts what it accepted."""

    def __init__(self, host, port):
        self.listener = socket.create_server((host, port), reuse_port=False)
        self.accepted = []
        self._thread = threading.Thread(target=self._accept, daemon=True)
        self._thread.start()

    def _accept(self):
        while True:
            try:
                connection, _ = self.listener.accept()
            except OSError:
                return
            self.accepted.append(connection)

    def close(self):
        self.listener.close()
        for connection in self.accepted:
            connection.close()
        self._thread.join(5)


@pytest.fixture
def pyftpdlib():
    with servers.FtpServer("pyftpdlib") as server:
        yield server


def go_silent(server):
    server.stop()
    return SilentServer(server.host, server.port)


def come_back(server, silent):
    silent.close()
    server.start()
    return time.monotonic()


def test_a_silent_server(tmp_path, pyftpdlib, start_program):
    # The program's own clocks: this test waits for its real time-outs.
    game = HostedGame(tmp_path, pyftpdlib, start_program, clocks=harness.OWN_CLOCKS)

    # Both programs end up waiting on the silent server: the host for its upload, the
    # spectator for its next refresh. B on the spectator is taken once its wait ends.
    silent = go_silent(pyftpdlib)
    game.new_play()
    steps.wait_for(lambda: len(silent.accepted) >= 2, "both programs at the silent server", 15)
    pressed = time.monotonic()
    game.spectator.send(b"B")
    steps.wait_for_menu(game.spectator, timeout=KEY_TIMEOUT)
    spectator_key = time.monotonic() - pressed
    assert game.host.running()

    # The real server returns: the host publishes at the next change, and the spectator
    # follows the game again.
    back = come_back(pyftpdlib, silent)
    text, since = game.new_play()
    host_seconds = game.wait_published(back, timeout=KEY_TIMEOUT)
    steps.watch_game(game.spectator, 1, "There is 1 game in progress.")
    spectator_seconds = game.wait_shown(text, back)

    # Silent again: Q on the host leaves once its waits end, though the game cannot be
    # unregistered.
    silent = go_silent(pyftpdlib)
    game.new_play()
    steps.wait_for(lambda: len(silent.accepted) >= 1, "the host at the silent server", 15)
    pressed = time.monotonic()
    game.host.send(b"Q")
    steps.wait_for_menu(game.host, timeout=KEY_TIMEOUT)
    host_key = time.monotonic() - pressed
    assert steps.LEAVING.encode() in game.host.output

    back = come_back(pyftpdlib, silent)
    game.check_copies(up_to_date=False)  # the last play was written while it was silent
    game.spectator.send(b"B")
    steps.wait_for_menu(game.spectator, timeout=15)
    game.host.send(b"1")
    game.host.wait_for(steps.HOST_HINT, timeout=15)
    rehosted = time.monotonic() - back
    report("silent server", spectator_B=spectator_key, host_Q=host_key,
           host_after_return=host_seconds, spectator_after_return=spectator_seconds,
           hosting_again_after_return=rehosted)
    assert game.host.running() and game.spectator.running()
