"""End-to-end test harness: the real gridcaster binary in a pseudo-terminal, and a real
FTP server.

Every test file runs in a private network namespace of its own (see CMakeLists.txt), so
the FTP server can listen on the program's fixed port 21 on 127.0.0.1.

The two main pieces:

- ``FtpServer``: the pyftpdlib server of tests/support/ftp_server.py on one fresh root
  folder with one account. Files in its root are put, read and listed directly on disk.
- ``Terminal``: the program in a pseudo-terminal of 80x25 that is its controlling
  terminal (so writing b"\\x03" raises SIGINT as Ctrl-C does). Its output is read on a
  background thread into a pyte screen; tests send keys and look at rows, cells and the
  cursor, then wait for the exit status and compare the terminal's modes.

Colours as pyte reports them. The program's terminal offers 256 colours (TERM
xterm-256color, unless the environment names another terminal): the frame attribute
(white on a dark green, SGR 38;5;15;48;5;22) is fg "ffffff", bg "005f00", bold False; the
marker (light blue on the dark green, SGR 38;5;111;48;5;22) is fg "87afff", bg "005f00",
bold False. With 16 colours only (a TERM of 16 colours, and always under Wine, whose
console draws the console's own 16 colours), the frame (bright white on green, SGR 97;42)
is fg "white", bg "green", bold True, and the marker (bright blue on green, SGR 94;42) is
fg "blue", bg "green", bold True. Normal text (SGR 0) is fg "default", bg "default", bold
False.

Environment: GRIDCASTER_BIN names the program, GRIDCASTER_SOURCE_DIR the source tree,
GRIDCASTER_RUNNER (optional) a command put before the program, e.g. Wine's loader.
"""
import copy
import errno
import fcntl
import os
import select
import shlex
import signal
import struct
import subprocess
import termios
import threading
import time
from pathlib import Path

import pyte

SOURCE_DIR = Path(os.environ.get("GRIDCASTER_SOURCE_DIR",
                                 Path(__file__).resolve().parents[2]))
PROGRAM = os.environ.get("GRIDCASTER_BIN", "")
# A command that runs the program, such as Wine for the Windows build; empty for none.
RUNNER = shlex.split(os.environ.get("GRIDCASTER_RUNNER", ""))
PYTHON = "/usr/bin/python3"  # Debian's interpreter, which sees python3-pyftpdlib
FTP_LAUNCHER = SOURCE_DIR / "tests" / "support" / "ftp_server.py"

SERVER_INFO = "ServerInfo.dat"
COLUMNS = 80
ROWS = 25

# An account whose user name and password hold the characters that mean something inside
# a URL, so any client that pastes them into one fails.
FTP_HOST = "127.0.0.1"
FTP_PORT = 21
FTP_USER = "fan@home:x/y?z#1%41"
FTP_PASSWORD = "p@ss:w/rd?q=1&r#%20;!"

# Cell attributes as pyte reports them: (fg, bg, bold), in the colours that the program
# chooses for the terminal it is given (Terminal puts TERM=xterm-256color where none is set).
_TERMINAL_256_COLOURS = not RUNNER and (
    bool(os.environ.get("COLORTERM"))
    or os.environ.get("TERM", "xterm-256color").endswith("256color"))
if _TERMINAL_256_COLOURS:
    FRAME = ("ffffff", "005f00", False)
    MARKER = ("87afff", "005f00", False)
else:
    FRAME = ("white", "green", True)
    MARKER = ("blue", "green", True)
NORMAL = ("default", "default", False)
# The marker and a list's highlight where NO_COLOR asks for no colours: bold and reversed
# on a terminal (pyte reports no reversal), and on the Windows console (under Wine) the
# console's own colours reversed, black on the light grey of its normal text.
MARKER_WITHOUT_COLOURS = ("black", "white", False) if RUNNER else ("default", "default", True)

DEFAULT_TIMEOUT = 10.0

