"""The program against the servers people really have: TLS on every server of the matrix
(verified against the run's test authority, on another port), certificates that cannot be
verified and servers without TLS, a client behind a firewall that takes no incoming
connection, and a server that caps its connections.

The program reaches TLS servers by their test host name (names.FTP_NAME), which their
certificates name, and is always given the authority's file with ca= (under Wine nothing
would be verified without it).
"""
import sys
import time

import pytest

import harness
import program_steps as steps
import spectator_steps
from test_faults_silent import go_silent

sys.path.insert(0, str(harness.SOURCE_DIR / "tests" / "servers"))

import names  # noqa: E402
import servers  # noqa: E402
from hosted_game import HostedGame, report  # noqa: E402

UNTRUSTED = "The server's TLS certificate could not be verified: add ca=FILE, or tls=off."
NO_TLS = "The server offers no TLS (tls=required): the password was not sent."
TLS_PORT = 2121


def write_account(folder, server, host, settings):
    folder.mkdir(exist_ok=True)
    harness.write_server_info(
        folder, text=f"{host}\n{server.user}\n{server.password}\n{settings}\n")
    return folder


def failure_reason(terminal):
    """The reason line of the failure screen, once the program has ended."""
    assert terminal.wait_exit(timeout=30) == 1  # the program could not start
    rows = [row.rstrip() for row in terminal.rows()]
    assert rows[0] == "Unable to connect to server specified in ServerInfo.dat", rows
    return rows[8]


@pytest.fixture(params=servers.KINDS)
def kind(request):
    return request.param


def test_a_game_over_tls_on_another_port(kind, tmp_path, start_program, test_names):
    """With TLS required by the server (so that nothing in the clear would work), a host
    publishes and a spectator watches, on a port other than 21."""
    with servers.FtpServer(kind, port=TLS_PORT, tls="required",
                           reuse_required=not harness.RUNNER) as server:
        settings = f"port={server.port} ca={server.ca_file}"
        host_folder = write_account(tmp_path / "host", server, names.FTP_NAME,
                                    settings + " tls=required")
        (host_folder / "play.log").write_bytes(steps.paragraph(1))
        spectator_folder = write_account(tmp_path / "spectator", server, names.FTP_NAME,
                                         settings)
        host = steps.start_at_menu(start_program, host_folder)
        steps.host_game(host, 1, timeout=30)
        steps.wait_for(lambda: server.read("play1.log") == steps.paragraph(1),
                       "the first upload", 30)
        spectator = steps.start_at_menu(start_program, spectator_folder)
        steps.watch_game(spectator, 1, "There is 1 game in progress.", timeout=30)
        spectator.wait_for(steps.play_text(1), timeout=30)
        (host_folder / "play.log").write_bytes(steps.paragraph(1) + steps.paragraph(2))
        spectator.wait_for(steps.play_text(2), timeout=25)
        spectator.send(b"q")
        steps.wait_for_menu(spectator)
        host.send(b"q")
        steps.wait_for_menu(host, timeout=15)
        assert server.names() == []


# A certificate that cannot be verified: (the server's certificate, the name the program
# is given, whether ca= names the test authority).
UNVERIFIABLE = {
    "another authority": ("foreign", names.FTP_NAME, True),
    "another name": ("wrong_name", names.FTP_NAME, True),
    "an IP address": ("server", "127.0.0.1", True),
    "only the system's authorities": ("server", names.FTP_NAME, False),
}


@pytest.mark.parametrize("case", UNVERIFIABLE.values(), ids=UNVERIFIABLE.keys())
def test_an_unverifiable_certificate_stops_the_login(case, tmp_path, start_program,
                                                     test_names):
    certificate, host, with_ca = case
    with servers.FtpServer("pyftpdlib", port=TLS_PORT, tls="offered",
                           certificate=certificate) as server:
        settings = f"port={server.port}" + (f" ca={server.ca_file}" if with_ca else "")
        if not with_ca and harness.RUNNER:
            pytest.skip("Schannel under Wine verifies nothing without a CA file")
        folder = write_account(tmp_path / "client", server, host, settings)
        terminal = start_program(folder)
        assert failure_reason(terminal) == UNTRUSTED
        assert server.password.encode() not in terminal.output
        assert "logged in" not in server.log() and "failed login" not in server.log()


def test_tls_required_against_a_server_without_tls(tmp_path, start_program, test_names):
    with servers.FtpServer("pyftpdlib", port=TLS_PORT) as server:
        folder = write_account(tmp_path / "client", server, names.FTP_NAME,
                               f"port={server.port} tls=required")
        terminal = start_program(folder)
        assert failure_reason(terminal) == NO_TLS
        assert "logged in" not in server.log() and "failed login" not in server.log()


