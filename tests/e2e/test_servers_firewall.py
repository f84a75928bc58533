"""The FTP servers of the matrix seen from a client behind a firewall (tests/servers/
firewall.py: a network namespace of its own whose nftables drop incoming connections).

For each server, from behind the firewall: passive transfers work (PASV with ftplib, EPSV
with curl), and an active-mode data connection never arrives: the server's attempt is
dropped, the client's listening socket never sees it. The same client with its firewall
open gets the active connection, so the firewall alone makes the difference. A program in
the harness's terminal runs behind the firewall through the client's runner.
"""
import ftplib
import io
import select
import socket
import subprocess
import sys
import time

import pytest

import harness

sys.path.insert(0, str(harness.SOURCE_DIR / "tests" / "servers"))

import firewall  # noqa: E402
import names  # noqa: E402
import servers  # noqa: E402

LOG = b"3rd and 2 at the 48\n" * 200


@pytest.fixture(params=servers.KINDS)
def server(request, firewalled_client):
    with servers.FtpServer(request.param, host=names.FAR_ADDRESS, port=21) as running:
        running.put("play1.log", LOG)
        yield running


def log_in(server):
    ftp = ftplib.FTP()
    ftp.connect(names.FAR_NAME, server.port, timeout=10)
    ftp.login(server.user, server.password)
    return ftp


def passive_download(server):
    ftp = log_in(server)
    try:
        assert ftp.passiveserver
        out = io.BytesIO()
        ftp.retrbinary("RETR play1.log", out.write)
        return out.getvalue()
    finally:
        ftp.quit()


def active_attempt(server, client):
    """Asks for play1.log over an active data connection: whether the server's connection
    reached the client's listening socket once the firewall had dropped an attempt (or,
    with the firewall open, once it arrived)."""
    ftp = log_in(server)
    try:
        dropped = client.dropped_packets()
        listener = socket.create_server((ftp.sock.getsockname()[0], 0))
        address, port = listener.getsockname()
        # Without waiting for the replies: pyftpdlib answers PORT only once it has connected.
        ftp.putcmd(f"PORT {address.replace('.', ',')},{port >> 8},{port & 255}")
        ftp.putcmd("RETR play1.log")
        deadline = time.monotonic() + 15
        while client.dropped_packets() == dropped:
            assert time.monotonic() < deadline, "the server never tried to connect"
            time.sleep(0.05)
        ready, _, _ = select.select([listener], [], [], 0 if client.drop_incoming else 10)
        listener.close()
        return bool(ready)
    finally:
        ftp.close()


def test_passive_works_and_active_never_arrives(server, firewalled_client):
    assert firewalled_client.call(passive_download, server) == LOG
    assert firewalled_client.call(active_attempt, server, firewalled_client) is False
    assert firewalled_client.dropped_packets() >= 1


@pytest.fixture(params=servers.KINDS)
def open_client_and_server(request, test_names):
    """A client like the firewalled one, with its firewall open, and a server."""
    with firewall.FirewalledClient(drop_incoming=False) as client:
        with servers.FtpServer(request.param, host=names.FAR_ADDRESS, port=21) as server:
            server.put("play1.log", LOG)
            yield client, server


def test_with_the_firewall_open_the_active_connection_arrives(open_client_and_server):
    client, server = open_client_and_server
    assert client.call(active_attempt, server, client) is True


def test_curl_behind_the_firewall(server, firewalled_client):
    address = f"ftp://{names.FAR_NAME}/play1.log"
    account = ["--user", f"{server.user}:{server.password}"]
    run = firewalled_client.runner + ["curl", "--silent", "--show-error"] + account
    passive = subprocess.run(run + ["--max-time", "20", address], capture_output=True)
    assert (passive.returncode, passive.stdout) == (0, LOG), passive.stderr
    dropped = firewalled_client.dropped_packets()
    # Active mode waits for a connection that never comes, until curl's own limit.
    active = subprocess.run(run + ["--ftp-port", "-", "--max-time", "4", address],
                            capture_output=True)
    assert active.returncode != 0 and active.stdout == b""
    assert firewalled_client.dropped_packets() > dropped


def test_a_program_in_a_terminal_runs_behind_the_firewall(server, firewalled_client,
                                                          tmp_path):
    account = f"{server.user}:{server.password}"
    terminal = harness.Terminal(tmp_path, program="/usr/bin/curl",
                                runner=firewalled_client.runner,
                                args=["--silent", "--user", account, "--max-time", "20",
                                      f"ftp://{names.FAR_NAME}/play1.log"])
    with terminal:
        terminal.wait_for("3rd and 2 at the 48", count=20)
        assert terminal.wait_exit() == 0
