"""Steps that the end-to-end tests of hosting and watching share: working folders,
hosting, watching, waiting for redraws and for files on the server, and the check that
every copy of a published log is a whole snapshot of the host's play.log.
"""
import ftplib
import io
import threading
import time

import harness

MENU_LAST = "4 - Exit"
PROMPT = "Enter the game # you wish to view: "
HOST_HINT = "Press B to go back to the main menu."
LEAVING = "Returning to server. Please standby..."
CLEAR_SCREEN = b"\x1b[2J"
HOST_WORK_FILES = ["games.txt", "play_copy.log", "dump.txt"]


def paragraph(number):
    """One play of a made-up game: a paragraph with a clock line and a play line."""
    minutes, seconds = divmod(900 - 7 * number, 60)
    return (f"{minutes}:{seconds:02} left in the first quarter. The score is 0 to 0.\r\n"
            f"\r\n"
            f"Play {number}: number {number % 90 + 10} runs for {number % 9 + 1} yards.\r\n"
            f"\r\n").encode()


def play_text(number):
    return f"Play {number}: number {number % 90 + 10} runs for {number % 9 + 1} yards."


def folder_for(tmp_path, name, server, play_log=None):
    """A working folder with ServerInfo.dat for the server, and play.log when given."""
    folder = tmp_path / name
    folder.mkdir()
    harness.write_server_info(folder, server.host, server.user, server.password)
    if play_log is not None:
        (folder / "play.log").write_bytes(play_log)
    return folder


def wait_for_menu(terminal, timeout=harness.DEFAULT_TIMEOUT):
    terminal.wait_for(MENU_LAST, timeout=timeout)
    terminal.wait_until(lambda: terminal.cursor() == (0, 24), timeout, "cursor at (0, 24)")
    terminal.wait_quiet()


def start_at_menu(start_program, folder, **options):
    terminal = start_program(folder, **options)
    wait_for_menu(terminal)
    return terminal


def host_game(terminal, number, timeout=harness.DEFAULT_TIMEOUT):
    """Option 1 on a terminal at the menu; waits for the host screen of game `number`."""
    terminal.send(b"1")
    terminal.wait_for(HOST_HINT, timeout=timeout)
    terminal.wait_for(f"This is game #{number}")


def wait_for_output(terminal, text, since, timeout=harness.DEFAULT_TIMEOUT):
    """Waits until the program has written `text` after the first `since` bytes."""
    data = text.encode()
    terminal.wait_until(lambda: data in terminal.output[since:], timeout, repr(text))


def watch_game(terminal, number, games_line, timeout=harness.DEFAULT_TIMEOUT):
    """Option 2 on a terminal at the menu, then the game number at the prompt (or the
    bytes given as `number`). Returns where in the output this round began."""
    since = len(terminal.output)
    terminal.send(b"2")
    # The screen is drawn cell by cell: the prompt's blank after the colon is no text.
    wait_for_output(terminal, PROMPT.rstrip(), since, timeout)
    assert games_line.encode() in terminal.output[since:], terminal.dump()
    typed = number if isinstance(number, bytes) else f"{number}\r".encode()
    terminal.send(typed)
    return since


def redraws(terminal):
    return terminal.output.count(CLEAR_SCREEN)


