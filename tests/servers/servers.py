#!/usr/bin/python3
"""Real FTP servers for the tests: pyftpdlib, vsftpd, ProFTPD and Pure-FTPd.

Each server runs with a configuration of its own (the templates beside this file), a
fresh root folder and one test account, in a private mount and process namespace: the
account lives in private files (vsftpd sees a private /etc/passwd, /etc/shadow and PAM
file bound over the machine's; ProFTPD and Pure-FTPd read their own user files), so the
machine's accounts never change, and stopping the server ends every process it started.

The well-known port 21 is only used inside a private network namespace (the end-to-end
tests run in one), so nothing ever listens on it on the machine itself.

    with FtpServer("vsftpd") as server:
        server.put("games.txt", b"1\\n")
        ... connect to server.host:server.port as server.user / server.password ...
        server.restart()
        data = server.read("play1.log")

A server can be set up to refuse renaming files (renames=False; ProFTPD and Pure-FTPd
have a setting for it), as some servers' administrators do.

Run as a program it starts one server and keeps it until standard input closes:
    servers.py vsftpd [--port 2121] [--read-only] [--idle-timeout 5] [--no-renames]
"""
import argparse
import crypt  # deprecated in 3.11 but present; the private password files need its hashes
import ftplib
import os
import secrets
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import warnings

warnings.filterwarnings("ignore", category=DeprecationWarning)

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
PYFTPDLIB_LAUNCHER = os.path.join(SOURCE_DIR, "tests", "support", "ftp_server.py")
UNPACKED = os.environ.get("GRIDCASTER_FTPD_DIR", "/var/cache/gridcaster-ftpd")

KINDS = ("pyftpdlib", "vsftpd", "proftpd", "pureftpd")

# The servers that can be told to refuse every rename (RNFR/RNTO).
REFUSING_RENAMES = ("proftpd", "pureftpd")

# The test account's numeric ids: not an account of the machine.
TEST_UID = 40021
TEST_GID = 40021


class ServerError(Exception):
    """A server could not be set up or did not come up."""


def in_private_network_namespace():
    """True in a network namespace of the tests' kind: one that has nothing but loopback."""
    try:
        with open("/proc/self/net/dev") as f:
            interfaces = [line.split(":")[0].strip() for line in f.readlines()[2:]]
    except OSError:
        return False
    return interfaces == ["lo"]


def _password_hash(password):
    return crypt.crypt(password, crypt.mksalt(crypt.METHOD_SHA512))


def _write(path, text, mode=0o644):
    with open(path, "w") as f:
        f.write(text)
    os.chmod(path, mode)


def _template(name, **fields):
    with open(os.path.join(HERE, name)) as f:
        return f.read().format(**fields)


