"""The Windows program under Wine for the measuring scripts of bench/.

Under Wine a program's sockets are made by the Wine server, not by the program's own
process: a connection lives in the network namespace of the Wine server that the
program talks to. So each network namespace of a measurement gets a Wine server of its
own, started there, on a Wine folder of its own (a copy of one prepared folder: two Wine
servers on one folder would share one socket and so one namespace).

    prefix = prepare_prefix(work)                   # once, a few seconds
    with WineSession(prefix, runner=client.runner) as wine:   # the server in that namespace
        terminal = wine.terminal(folder)            # harness.Terminal under Wine

The screen is read as the end-to-end harness reads it (a pyte screen fed with Wine's
console drawing); raw bytes through undo_wine_rendering() where text is looked for in
them.

The program is build-win/gridcaster.exe (GRIDCASTER_WIN_BUILD names another build
folder), as scripts/test-windows builds it.
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))
sys.path.insert(0, os.path.join(REPO, "tests", "servers"))

import harness  # noqa: E402
from wine_plugin import undo_wine_rendering  # noqa: E402

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
# No .NET or browser engine to offer installing; no debug output on the terminal.
WINE_ENVIRONMENT = {"WINEARCH": "win64", "WINEDEBUG": "-all",
                    "WINEDLLOVERRIDES": "mscoree,mshtml="}


class WineError(Exception):
    """Wine could not be made ready."""


def default_program():
    build = os.environ.get("GRIDCASTER_WIN_BUILD", "build-win")
    return os.path.join(REPO, build, "gridcaster.exe")


def check_ready(program):
    """Why the Windows program cannot be measured, or None."""
    if not os.access(WINE, os.X_OK):
        return f"no Wine at {WINE} (scripts/test-windows installs it)"
    if not os.path.isfile(program):
        return f"no Windows program at {program} (scripts/test-windows --build-only builds it)"
    return None


def _environment(prefix):
    return dict(os.environ, WINEPREFIX=prefix, **WINE_ENVIRONMENT)


def prepare_prefix(folder):
    """A Wine folder made ready in `folder`/prefix, its Wine server ended; returns its path."""
    prefix = os.path.join(folder, "prefix")
    env = _environment(prefix)
    made = subprocess.run([WINE, "wineboot", "-i"], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, timeout=300)
    quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
    subprocess.run([WINESERVER, "-k"], env=env, **quiet)
    subprocess.run([WINESERVER, "-w"], env=env, timeout=60, **quiet)
    if made.returncode != 0:
        raise WineError(f"wineboot ended with status {made.returncode}")
    return prefix


class WineTerminal(harness.Terminal):
    """A harness terminal whose `output` is the text the program wrote, undone from Wine's
    console drawing (as the end-to-end suite sees it under Wine)."""

    @property
    def output(self):
        with self._lock:
            return undo_wine_rendering(bytes(self._output))


class WineSession:
    """A copy of a prepared Wine folder with its own Wine server, started through
    `runner` (a command prefix such as nsenter into a client's namespace; none: this
    process's namespace), where every connection of its programs is made."""

    def __init__(self, prefix, runner=()):
        self.source = prefix
        self.runner = list(runner)
        self.folder = None
        self.prefix = None

    def start(self):
        self.folder = tempfile.mkdtemp(prefix="gridcaster-wine-")
        self.prefix = os.path.join(self.folder, "prefix")
        subprocess.run(["cp", "-a", self.source, self.prefix], check=True)
        # The server stays in the background: it may hold no pipe of this process open.
        started = subprocess.run(self.runner + [WINESERVER, "-p"], env=self.env(),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if started.returncode != 0:
            raise WineError(f"the Wine server did not start (status {started.returncode})")
        return self

    def env(self):
        return _environment(self.prefix)

    def terminal(self, folder, program=None, columns=harness.COLUMNS, rows=harness.ROWS):
        """The Windows program in a terminal of the harness, with the program's own
        clocks."""
        return WineTerminal(folder, program=program or default_program(),
                                runner=self.runner + [WINE], env=self.env(),
                                columns=columns, rows=rows, clocks=harness.OWN_CLOCKS)

    def close(self):
        if self.prefix is None:
            return
        quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
        subprocess.run([WINESERVER, "-k"], env=self.env(), **quiet)
        subprocess.run([WINESERVER, "-w"], env=self.env(), timeout=30, **quiet)
        shutil.rmtree(self.folder, ignore_errors=True)
        self.prefix = None

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.close()