def wait_for_redraw(terminal, seen, timeout=20.0):
    """Waits for a clearing of the screen after the `seen` ones; returns when it came and
    the new count."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        count = redraws(terminal)
        if count > seen:
            arrived = time.monotonic()
            terminal.wait_quiet(quiet=0.2)
            return arrived, count
        time.sleep(0.02)
    raise AssertionError(f"no redraw within {timeout} s; screen:\n{terminal.dump()}")


def wait_for(predicate, what, timeout=5.0, step=0.01):
    """Polls predicate() until true; returns the seconds it took."""
    start = time.monotonic()
    while not predicate():
        if time.monotonic() - start > timeout:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(step)
    return time.monotonic() - start


def leftovers(server, allowed=("games.txt",)):
    """Names on the server that are neither published logs nor the counter."""
    return [name for name in server.names()
            if name not in allowed and not (name.startswith("play") and name.endswith(".log")
                                            and name[4:-4].lstrip("-").isdigit())]


class SnapshotChecker:
    """Grows a host's play.log and checks copies of it against every state it had.

    append() adds to the log and records the new state. Each state replaces play.log in
    one step (written aside, then renamed over it), so the log only ever holds recorded
    states. check(data) is true when data is byte for byte the log at some recorded moment.
    """

    def __init__(self, path, initial=b""):
        self.path = path
        self._aside = path.with_name(".play.log.writing")
        self._lock = threading.Lock()
        self.full = b""
        self.lengths = set()
        self.append(initial)

    @property
    def current(self):
        return self.full

    def append(self, data):
        with self._lock:
            self.full += data
            self.lengths.add(len(self.full))
            content = self.full
        self._aside.write_bytes(content)
        self._aside.replace(self.path)

    def check(self, data):
        with self._lock:
            return len(data) in self.lengths and self.full.startswith(data)

    def describe(self, data):
        """Why a copy is not a state, for failure messages."""
        prefix = self.full.startswith(data)
        return (f"{len(data)} bytes, {'a' if prefix else 'not a'} prefix of the log; "
                f"states have {sorted(self.lengths)[:5]}... bytes")


class FileWatcher(threading.Thread):
    """Reads one file over and over and keeps every distinct content seen (None while the
    file is absent): what reached a server's folder, or a spectator's local copy.

    `read` returns the bytes, or None while there is no such file. Anything else it raises
    is a fault of the test itself: the watcher ends, and stop() raises it again, so a
    watcher that could not look never passes for one that saw nothing wrong."""

    def __init__(self, read, interval=0.002):
        super().__init__(daemon=True)
        self.read = read
        self.interval = interval
        self.seen = []
        self.error = None
        self._stop_event = threading.Event()

    def run(self):
        last = object()
        try:
            while not self._stop_event.is_set():
                data = self.read()
                if data != last:
                    self.seen.append(data)
                    last = data
                time.sleep(self.interval)
        except Exception as error:  # handed to the test by stop()
            self.error = error

    def stop(self):
        """Ends the watching; returns the copies seen (absent ones left out)."""
        self._stop_event.set()
        self.join(5)
        if self.error is None and not self.is_alive():
            # One last look: on a loaded machine the thread may not have had a turn since
            # the file last changed.
            try:
                data = self.read()
                if not self.seen or data != self.seen[-1]:
                    self.seen.append(data)
            except Exception as error:
                self.error = error
        if self.error is not None:
            raise AssertionError(f"the watcher could not read the file: {self.error!r}") \
                from self.error
        return [data for data in self.seen if data is not None]


def ServerFileWatcher(server, name, interval=0.002):
    return FileWatcher(lambda: server.read(name), interval)


def LocalFileWatcher(path, interval=0.002):
    def read():
        try:
            return path.read_bytes()
        except FileNotFoundError:
            return None
    return FileWatcher(read, interval)


class FtpReader(threading.Thread):
    """A spectator-like reader: downloads one file over FTP in a tight loop (one logged-in
    connection, reconnecting when it breaks) and keeps every distinct complete download."""

    def __init__(self, server, name, active=True):
        super().__init__(daemon=True)
        self.server = server
        self.name = name
        self.active = active
        self.downloads = 0
        self.seen = []
        self._stop_event = threading.Event()

    def _connect(self):
        ftp = ftplib.FTP()
        ftp.connect(self.server.host, self.server.port, timeout=5)
        ftp.login(self.server.user, self.server.password)
        ftp.set_pasv(not self.active)
        return ftp

    def run(self):
        ftp = None
        while not self._stop_event.is_set():
            try:
                if ftp is None:
                    ftp = self._connect()
                out = io.BytesIO()
                ftp.retrbinary(f"RETR {self.name}", out.write)
                self.downloads += 1
                data = out.getvalue()
                if not self.seen or self.seen[-1] != data:
                    self.seen.append(data)
            except ftplib.error_perm:
                time.sleep(0.005)  # not published yet
            except (OSError, EOFError, ftplib.Error):
                ftp = None
                time.sleep(0.05)
        if ftp is not None:
            try:
                ftp.quit()
            except (OSError, EOFError, ftplib.Error):
                pass

    def stop(self):
        self._stop_event.set()
        self.join(10)
        return self.seen
