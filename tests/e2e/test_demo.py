"""The demo command: scripts/demo starts its tmux session in the background, the
spectator's pane shows a play of the sample game within 30 seconds, and ending the
session leaves nothing of the demo running.

The demo makes a network namespace, an FTP server on port 21 and a tmux server of its
own, so it does not touch the namespace this test runs in.
"""
import os
import re
import shutil
import subprocess
import time
from pathlib import Path

import pytest

SOURCE_DIR = Path(os.environ.get("GRIDCASTER_SOURCE_DIR", Path(__file__).resolve().parents[2]))
PROGRAM = os.environ.get("GRIDCASTER_BIN", "")
BUILD_DIR = Path(PROGRAM).resolve().parent if PROGRAM else None
DEMO = SOURCE_DIR / "scripts" / "demo"
SAMPLE = SOURCE_DIR / "samples" / "game2.log"
SESSION = "gridcaster"


def missing():
    """What the demo needs and this machine lacks, each by its name."""
    lacking = []
    if not BUILD_DIR or not Path(PROGRAM).is_file():
        lacking.append(f"the built program (GRIDCASTER_BIN is {PROGRAM!r})")
    elif not (BUILD_DIR / "tools" / "gridcaster-play").is_file():
        lacking.append(f"the built tools ({BUILD_DIR / 'tools' / 'gridcaster-play'})")
    if not shutil.which("tmux"):
        lacking.append("tmux (scripts/install-deps installs it)")
    return lacking


@pytest.fixture(autouse=True)
def demo_tools():
    """A missing tool fails each test, by name; the demo is never left out in silence."""
    lacking = missing()
    if lacking:
        pytest.fail("the demo cannot run: " + ", ".join(lacking) + " missing", pytrace=False)


def tmux(socket, *args):
    return subprocess.run(["tmux", "-S", socket, *args], capture_output=True, text=True, timeout=10)


def running(pid):
    """True while the process exists and is not a zombie waiting to be reaped."""
    try:
        stat = Path(f"/proc/{pid}/stat").read_text()
    except OSError:
        return False
    return stat[stat.rindex(")") + 2] != "Z"


def process_tree(roots):
    """The processes in `roots` and all their descendants."""
    children = {}
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            stat = (entry / "stat").read_text()
        except OSError:
            continue
        parent = int(stat[stat.rindex(")") + 2:].split()[1])
        children.setdefault(parent, []).append(int(entry.name))
    found, todo = set(), list(roots)
    while todo:
        pid = todo.pop()
        if pid not in found:
            found.add(pid)
            todo.extend(children.get(pid, []))
    return found


def processes_naming(text):
    """Processes whose command line or working folder names `text`."""
    found = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit() or not running(entry.name):
            continue
        try:
            cmdline = (entry / "cmdline").read_bytes().replace(b"\0", b" ").decode(errors="replace")
            cwd = os.readlink(entry / "cwd")
        except OSError:
            continue
        if text in cmdline or cwd.startswith(text):
            found.append((entry.name, cmdline))
    return found


def sample_lines():
    text = SAMPLE.read_bytes().decode("ascii").replace("\r", "")
    return {line for line in text.split("\n") if len(line) >= 12}


def start_demo(*extra):
    return subprocess.run(
        [str(DEMO), "--detached", "--no-build", "--build-dir", str(BUILD_DIR), *extra],
        capture_output=True, text=True, timeout=120, stdin=subprocess.DEVNULL)


def test_demo_shows_the_game_to_the_spectator_and_leaves_nothing_behind():
    started = time.monotonic()
    # The demo's football program calls each play for a while after its situation, as a
    # real game does: the scoreboard shows the situation meanwhile, then the play.
    result = start_demo("--sample", str(SAMPLE), "--pace", "20")
    assert result.returncode == 0, result.stdout + result.stderr
    socket = re.search(r"^socket: (.+)$", result.stdout, re.M).group(1)
    workspace = re.search(r"^workspace: (.+)$", result.stdout, re.M).group(1)
    try:
        panes = dict(line.split("\t", 1) for line in
                     tmux(socket, "list-panes", "-s", "-t", SESSION, "-F",
                          "#{pane_title}\t#{pane_id}").stdout.splitlines())
        spectator = panes["Gridcaster spectator"]
        lines = sample_lines()
        screen = ""
        while time.monotonic() - started < 30:
            screen = tmux(socket, "capture-pane", "-p", "-t", spectator).stdout
            rows = screen.split("\n")
            if "Qtr" in screen and any(row.strip() in lines for row in rows[20:]):
                break
            time.sleep(0.5)
        else:
            pytest.fail("the spectator shows no play of the sample:\n" + screen)
        rows = screen.split("\n")
        assert rows[0].startswith("Gridcaster v1.04")
        assert re.search(r"Stallions \d+, Bison \d+\.", rows[0]), rows[0]
        assert (Path(workspace) / "ftp" / "play1.log").exists()

        server_pid = int(tmux(socket, "display-message", "-p", "#{pid}").stdout)
        pane_pids = [int(pid) for pid in
                     tmux(socket, "list-panes", "-a", "-F", "#{pane_pid}").stdout.split()]
        demo_processes = process_tree([server_pid, *pane_pids])
        assert len(demo_processes) >= 6  # the tmux server, four panes, the FTP server
    finally:
        tmux(socket, "kill-session", "-t", SESSION)

    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        left = [pid for pid in demo_processes if running(pid)]
        if not left and not Path(workspace).exists():
            break
        time.sleep(0.2)
    assert [pid for pid in demo_processes if running(pid)] == []
    assert not Path(workspace).exists()
    assert processes_naming(workspace) == []


def test_demo_without_a_terminal_says_what_it_needs():
    result = subprocess.run([str(DEMO), "--no-build"], capture_output=True, text=True,
                            timeout=30, stdin=subprocess.DEVNULL)
    assert result.returncode == 2
    assert "needs a terminal" in result.stderr
    assert "--detached" in result.stderr


def test_demo_refuses_a_missing_sample_a_bad_pace_and_a_bad_call():
    for extra, message in ((["--sample", "no/such/game.log"], "no sample game"),
                           (["--pace", "0"], "pace"), (["--pace", "fast"], "pace"),
                           (["--call", "soon"], "call")):
        result = start_demo(*extra)
        assert result.returncode != 0, extra
        assert message in result.stderr, result.stderr