class FtpServer:
    """One real FTP server on host:port, serving `root` to one account."""

    def __init__(self, kind, *, host="127.0.0.1", port=21, user="fan", password=None,
                 read_only=False, idle_timeout=300, disk_bytes=None, renames=True):
        if kind not in KINDS:
            raise ServerError(f"unknown server kind {kind!r}; one of {', '.join(KINDS)}")
        if not renames and kind not in REFUSING_RENAMES:
            raise ServerError(f"{kind} cannot be set up to refuse renames")
        if port == 21 and not in_private_network_namespace():
            raise ServerError("port 21 is only used inside a private network namespace")
        self.kind = kind
        self.host = host
        self.port = port
        self.user = user
        self.password = password or secrets.token_hex(8)
        self.read_only = read_only
        self.idle_timeout = idle_timeout
        self.disk_bytes = disk_bytes  # a tmpfs of this size as the root: a small disk
        self.renames = renames
        self.workdir = tempfile.mkdtemp(prefix=f"gridcaster-{kind}-")
        os.chmod(self.workdir, 0o755)  # the servers' own users must reach the root
        self.root = os.path.join(self.workdir, "root")
        self.etc_dir = os.path.join(self.workdir, "etc")
        self.run_dir = os.path.join(self.workdir, "run")
        for d in (self.root, self.etc_dir, self.run_dir):
            os.mkdir(d, 0o755)
        self.log_path = os.path.join(self.run_dir, "server.log")
        self.process = None
        self._owner = (0, 0) if kind == "pyftpdlib" or read_only else (TEST_UID, TEST_GID)
        self._setup = getattr(self, f"_setup_{kind}")
        self._command, self._binds = self._setup()

    # Life cycle -------------------------------------------------------------------------

    def start(self, timeout=15):
        if self.process is not None:
            return
        script = self._start_script()
        log = open(self.log_path, "ab")
        # setpriv: the server goes when the test process goes. unshare: a private mount
        # and process namespace whose processes all end with its first one.
        self.process = subprocess.Popen(
            ["setpriv", "--pdeathsig", "KILL", "unshare", "--mount", "--propagation",
             "private", "--pid", "--fork", "--kill-child=SIGKILL", "/bin/sh", "-c", script],
            stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True)
        log.close()
        self._wait_ready(timeout)

    def stop(self):
        """Ends the server and every process of its namespace, like a crash of the machine."""
        if self.process is None:
            return
        for pid in self._namespace_init():
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.process = None
        self._wait_port_closed()

    def _namespace_init(self):
        try:
            with open(f"/proc/{self.process.pid}/task/{self.process.pid}/children") as f:
                return [int(word) for word in f.read().split()]
        except (OSError, ValueError):
            return []

    def restart(self):
        self.stop()
        self.start()

    def close(self):
        self.stop()
        shutil.rmtree(self.workdir, ignore_errors=True)

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.close()

    # The served folder -------------------------------------------------------------------

    def path(self, name):
        """The path of a served file as the server sees it (also on a private tmpfs)."""
        if self.disk_bytes is not None:
            if self.process is None:
                raise ServerError("the private disk exists only while the server runs")
            return f"/proc/{self.process.pid}/root{self.root}/{name}"
        return os.path.join(self.root, name)

    def read(self, name):
        """The bytes of a served file, or None when the server holds no such file."""
        try:
            with open(self.path(name), "rb") as f:
                return f.read()
        except FileNotFoundError:
            return None

    get = read  # the name the end-to-end harness uses

    def exists(self, name):
        return os.path.exists(self.path(name))

    @property
    def running(self):
        return self.process is not None and self.process.poll() is None

    def put(self, name, data):
        """Places a file (bytes or text) in the served folder, owned by the account."""
        path = self.path(name)
        with open(path, "wb") as f:
            f.write(data.encode() if isinstance(data, str) else data)
        os.chown(path, *self._owner)

    def names(self):
        return sorted(os.listdir(self.path("")))

    def remove(self, name):
        try:
            os.unlink(self.path(name))
        except FileNotFoundError:
            pass

    def log(self):
        try:
            with open(self.log_path, errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    # Start-up details ----------------------------------------------------------------------

    def _start_script(self):
        lines = ["set -e"]
        for source, target in self._binds:
            lines.append(f"mount --bind {shlex.quote(source)} {shlex.quote(target)}")
        if self.disk_bytes is not None:
            owner = f"uid={self._owner[0]},gid={self._owner[1]}"
            lines.append(f"mount -t tmpfs -o size={self.disk_bytes},mode=0755,{owner} "
                         f"gridcaster-small-disk {shlex.quote(self.root)}")
        # The shell stays as the namespace's first process, with root's credentials, so the
        # parent-death signal that ends the namespace survives the server's change of user.
        lines.append(" ".join(shlex.quote(word) for word in self._command) + " &")
        lines.append("wait $!")
        return "\n".join(lines)

    def _wait_ready(self, timeout):
        deadline = time.monotonic() + timeout
        last_error = None
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise ServerError(f"{self.kind} ended at start-up:\n{self.log()}")
            try:
                ftp = ftplib.FTP()
                ftp.connect(self.host, self.port, timeout=2)
                ftp.login(self.user, self.password)
                ftp.quit()
                return
            except (OSError, ftplib.Error, EOFError) as error:
                last_error = error
                time.sleep(0.05)
        self.stop()
        raise ServerError(f"{self.kind} did not come up: {last_error}\n{self.log()}")

    def _wait_port_closed(self, timeout=5):
        import socket
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            with socket.socket() as s:
                s.settimeout(0.5)
                if s.connect_ex((self.host, self.port)) != 0:
                    return
            time.sleep(0.05)

    def _prepare_root(self):
        os.chown(self.root, *self._owner)

    def _setup_pyftpdlib(self):
        self._prepare_root()
        command = ["/usr/bin/python3", PYFTPDLIB_LAUNCHER, "--host", self.host,
                   "--port", str(self.port), "--root", self.root, "--user", self.user,
                   "--password", self.password, "--idle-timeout", str(self.idle_timeout)]
        if self.read_only:
            command.append("--read-only")
        return command, []

    def _setup_vsftpd(self):
        self._prepare_root()
        empty = os.path.join(self.run_dir, "empty")
        os.mkdir(empty, 0o755)
        entry = f"{self.user}:x:{TEST_UID}:{TEST_GID}::{self.root}:/bin/sh\n"
        binds = []
        for name, extra in (("passwd", entry),
                            ("shadow", f"{self.user}:{_password_hash(self.password)}:19000:0:99999:7:::\n"),
                            ("group", f"{self.user}:x:{TEST_GID}:\n")):
            with open(f"/etc/{name}") as f:
                text = f.read()
            private = os.path.join(self.etc_dir, name)
            _write(private, text + extra, 0o640 if name == "shadow" else 0o644)
            binds.append((private, f"/etc/{name}"))
        pam = os.path.join(self.etc_dir, "vsftpd.pam")
        shutil.copyfile(os.path.join(HERE, "vsftpd.pam"), pam)
        binds.append((pam, "/etc/pam.d/vsftpd"))
        conf = os.path.join(self.etc_dir, "vsftpd.conf")
        _write(conf, _template("vsftpd.conf", host=self.host, port=self.port,
                               write_enable="NO" if self.read_only else "YES",
                               empty_dir=empty, idle_timeout=int(self.idle_timeout)))
        return ["/usr/sbin/vsftpd", conf], binds

    def _setup_proftpd(self):
        binary = os.path.join(UNPACKED, "proftpd-core", "usr", "sbin", "proftpd")
        self._require(binary)
        self._prepare_root()
        _write(os.path.join(self.etc_dir, "ftpd.passwd"),
               f"{self.user}:{_password_hash(self.password)}:{TEST_UID}:{TEST_GID}::"
               f"{self.root}:/bin/sh\n", 0o600)
        _write(os.path.join(self.etc_dir, "ftpd.group"), f"{self.user}:x:{TEST_GID}:\n", 0o600)
        write_limit = "  <Limit WRITE>\n    DenyAll\n  </Limit>" if self.read_only else ""
        if not self.renames:
            write_limit += "\n  <Limit RNFR RNTO>\n    DenyAll\n  </Limit>"
        conf = os.path.join(self.etc_dir, "proftpd.conf")
        _write(conf, _template("proftpd.conf", host=self.host, port=self.port,
                               run_dir=self.run_dir, etc_dir=self.etc_dir,
                               idle_timeout=int(self.idle_timeout), write_limit=write_limit))
        return [binary, "--nodaemon", "--config", conf], []

    def _setup_pureftpd(self):
        base = os.path.join(UNPACKED, "pure-ftpd", "usr")
        binary = os.path.join(base, "sbin", "pure-ftpd")
        self._require(binary)
        self._prepare_root()
        passwd = os.path.join(self.etc_dir, "pureftpd.passwd")
        database = os.path.join(self.etc_dir, "pureftpd.pdb")
        # The user file's line, written here: pure-pw would hash with a deliberately slow
        # function (two seconds a login), and the tests log in often. "/./" chroots.
        _write(passwd, f"{self.user}:{_password_hash(self.password)}:{TEST_UID}:{TEST_GID}::"
                       f"{self.root}/./::::::::::::\n", 0o600)
        subprocess.run([os.path.join(base, "bin", "pure-pw"), "mkdb", database, "-f", passwd],
                       capture_output=True, check=True)
        # Its idle time-out counts whole minutes.
        minutes = max(1, round(self.idle_timeout / 60))
        command = [binary, "--bind", f"{self.host},{self.port}", "--login",
                   f"puredb:{database}", "--noanonymous", "--minuid", "1000",
                   "--maxidletime", str(minutes), "--dontresolve", "--ipv4only",
                   "--maxclientsnumber", "1000", "--maxclientsperip", "1000",
                   "--pidfile", os.path.join(self.run_dir, "pure-ftpd.pid")]
        if not self.renames:
            command.append("--norename")
        return command, []

    def _require(self, binary):
        if not os.access(binary, os.X_OK):
            self.close()
            raise ServerError(f"{binary} is missing: run tests/servers/install-servers first")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("kind", choices=KINDS)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=21)
    parser.add_argument("--user", default="fan")
    parser.add_argument("--password")
    parser.add_argument("--read-only", action="store_true")
    parser.add_argument("--idle-timeout", type=float, default=300)
    parser.add_argument("--no-renames", action="store_true")
    args = parser.parse_args()
    with FtpServer(args.kind, host=args.host, port=args.port, user=args.user,
                   password=args.password, read_only=args.read_only,
                   idle_timeout=args.idle_timeout, renames=not args.no_renames) as server:
        print(f"READY {server.port} {server.root} {server.user} {server.password}", flush=True)
        sys.stdin.read()


if __name__ == "__main__":
    main()