def test_behind_a_firewall_an_old_file_watches_at_once(kind, tmp_path, start_behind_firewall,
                                                       firewalled_client):
    """Three words and nothing else, from behind a firewall that drops the server's
    connections: passive data connections bring the scoreboard within seconds."""
    with servers.FtpServer(kind, host=names.FAR_ADDRESS, port=21) as server:
        server.put("games.txt", b"1\n")
        server.put("play1.log", steps.paragraph(1) + steps.paragraph(2))
        folder = tmp_path / "spectator"
        folder.mkdir()
        harness.write_server_info(folder, names.FAR_NAME, server.user, server.password)
        crossed = firewalled_client.received_bytes()
        spectator = steps.start_at_menu(start_behind_firewall, folder)
        steps.watch_game(spectator, 1, "There is 1 game in progress.")
        entered = time.monotonic()
        spectator.wait_for(steps.play_text(2), timeout=15)
        seconds = time.monotonic() - entered
        print(f"FIGURES behind the firewall on {kind}: scoreboard {seconds:.2f} s", flush=True)
        # Far inside the transport's 15 s waits: no data connection was waited for.
        assert seconds < 10
        # The login and the log came over the client's link, from behind its firewall: a
        # few kilobytes (a program whose connections were made in front of the firewall
        # leaves a few hundred bytes of the link's own traffic there).
        crossed = firewalled_client.received_bytes() - crossed
        assert crossed > 2000, crossed


def test_a_capped_server_serves_more_spectators_than_its_cap(tmp_path, start_program):
    """A server that takes two connections at a time: a host and four spectators all watch,
    because no spectator holds a connection between its refreshes."""
    with servers.FtpServer("vsftpd", max_clients=2) as server:
        host_folder = steps.folder_for(tmp_path, "host", server, steps.paragraph(1))
        host = steps.start_at_menu(start_program, host_folder)
        steps.host_game(host, 1)
        steps.wait_for(lambda: server.read("play1.log") == steps.paragraph(1),
                       "the first upload")
        spectators = []
        for number in range(4):
            folder = steps.folder_for(tmp_path, f"spectator{number}", server)
            spectator = steps.start_at_menu(start_program, folder, )
            steps.watch_game(spectator, 1, "There is 1 game in progress.", timeout=30)
            spectators.append(spectator)
        for spectator in spectators:
            spectator.wait_for(steps.play_text(1), timeout=30)
        (host_folder / "play.log").write_bytes(steps.paragraph(1) + steps.paragraph(2))
        for spectator in spectators:
            spectator.wait_for(steps.play_text(2), timeout=30)


def test_keys_are_answered_at_once_while_the_server_is_silent(tmp_path, start_program):
    """The server falls silent while a game is hosted and watched: both status rows tick
    "no answer from the server for N s", S opens the catch-up view and B leaves at once,
    and Q leaves the host within a bounded time, saying the game could not be removed."""
    with servers.FtpServer("pyftpdlib") as server:
        game = HostedGame(tmp_path, server, start_program)
        silent = go_silent(server)
        game.new_play()
        steps.wait_for(lambda: len(silent.accepted) >= 2, "both programs at the silent server",
                       15)
        game.spectator.wait_for("no answer from the server for ", timeout=20)
        game.host.wait_for("no answer from the server for ", timeout=20)

        pressed = time.monotonic()
        game.spectator.send(b"S")
        game.spectator.wait_for(spectator_steps.CATCH_UP_HINT, timeout=5)
        catch_up_key = time.monotonic() - pressed
        pressed = time.monotonic()
        game.spectator.send(b"B")
        steps.wait_for_menu(game.spectator, timeout=5)
        leave_key = time.monotonic() - pressed

        pressed = time.monotonic()
        game.host.send(b"Q")
        game.host.wait_for(steps.LEAVING, timeout=5)
        leaving_shown = time.monotonic() - pressed
        game.host.wait_for("Game #1 could not be removed from the server", timeout=15)
        steps.wait_for_menu(game.host, timeout=15)
        host_key = time.monotonic() - pressed
        silent.close()
        report("keys while silent", spectator_S=catch_up_key, spectator_B=leave_key,
               host_Q_message=leaving_shown, host_Q_menu=host_key)
        # Far inside the transport's 15 s waits: the keys did not wait for the server.
        assert catch_up_key < 5 and leave_key < 5 and leaving_shown < 5
        assert host_key < 15
