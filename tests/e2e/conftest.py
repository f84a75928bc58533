"""Fixtures of the end-to-end tests.

- ``ftp_server``: a running FtpServer on 127.0.0.1:21 with a fresh root folder and the
  account of harness.FTP_USER / FTP_PASSWORD; stopped after the test.
- ``workdir``: a fresh working folder for the program, holding a ServerInfo.dat that
  names ``ftp_server``'s account (one word a line).
- ``empty_workdir``: a fresh working folder with nothing in it.
- ``start_program``: a factory, start_program(cwd=workdir, **Terminal options) -> a
  started Terminal; every terminal it started is closed (its process group killed) after
  the test.
- ``program``: the program started in ``workdir`` against ``ftp_server``, with the main
  menu on the screen.
- ``test_names``: the test host names (tests/servers/names.py: names.FTP_NAME,
  names.WEB_NAME, names.FAR_NAME...) resolve in the test and in every process it starts
  from then on (a private /etc/hosts in a mount namespace of the test process's own); the
  fixture's value is the names module.
- ``test_authority``: the run's test certificate authority (tests/servers/certificates.py):
  ``.ca_file`` for a client's ``ca=``; the TLS servers present its certificates.
- ``firewalled_client``: a client network namespace behind a firewall that drops incoming
  connections (tests/servers/firewall.py), joined to the test's namespace; its
  ``.runner`` runs a program there, ``.call(function)`` runs Python there. The servers
  it reaches listen on names.FAR_ADDRESS (names.FAR_NAME).
- ``start_behind_firewall``: start(folder, **options) runs the program in that client's
  namespace (under Wine with a Wine server of its own there).

``--server-kind KIND`` keeps only the tests that run on that server of the matrix (a
fixture parametrized over servers.KINDS gave them KIND), ``--server-kind none`` only the
tests that run on none; jobs.py cuts the suite into such runs.
"""
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "servers"))

import certificates  # noqa: E402
import firewall  # noqa: E402
import harness  # noqa: E402
import names  # noqa: E402
import servers  # noqa: E402

# Wine's server, for a Wine folder of a namespace's own.
WINESERVER = shutil.which("wineserver") or "/usr/lib/wine/wineserver"


def pytest_addoption(parser):
    parser.addoption("--server-kind", default=None,
                     help="run only the tests on this server of the matrix ('none': the "
                          "tests on no server of it)")


def _server_kinds_of(item):
    callspec = getattr(item, "callspec", None)
    if callspec is None:
        return set()
    return {value for value in callspec.params.values()
            if isinstance(value, str) and value in servers.KINDS}


def pytest_collection_modifyitems(config, items):
    kind = config.getoption("--server-kind")
    if kind is None:
        return
    wanted = set() if kind == "none" else {kind}
    kept = [item for item in items if _server_kinds_of(item) == wanted]
    dropped = [item for item in items if _server_kinds_of(item) != wanted]
    if dropped:
        config.hook.pytest_deselected(items=dropped)
        items[:] = kept


def pytest_configure(config):
    config.addinivalue_line("markers", "smoke: one of the few tests of the quick run "
                                       "(scripts/test --quick), across the program's paths")
    # A temporary folder of this run's own: several test files run at the same time, and
    # pytest's shared numbered folders may be cleaned up by a neighbour.
    if not config.option.basetemp:
        config.option.basetemp = tempfile.mkdtemp(prefix="gridcaster-e2e-")
        config._gridcaster_basetemp = config.option.basetemp


def pytest_unconfigure(config):
    basetemp = getattr(config, "_gridcaster_basetemp", None)
    if basetemp:
        shutil.rmtree(basetemp, ignore_errors=True)


@pytest.fixture
def ftp_server(tmp_path):
    server = harness.FtpServer(tmp_path / "server")
    server.start()
    yield server
    server.stop()


@pytest.fixture
def empty_workdir(tmp_path):
    folder = tmp_path / "work"
    folder.mkdir()
    return folder


@pytest.fixture
def workdir(empty_workdir, ftp_server):
    harness.write_server_info(empty_workdir, ftp_server.host, ftp_server.user,
                              ftp_server.password)
    return empty_workdir


@pytest.fixture
def start_program(request):
    terminals = []

    def start(cwd=None, **options):
        folder = cwd if cwd is not None else request.getfixturevalue("workdir")
        terminal = harness.Terminal(folder, **options)
        terminals.append(terminal)
        return terminal.start()

    yield start
    for terminal in terminals:
        terminal.close()


@pytest.fixture
def program(start_program):
    terminal = start_program()
    terminal.wait_for("4 - Exit")
    terminal.wait_until(lambda: terminal.cursor() == (0, 24), what="cursor at (0, 24)")
    return terminal


@pytest.fixture
def start_behind_firewall(firewalled_client, start_program, tmp_path):
    """start(folder, **options): the program started in the firewalled client's namespace.
    Under Wine a program's sockets are made by its Wine server, not by the program, so the
    client gets a Wine server of its own there, on a copy of the Wine folder."""
    env = None
    if harness.RUNNER and os.environ.get("WINEPREFIX"):
        prefix = tmp_path / "wine-behind-firewall"
        subprocess.run(["cp", "-a", os.environ["WINEPREFIX"], str(prefix)], check=True)
        env = dict(os.environ, WINEPREFIX=str(prefix))
        subprocess.run(firewalled_client.runner + [WINESERVER, "-p"], env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def start(folder, **options):
        return start_program(folder, runner=firewalled_client.runner + harness.RUNNER,
                             env=env, **options)

    yield start
    if env is not None:
        quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
        subprocess.run([WINESERVER, "-k"], env=env, **quiet)
        subprocess.run([WINESERVER, "-w"], env=env, timeout=30, **quiet)


@pytest.fixture
def test_names():
    names.use_test_names()
    return names


@pytest.fixture(scope="session")
def test_authority():
    return certificates.default_authority()


@pytest.fixture
def firewalled_client(test_names):
    with firewall.FirewalledClient() as client:
        yield client
