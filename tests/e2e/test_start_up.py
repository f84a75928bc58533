"""Start-up of the real program: --help and --version print and end without connecting, a
word it does not understand is named on standard error with status 2, the manual page
describes the same options; a folder that cannot be written ends the program with status
1 and says why; a ServerInfo.dat written with a byte order mark logs in; a server that
takes the connection and never answers the login is named as such on the failure
screen."""
import os
import shutil
import socket
import subprocess
import tempfile
import time

import pytest

import harness

MANUAL = harness.SOURCE_DIR / "packaging" / "gridcaster.1"


def run(cwd, *args):
    """The program run with `args` in `cwd`, with no terminal and no FTP server. Its output
    goes to files, not pipes: the first program that Wine starts also starts Wine's own
    services, which inherit the program's handles and would hold a pipe open long after
    the program ended."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        status = subprocess.run(harness.RUNNER + [harness.PROGRAM, *args], cwd=cwd,
                                stdout=out, stderr=err, stdin=subprocess.DEVNULL,
                                timeout=60).returncode
        out.seek(0)
        err.seek(0)
        return subprocess.CompletedProcess(args, status, out.read(), err.read())


# The whole help, as a person reads it: a program that went on after it (into the
# version, the log-in or the menu) writes more than this.
HELP = """\
Usage: gridcaster [--help | --version]