# A frame of the program's drawing is one synchronized update; a whole redraw clears.
# Under Wine the console draws each of its updates with the cursor hidden, and that is
# the frame seen there (a drawing of the program may come in several). Both kinds are
# looked for, since the two builds may run side by side.
FRAME_MARKS = ((b"\x1b[?2026h", b"\x1b[?2026l"), (b"\x1b[?25l", b"\x1b[?25h"))
BEGIN_FRAMES = tuple(begin for begin, _ in FRAME_MARKS)
CLEAR_SCREEN = b"\x1b[2J"
# The program draws on the terminal's alternate screen, and leaves it on every way out.
ENTER_ALTERNATE_SCREEN = b"\x1b[?1049h"
LEAVE_ALTERNATE_SCREEN = b"\x1b[?1049l"

# The program's clocks in these tests, through the test-only setting GRIDCASTER_TEST_CLOCKS
# (app/test_clocks.h): a spectator refreshes every 2.5 s instead of 10, so that a test that
# waits for refreshes waits a quarter as long. The tests of the program's own timing start
# it with clocks=OWN_CLOCKS (no setting at all); a test that waits for other clocks (the
# host's retry, the time-outs on a silent server) names them here too where it may.
CLOCKS_VARIABLE = "GRIDCASTER_TEST_CLOCKS"
FAST_CLOCKS = "refresh=2500"
OWN_CLOCKS = ""
REFRESH_SECONDS = 2.5  # of FAST_CLOCKS


def write_server_info(folder, server=FTP_HOST, user=FTP_USER, password=FTP_PASSWORD,
                      text=None):
    """Writes folder/ServerInfo.dat: one word a line, or `text` as it stands (str or
    bytes). Returns the path."""
    path = Path(folder) / SERVER_INFO
    if text is None:
        text = f"{server}\n{user}\n{password}\n"
    path.write_bytes(text.encode() if isinstance(text, str) else text)
    return path


class FtpServer:
    """The real FTP server on one root folder with one account.

    start() launches it and waits until it listens; stop() ends it; restart() does both
    (the root folder and its files stay). The root is reached directly on disk through
    put(), get(), exists(), names() and remove().
    """

    def __init__(self, root, user=FTP_USER, password=FTP_PASSWORD, host=FTP_HOST,
                 port=FTP_PORT, read_only=False, idle_timeout=None, extra_args=()):
        self.root = Path(root)
        # More options of tests/support/ftp_server.py, such as ["--break-on", "NLST:"].
        self.extra_args = list(extra_args)
        self.root.mkdir(parents=True, exist_ok=True)
        self.user = user
        self.password = password
        self.host = host
        self.port = port
        self.read_only = read_only
        self.idle_timeout = idle_timeout
        self.process = None

    def start(self, timeout=DEFAULT_TIMEOUT):
        command = [PYTHON, str(FTP_LAUNCHER), "--host", self.host, "--port", str(self.port),
                   "--root", str(self.root), "--user", self.user,
                   "--password", self.password, "--parent-pid", str(os.getpid())]
        if self.read_only:
            command.append("--read-only")
        if self.idle_timeout is not None:
            command += ["--idle-timeout", str(self.idle_timeout)]
        command += self.extra_args
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE,
                                        stdin=subprocess.DEVNULL, text=True)
        ready, _, _ = select.select([self.process.stdout], [], [], timeout)
        line = self.process.stdout.readline() if ready else ""
        if not line.startswith("READY"):
            self.stop()
            raise RuntimeError(f"FTP server did not start: {line!r}")
        self.port = int(line.split()[1])
        return self

    def stop(self):
        if self.process is None:
            return
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process.stdout.close()
        self.process = None

    def restart(self):
        self.stop()
        return self.start()

    @property
    def running(self):
        return self.process is not None and self.process.poll() is None

    # Files in the server's root, on disk.
    def put(self, name, data):
        (self.root / name).write_bytes(data.encode() if isinstance(data, str) else data)

    def get(self, name):
        """The file's bytes, or None when the server holds no such file."""
        path = self.root / name
        return path.read_bytes() if path.is_file() else None

    def exists(self, name):
        return (self.root / name).exists()

    def names(self):
        return sorted(p.name for p in self.root.iterdir())

    def remove(self, name):
        (self.root / name).unlink(missing_ok=True)

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()


