"""The command line of the real program: --help and --version print and end without
connecting, a word it does not understand is named on standard error with status 2, and
the manual page describes the same options."""
import os
import subprocess
from pathlib import Path

import pytest

import harness

MANUAL = harness.SOURCE_DIR / "packaging" / "gridcaster.1"


def run(cwd, *args):
    """The program run with `args` in `cwd`, with no terminal and no FTP server."""
    return subprocess.run(harness.RUNNER + [harness.PROGRAM, *args], cwd=cwd,
                          capture_output=True, stdin=subprocess.DEVNULL, timeout=60)


def test_help_prints_usage_keys_and_files_without_connecting(empty_workdir):
    # No ServerInfo.dat and no server: a program that tried to log in would print the
    # failure screen.
    result = run(empty_workdir, "--help")
    text = result.stdout.decode()
    assert result.returncode == 0
    assert text.startswith("Usage: gridcaster [--help | --version]")
    for expected in ("--help", "--version", "Keys:", "B or Q", "Ctrl-C", "ServerInfo.dat",
                     "play.log", "games.txt", "man gridcaster"):
        assert expected in text, expected
    assert "Unable to connect" not in text
    assert result.stderr == b""
    assert os.listdir(empty_workdir) == []


@pytest.mark.parametrize("option", ["--version", "-V"])
def test_version_prints_one_line(option, empty_workdir):
    result = run(empty_workdir, option)
    assert result.returncode == 0
    assert result.stdout.decode().replace("\r\n", "\n") == "Gridcaster v1.04\n"
    assert result.stderr == b""


@pytest.mark.parametrize("args, named", [
    (["--frobnicate"], "unknown option '--frobnicate'"),
    (["-x"], "unknown option '-x'"),
    (["game7"], "unexpected argument 'game7'"),
    (["--help", "extra"], "unexpected argument 'extra'"),
    (["\x1b[2Jboom"], "unexpected argument '?[2Jboom'"),
])
def test_words_it_does_not_understand_are_named_with_status_2(args, named, empty_workdir):
    result = run(empty_workdir, *args)
    assert result.returncode == 2
    assert result.stdout == b""
    message = result.stderr.decode()
    assert named in message
    assert "gridcaster --help" in message


def test_the_manual_page_names_every_option_of_the_help():
    manual = MANUAL.read_text()
    assert manual.startswith(".\\\" ") and ".TH GRIDCASTER 1" in manual
    for option in ("\\-h", "\\-\\-help", "\\-V", "\\-\\-version"):
        assert option in manual, option
