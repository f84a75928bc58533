"""The FTP servers of the matrix with the limits of shared hosting, and on any port.

For each server: capped at a few connections in all, or per address, it turns the surplus
away with its own reply (421 at the greeting; ProFTPD 530 at the password), and takes a new
client again once one has left; it serves on a port other than 21. pyftpdlib counts every
socket of its loop, so an open data connection takes a place too.
"""
import ftplib
import socket
import sys
import time

import pytest

import harness

sys.path.insert(0, str(harness.SOURCE_DIR / "tests" / "servers"))

import servers  # noqa: E402

# How each server turns away a client past its cap: (the exception, the reply's code, what
# the reply says, whether the greeting already says it (else the login does)).
TURNED_AWAY = {
    "pyftpdlib": (ftplib.error_temp, "421", "Too many connections", True),
    "vsftpd": (ftplib.error_temp, "421", "too many", True),
    "proftpd": (ftplib.error_perm, "530", "maximum number of allowed clients", False),
    "pureftpd": (ftplib.error_temp, "421", "maximum", True),
}
TURNED_AWAY_PER_ADDRESS = {
    "pyftpdlib": (ftplib.error_temp, "421", "from the same IP address", True),
    "vsftpd": (ftplib.error_temp, "421", "from your internet address", True),
    "proftpd": (ftplib.error_perm, "530", "from your host", False),
    "pureftpd": (ftplib.error_temp, "421", "from this IP", True),
}


@pytest.fixture(params=servers.KINDS)
def kind(request):
    return request.param


def log_in(server):
    ftp = ftplib.FTP()
    ftp.connect(server.host, server.port, timeout=10)
    ftp.login(server.user, server.password)
    return ftp


def assert_turned_away(server, how):
    error, code, words, at_greeting = how
    ftp = ftplib.FTP()
    with pytest.raises(error) as refused:
        ftp.connect(server.host, server.port, timeout=10)
        assert not at_greeting, f"greeted with {ftp.welcome!r}"
        ftp.login(server.user, server.password)
    ftp.close()
    reply = str(refused.value)
    assert reply.startswith(code) and words.lower() in reply.lower(), reply


def wait_for_a_place(server, timeout=10):
    """Logs in as soon as the server has a place again (a leaving client's place comes
    free once the server has seen it go)."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            return log_in(server)
        except (ftplib.error_temp, ftplib.error_perm, EOFError):
            if time.monotonic() > deadline:
                raise
            time.sleep(0.05)


@pytest.mark.parametrize("cap", ["max_clients", "max_per_ip"])
def test_a_capped_server_turns_the_surplus_away(kind, cap):
    how = (TURNED_AWAY if cap == "max_clients" else TURNED_AWAY_PER_ADDRESS)[kind]
    with servers.FtpServer(kind, port=2121, **{cap: 2}) as server:
        server.put("games.txt", b"3\n")
        held = [log_in(server), log_in(server)]
        assert_turned_away(server, how)
        assert_turned_away(server, how)
        held[0].voidcmd("TYPE I")
        assert held[0].size("games.txt") == 2  # those let in are still served
        held.pop().quit()
        held.append(wait_for_a_place(server))
        assert_turned_away(server, how)
        for ftp in held:
            ftp.quit()


def test_pyftpdlib_counts_a_data_connection_as_a_place():
    with servers.FtpServer("pyftpdlib", port=2121, max_clients=2) as server:
        first = log_in(server)
        data = socket.create_connection(first.makepasv(), timeout=10)  # a passive data link
        assert_turned_away(server, TURNED_AWAY["pyftpdlib"])
        data.close()
        first.close()


def test_every_server_takes_another_port(kind):
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
    with servers.FtpServer(kind, port=port) as server:
        server.put("games.txt", b"7\n")
        ftp = log_in(server)
        try:
            assert ftp.sock.getpeername() == ("127.0.0.1", port)
            lines = []
            ftp.retrlines("RETR games.txt", lines.append)
            assert lines == ["7"]
        finally:
            ftp.quit()