class _Screen(pyte.Screen):
    """A pyte screen that answers the terminal's reports (cursor position and the like)
    back to the program, and keeps one saved cursor, as a real terminal does."""

    def __init__(self, columns, rows, answer):
        super().__init__(columns, rows)
        self._answer = answer
        self.scrolled = 0

    def write_process_input(self, data):
        self._answer(data.encode())

    def index(self):
        # A line feed on the bottom row, or text wrapping past its last cell, moves every
        # row up: the screen scrolls.
        top, bottom = self.margins or pyte.screens.Margins(0, self.lines - 1)
        if self.cursor.y == bottom:
            self.scrolled += 1
        super().index()

    # A terminal keeps one saved cursor, which a restore does not use up; pyte keeps a
    # stack that each restore pops.
    def save_cursor(self):
        super().save_cursor()
        del self.savepoints[:-1]

    def restore_cursor(self):
        saved = self.savepoints[-1] if self.savepoints else None
        super().restore_cursor()
        if saved is not None:
            self.savepoints[:] = [saved]
            self.cursor = copy.copy(self.cursor)  # the saved one stays as it was


class Terminal:
    """The program in a pseudo-terminal of its own.

    Terminal(cwd).start() runs the program (GRIDCASTER_BIN unless `program` is given) as
    the leader of a new session whose controlling terminal is the pseudo-terminal, in the
    working folder `cwd`; it raises RuntimeError with the reason when the program cannot
    be started (missing, not executable, being written by a build). Output is read on a
    background thread into a pyte screen.

    `stdin` names a file to read standard input from instead of the terminal. `runner`
    is the command put before the program (GRIDCASTER_RUNNER unless given; [] for none).
    `clocks` is the program's GRIDCASTER_TEST_CLOCKS (FAST_CLOCKS unless given;
    OWN_CLOCKS for the program's own).

    Looking: row(i), rows(), text(), cell(column, row), cursor(), count(text), output
    (raw bytes), scrolls() (how often the screen scrolled). Waiting: wait_for(text),
    wait_until(predicate), wait_exit() -> status, wait_quiet(). Acting: send(bytes or
    str), hang_up(), resize(columns, rows), pass_signal_keys(). Modes: termios_before (the
    terminal's settings before the program started) and termios_after (after it ended).
    close() kills whatever is left of the program's process group.

    An ended program stays unreaped (a zombie) until close(): its process number, which is
    also its process group's, cannot be given to another process in the meantime, so the
    kill of the group never reaches a process that merely got the same number later.
    """

    def __init__(self, cwd, program=None, args=(), env=None, columns=COLUMNS, rows=ROWS,
                 stdin=None, runner=None, clocks=FAST_CLOCKS):
        self.cwd = str(cwd)
        self.stdin = stdin  # a file to read standard input from instead of the terminal
        self.program = program or PROGRAM
        self.runner = RUNNER if runner is None else list(runner)
        self.args = list(args)
        self.env = dict(os.environ if env is None else env)
        self.env.setdefault("TERM", "xterm-256color")
        if clocks:
            self.env[CLOCKS_VARIABLE] = clocks
        else:
            self.env.pop(CLOCKS_VARIABLE, None)
        self.columns = columns
        self.rows_count = rows
        self.pid = None
        self.status = None
        self._released = False  # the ended program has been reaped
        self.termios_before = None
        self.termios_after = None
        self._master = None
        self._slave = None
        self._lock = threading.Lock()
        self._output = bytearray()
        self._screen = _Screen(columns, rows, self._answer)
        self._stream = pyte.ByteStream(self._screen)
        self._in_frame = False  # between the marks of a frame
        self._changing_frames = 0  # frames that wrote more than the status row
        self._reader = None
        self._stop = threading.Event()

    # Life cycle.
    def start(self):
        if not self.program:
            raise RuntimeError("GRIDCASTER_BIN is not set")
        self._master, self._slave = os.openpty()
        winsize = struct.pack("HHHH", self.rows_count, self.columns, 0, 0)
        fcntl.ioctl(self._slave, termios.TIOCSWINSZ, winsize)
        self.termios_before = termios.tcgetattr(self._slave)
        argv = self.runner + [self.program] + self.args
        # The child writes why it could not run the program into this pipe; both ends are
        # closed on exec, so a program that runs closes it unwritten.
        failure_in, failure_out = os.pipe()
        pid = os.fork()
        if pid == 0:
            os.close(failure_in)
            self._exec_child(argv, failure_out)
        os.close(failure_out)
        self.pid = pid
        try:
            failure = _read_until_closed(failure_in, DEFAULT_TIMEOUT)
        finally:
            os.close(failure_in)
        if failure:
            self._give_up(pid)
            raise RuntimeError(f"{argv[0]} could not be started: {failure}")
        self._reader = threading.Thread(target=self._read_output, daemon=True)
        self._reader.start()
        return self

    def _exec_child(self, argv, failure_out):
        # In the child: nothing here may return into the test runner.
        try:
            os.close(self._master)
            os.login_tty(self._slave)  # new session, controlling terminal, stdio
            os.chdir(self.cwd)
            if self.stdin is not None:
                os.dup2(os.open(self.stdin, os.O_RDONLY), 0)
            # Signals that Python ignores would stay ignored across exec.
            for number in (signal.SIGINT, signal.SIGPIPE, signal.SIGXFSZ):
                signal.signal(number, signal.SIG_DFL)
            os.execve(argv[0], argv, self.env)
        except BaseException as error:
            try:
                os.write(failure_out, f"{type(error).__name__}: {error}".encode())
            except BaseException:
                pass
        finally:
            os._exit(127)

    def _give_up(self, pid):
        """A start that failed: the child, stuck before exec or ended, goes, and so does the
        terminal."""
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.close()

    def close(self):
        """Kills the program's process group if anything of it still runs, reaps it and
        releases the terminal."""
        if self.pid is not None and not self._released:
            # Until the reaping below the number is still the program's: the group is ours.
            try:
                os.killpg(self.pid, signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass
            self._reap(block=True)
            try:
                os.waitpid(self.pid, 0)
            except ChildProcessError:
                pass
            self._released = True
        self._stop.set()
        if self._reader is not None:
            self._reader.join(timeout=5)
        for name in ("_master", "_slave"):
            fd = getattr(self, name)
            if fd is not None:
                try:
                    os.close(fd)
                except OSError:
                    pass
                setattr(self, name, None)

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.close()

    # Input.
    def send(self, data):
        """Writes keys to the terminal as typed: b"\\x03" is Ctrl-C, b"\\x1b[A" the up
        arrow, b"\\r" Enter."""
        if isinstance(data, str):
            data = data.encode()
        os.write(self._master, data)

    def hang_up(self):
        """Closes the terminal's master side: the program sees a hang-up and the end of
        its input."""
        self._stop.set()
        if self._reader is not None:
            self._reader.join(timeout=5)
        if self._master is not None:
            os.close(self._master)
            self._master = None

    def resize(self, columns, rows):
        """Gives the terminal a new window size, as dragging its window does: the screen
        takes the new size, and the program gets the window-change signal."""
        with self._lock:
            self._screen.resize(rows, columns)
        self.columns, self.rows_count = columns, rows
        winsize = struct.pack("HHHH", rows, columns, 0, 0)
        fcntl.ioctl(self._slave, termios.TIOCSWINSZ, winsize)

    def pass_signal_keys(self):
        """Turns the terminal's signal keys (Ctrl-C, Ctrl-Z, Ctrl-\\) off, so that they
        reach the program as the bytes typed: the keys that a Windows console gives its
        program, where Wine's console leaves them to the terminal's signals."""
        settings = termios.tcgetattr(self._slave)
        settings[3] &= ~termios.ISIG
        termios.tcsetattr(self._slave, termios.TCSANOW, settings)

    def _answer(self, data):
        if self._master is not None:
            try:
                os.write(self._master, data)
            except OSError:
                pass

    # Output.
    def _read_output(self):
        while not self._stop.is_set():
            master = self._master
            if master is None:
                return
            try:
                ready, _, _ = select.select([master], [], [], 0.05)
                if not ready:
                    continue
                data = os.read(master, 65536)
            except OSError as error:
                if error.errno in (errno.EIO, errno.EBADF):
                    return
                raise
            if not data:
                return
            with self._lock:
                self._output += data
                self._feed(data)

    def _feed(self, data):
        """Feeds the screen, counting the redraws: each clearing of the screen, and each
        frame (a synchronized update) that writes a row other than the status row 1
        (pyte's dirty rows) without clearing."""
        while data:
            found = [(data.find(mark), mark) for pair in FRAME_MARKS for mark in pair]
            found = [(at, mark) for at, mark in found if at >= 0]
            if not found:
                self._stream.feed(data)
                return
            marker, mark = min(found)
            end = marker + len(mark)
            self._stream.feed(data[:end])
            if mark in BEGIN_FRAMES:
                self._screen.dirty.clear()
                self._in_frame = True
            elif self._in_frame:
                if self._screen.dirty - {1}:
                    self._changing_frames += 1
                self._in_frame = False
            data = data[end:]

    def redraws(self):
        """How often the program drew its screen anew: the screen cleared, or a frame that
        wrote more than the status row (the age ticking on row 1 alone is no redraw)."""
        clearings = self.output.count(CLEAR_SCREEN)  # as written (Wine's view undoes its own)
        with self._lock:
            return clearings + self._changing_frames

    @property
    def output(self):
        """Every byte the program wrote to the terminal so far."""
        with self._lock:
            return bytes(self._output)

    def rows(self):
        """The screen's rows as text, trailing blanks kept (each `columns` long)."""
        with self._lock:
            return list(self._screen.display)

    def row(self, index):
        return self.rows()[index]

    def text(self):
        return "\n".join(line.rstrip() for line in self.rows())

    def count(self, text):
        """How many times `text` stands on the screen now."""
        return self.text().count(text)

    def cell(self, column, row):
        """(character, fg, bg, bold) of one cell."""
        with self._lock:
            char = self._screen.buffer[row][column]
            return (char.data, char.fg, char.bg, char.bold)

    def attributes(self, column, row):
        """(fg, bg, bold) of one cell, comparable with FRAME, MARKER and NORMAL."""
        return self.cell(column, row)[1:]

    def cursor(self):
        """(column, row) of the cursor."""
        with self._lock:
            return (self._screen.cursor.x, self._screen.cursor.y)

    def scrolls(self):
        """How many times the screen scrolled up so far."""
        with self._lock:
            return self._screen.scrolled

    def dump(self):
        """The screen with row numbers, for failure messages."""
        return "\n".join(f"{i:2}|{line.rstrip()}" for i, line in enumerate(self.rows()))

    # Waiting.
    def wait_until(self, predicate, timeout=DEFAULT_TIMEOUT, what="condition"):
        """Polls predicate() until it is true; fails the test on time-out with what became
        of the program and the screen."""
        deadline = time.monotonic() + timeout
        while True:
            if predicate():
                return
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {what} ({self._state()}, "
                                     f"{len(self.output)} bytes written); screen:\n"
                                     f"{self.dump()}")
            time.sleep(0.02)

    def _state(self):
        """What became of the program, for failure messages. An ended program is only
        looked at here; taking in its end is left to the usual calls."""
        status = self.status
        if status is None and self.pid is not None:
            try:
                status = _ended_status(self.pid, block=False)
            except ChildProcessError:
                return "the program has ended"
            if status is None:
                return "the program is still running"
        if status is None:
            return "the program was not started"
        if status < 0:
            return f"the program was killed by signal {-status}"
        return f"the program ended with status {status}"

    def wait_for(self, text, timeout=DEFAULT_TIMEOUT, count=1):
        """Waits until `text` stands on the screen (at least `count` times)."""
        self.wait_until(lambda: self.count(text) >= count, timeout, f"{text!r} x{count}")

    def wait_quiet(self, quiet=0.3, timeout=DEFAULT_TIMEOUT):
        """Waits until the program has written nothing for `quiet` seconds."""
        deadline = time.monotonic() + timeout
        last = -1
        since = time.monotonic()
        while time.monotonic() < deadline:
            size = len(self.output)
            if size != last:
                last, since = size, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return
            time.sleep(0.02)
        raise AssertionError(f"output never settled; screen:\n{self.dump()}")

    def _reap(self, block):
        """Takes in the program's end once it has ended: its status, the terminal's modes and
        the rest of its output. The process itself is left for close() to reap."""
        if self.status is not None:
            return True
        status = _ended_status(self.pid, block)
        if status is None:
            return False
        self.status = status
        if self._slave is not None:
            try:
                self.termios_after = termios.tcgetattr(self._slave)
            except termios.error:
                self.termios_after = None  # the terminal was hung up
        self._take_in_the_rest()
        return True

    def _take_in_the_rest(self, quiet=0.1, timeout=5.0):
        """Once the program has ended: everything it wrote onto the screen. The reader
        thread is stopped after the chunk it may hold (read but not yet fed); then what
        the terminal still holds, or still passes on from the program's last writes, is
        read here until it stays empty for `quiet` seconds."""
        self._stop.set()
        if self._reader is not None:
            self._reader.join(timeout=timeout)
        deadline = time.monotonic() + timeout
        while self._master is not None and time.monotonic() < deadline:
            ready, _, _ = select.select([self._master], [], [], quiet)
            if not ready:
                return
            try:
                data = os.read(self._master, 65536)
            except OSError:
                return
            if not data:
                return
            with self._lock:
                self._output += data
                self._feed(data)

    def running(self):
        return not self._reap(block=False)

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        """Waits for the program to end and returns its exit status (negative: the
        signal that killed it). Fails the test when it is still running at the time-out."""
        self.wait_until(lambda: not self.running(), timeout, "the program to end")
        return self.status


def _ended_status(pid, block):
    """The exit status of the ended child `pid` (negative: the signal that killed it), or
    None while it runs; the child is left unreaped."""
    flags = os.WEXITED | os.WNOWAIT | (0 if block else os.WNOHANG)
    ended = os.waitid(os.P_PID, pid, flags)
    if ended is None:
        return None
    killed = ended.si_code != os.CLD_EXITED
    return -ended.si_status if killed else ended.si_status


def _read_until_closed(fd, timeout):
    """What is written into the pipe `fd` until its writers close it. A child that neither
    runs the program nor gives up within `timeout` is stuck before exec: that is a failure
    too."""
    deadline = time.monotonic() + timeout
    data = b""
    while True:
        ready, _, _ = select.select([fd], [], [], max(0.0, deadline - time.monotonic()))
        if not ready:
            return f"the child did not reach exec within {timeout} s"
        chunk = os.read(fd, 4096)
        if not chunk:
            return data.decode(errors="replace")
        data += chunk


def terminal_modes(attributes):
    """The parts of a termios list that the program changes and must put back: input,
    output and local flags, and the read settings VMIN/VTIME."""
    iflag, oflag, _cflag, lflag, _ispeed, _ospeed, cc = attributes
    return (iflag, oflag, lflag, cc[termios.VMIN], cc[termios.VTIME])