Follow an American-football game live, play by play, over a shared FTP server.
Start it in the folder that holds ServerInfo.dat (and, to host a game, the
football program's play.log). Without options it logs in and shows the main menu.

Options:
  -h, --help      show this help and end
  -V, --version   show the version and end

Keys:
  main menu            1 start a new game (host), 2 find a game (watch),
                       3 About Gridcaster, 4 exit
  game-number prompt   the game's number, then Enter
  hosting or watching  B or Q goes back to the main menu
  watching             S shows the scoring plays and the plays since the last
                       refresh; S, Enter, Esc or a space goes back
  anywhere else        Ctrl-C ends the program at once

Files in the current folder:
  ServerInfo.dat   the FTP account: server, user name and password, three words
  play.log         the football program's log (host; only read)
  play_copy.log    the host's snapshot of play.log, the file it uploads
  dump.txt         the report of the host's last copy
  games.txt        the local copy of the server's games counter
  play<N>.log      the downloaded log of game N (spectator)

More: man gridcaster, and /usr/share/doc/gridcaster/README.md.
"""


@pytest.mark.parametrize("option", ["--help", "-h"])
def test_help_prints_usage_keys_and_files_without_connecting(option, workdir, ftp_server):
    # A ServerInfo.dat of a server that is there: a program that went on after the help
    # would log in and show the menu, or (with no terminal) end some other way.
    result = run(workdir, option)
    text = result.stdout.decode()
    assert text.replace("\r\n", "\n") == HELP
    assert result.returncode == 0
    assert "Unable to connect" not in text
    assert result.stderr == b""
    assert os.listdir(workdir) == [harness.SERVER_INFO]


@pytest.mark.smoke
def test_help_without_server_info_prints_only_the_help(empty_workdir):
    # No ServerInfo.dat and no server: a program that tried to log in would print the
    # failure screen.
    result = run(empty_workdir, "--help")
    assert result.stdout.decode().replace("\r\n", "\n") == HELP
    assert result.returncode == 0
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


def read_only(folder):
    """The command prefix that runs a program with `folder` mounted read-only in a mount
    namespace of its own (root only), or None where that cannot be done."""
    if os.geteuid() != 0 or not shutil.which("unshare") or harness.RUNNER:
        return None
    script = 'mount --bind "$0" "$0" && mount -o remount,ro,bind "$0" && cd "$0" && exec "$@"'
    return ["unshare", "-m", "--propagation", "private", "/bin/sh", "-c", script, str(folder)]


def test_a_folder_that_cannot_be_written_ends_with_status_1_and_says_why(workdir):
    prefix = read_only(workdir)
    if prefix is None:
        pytest.skip("needs root and unshare to mount the folder read-only")
    result = subprocess.run(prefix + [harness.PROGRAM], capture_output=True,
                            stdin=subprocess.DEVNULL, timeout=60)
    assert result.returncode == 1
    message = result.stderr.decode()
    assert f"cannot write to the folder {workdir} (Read-only file system)" in message
    # Nothing was tried with the server, and nothing was left in the folder.
    assert b"Unable to connect" not in result.stdout
    assert sorted(os.listdir(workdir)) == [harness.SERVER_INFO]


def test_server_info_with_a_byte_order_mark_logs_in(empty_workdir, ftp_server, start_program):
    harness.write_server_info(empty_workdir, text=(
        b"\xef\xbb\xbf" + f"{ftp_server.host}\r\n{ftp_server.user}\r\n"
        f"{ftp_server.password}\r\n".encode()))
    terminal = start_program(empty_workdir)
    terminal.wait_for("4 - Exit")
    assert "Unable to connect" not in terminal.text()


def test_the_first_menu_starts_on_a_cleared_screen(workdir, start_program):
    # A shell's prompt at the bottom of the window: the menu must not start from there.
    shell_lines = "printf 'old line %s\\n' $(seq 1 40); exec \"$0\" \"$@\""
    runner = harness.RUNNER
    terminal = start_program(workdir, program="/bin/sh",
                             args=["-c", shell_lines, *runner, harness.PROGRAM], runner=[])
    terminal.wait_for("4 - Exit")
    terminal.wait_until(lambda: terminal.cursor() == (0, 24), what="cursor at (0, 24)")
    assert terminal.row(0).startswith("Gridcaster v1.04")
    assert terminal.row(20).rstrip() == "1 - Start new game"
    assert "old line" not in terminal.text()


def test_a_clocks_setting_it_does_not_understand_ends_start_up_with_status_2(empty_workdir):
    # The test-only clocks: a word that is not understood never runs the program on other
    # clocks than were asked for.
    environment = dict(os.environ, GRIDCASTER_TEST_CLOCKS="refresh=2500,tick=5")
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        status = subprocess.run(harness.RUNNER + [harness.PROGRAM], cwd=empty_workdir,
                                stdout=out, stderr=err, stdin=subprocess.DEVNULL,
                                env=environment, timeout=60).returncode
        out.seek(0)
        err.seek(0)
        assert status == 2
        assert out.read() == b""
        assert b"GRIDCASTER_TEST_CLOCKS: 'tick=5' is not a clock setting" in err.read()


def test_a_server_that_never_answers_the_login_is_told_from_one_that_cannot_be_reached(
        empty_workdir, start_program):
    # Port 21 listens, and nothing ever accepts: the system completes each connection, and
    # the program waits for a greeting until its time-out for a login runs out. On the
    # program's own clocks: this is the test of the real wait (30 s) of a silent login.
    listener = socket.create_server((harness.FTP_HOST, 21))
    try:
        harness.write_server_info(empty_workdir)
        terminal = start_program(empty_workdir, clocks=harness.OWN_CLOCKS)
        started = time.monotonic()
        assert terminal.wait_exit(timeout=150) == 0
        rows = [row.rstrip() for row in terminal.rows()]
        assert rows[:9] == [
            "Unable to connect to server specified in ServerInfo.dat",
            "",
            f"Server: {harness.FTP_HOST}",
            f"Username: {harness.FTP_USER}",
            "",
            "*Please make sure the server, username, and password are correct.",
            "",
            "",
            "The server did not answer in time.",
        ], terminal.dump()
        assert harness.FTP_PASSWORD.encode() not in terminal.output
        print(f"FIGURES silent login: the failure screen after {time.monotonic() - started:.1f} s")
    finally:
        listener.close()
