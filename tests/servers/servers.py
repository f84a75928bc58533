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

Every kind takes any port, and can be set up as the servers people really have:

- TLS: tls="offered" (AUTH TLS and protected data connections when the client asks, plain
  FTP when it does not) or "required" (no login and no data connection in the clear); the
  certificate is one of an authority's (certificates.py: "server" for the test names,
  "foreign" from an authority no client trusts, "wrong_name"), of default_authority()
  unless one is given. vsftpd and ProFTPD require a data connection to resume the control
  connection's TLS session, as they do by default (reuse_required=True); reuse_required=
  False drops that for clients that never resume (Wine's Schannel). Pure-FTPd and pyftpdlib
  never require it (requires_session_reuse tells which holds).
- Connection caps: max_clients in all, max_per_ip from one address, each through the
  server's own setting (vsftpd max_clients/max_per_ip, ProFTPD MaxClients/
  MaxClientsPerHost, Pure-FTPd -c/-C, pyftpdlib max_cons/max_cons_per_ip). The surplus is
  turned away with a 421 reply at the greeting, but by ProFTPD, which answers the password
  with 530 "Sorry, the maximum number of allowed clients (N) are already connected."
  (or "... from your host ..."). pyftpdlib counts every socket of its loop (its listener, each control connection, and
  each data connection and passive listener while it lasts): its max_cons is set to
  max_clients + 1, so max_clients idle logins fit, and a transfer takes a place too.

    with FtpServer("proftpd", tls="required", max_clients=4) as server:
        ... ftplib.FTP_TLS(context=ssl.create_default_context(cafile=server.ca_file))
            connected to names.FTP_NAME:server.port ...

Run as a program it starts one server and keeps it until standard input closes:
    servers.py vsftpd [--port 2121] [--read-only] [--idle-timeout 5] [--no-renames]
                      [--tls offered|required] [--no-session-reuse] [--authority FOLDER]
                      [--certificate server|foreign|wrong_name] [--max-clients N]
                      [--max-per-ip N] [--host ADDRESS]
It prints "READY <port> <root> <user> <password>" once the server is there; with TLS a line
"CA <file>" (the file that verifies its certificate) comes before it.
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

import certificates

warnings.filterwarnings("ignore", category=DeprecationWarning)

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
PYFTPDLIB_LAUNCHER = os.path.join(SOURCE_DIR, "tests", "support", "ftp_server.py")
UNPACKED = os.environ.get("GRIDCASTER_FTPD_DIR", "/var/cache/gridcaster-ftpd")

KINDS = ("pyftpdlib", "vsftpd", "proftpd", "pureftpd")

# The servers that can be told to refuse every rename (RNFR/RNTO).
REFUSING_RENAMES = ("proftpd", "pureftpd")

TLS_MODES = ("off", "offered", "required")
# The servers that can require a data connection to resume the control connection's TLS
# session (and do by default).
REQUIRING_SESSION_REUSE = ("vsftpd", "proftpd")
PROFTPD_TLS_MODULES = os.path.join(UNPACKED, "proftpd-mod-crypto", "usr", "lib", "proftpd")

# The test account's numeric ids: not an account of the machine.
TEST_UID = 40021
TEST_GID = 40021


class ServerError(Exception):
    """A server could not be set up or did not come up."""


# The links that firewall.py makes to a client's namespace, which it makes only inside a
# namespace of the tests' kind.
TEST_LINK_PREFIX = "gcfw"


def in_private_network_namespace():
    """True in a network namespace of the tests' kind: one that has nothing but loopback
    (and the tests' own links to client namespaces)."""
    try:
        with open("/proc/self/net/dev") as f:
            interfaces = [line.split(":")[0].strip() for line in f.readlines()[2:]]
    except OSError:
        return False
    return "lo" in interfaces and all(name == "lo" or name.startswith(TEST_LINK_PREFIX)
                                      for name in interfaces)


def _password_hash(password):
    return crypt.crypt(password, crypt.mksalt(crypt.METHOD_SHA512))


def _write(path, text, mode=0o644):
    with open(path, "w") as f:
        f.write(text)
    os.chmod(path, mode)


def start_isolated(script, log_path):
    """Runs a shell script in a private mount and process namespace, its output appended
    to log_path. Its processes all end with the namespace's first one, and that one ends
    when the calling process goes (setpriv's parent-death signal)."""
    with open(log_path, "ab") as log:
        return subprocess.Popen(
            ["setpriv", "--pdeathsig", "KILL", "unshare", "--mount", "--propagation",
             "private", "--pid", "--fork", "--kill-child=SIGKILL", "/bin/sh", "-c", script],
            stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True)


def stop_isolated(process):
    """Ends every process of the namespace that start_isolated made, at once."""
    for pid in _children(process.pid):  # the namespace's first process
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def _children(pid):
    """The process numbers of a process's children (none once it is gone)."""
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as f:
            return [int(word) for word in f.read().split()]
    except (OSError, ValueError):
        return []


def _template(name, **fields):
    with open(os.path.join(HERE, name)) as f:
        return f.read().format(**fields)


class FtpServer:
    """One real FTP server on host:port, serving `root` to one account."""

    def __init__(self, kind, *, host="127.0.0.1", port=21, user="fan", password=None,
                 read_only=False, idle_timeout=300, disk_bytes=None, renames=True,
                 tls="off", reuse_required=True, authority=None, certificate="server",
                 max_clients=None, max_per_ip=None):
        if kind not in KINDS:
            raise ServerError(f"unknown server kind {kind!r}; one of {', '.join(KINDS)}")
        if not renames and kind not in REFUSING_RENAMES:
            raise ServerError(f"{kind} cannot be set up to refuse renames")
        if tls not in TLS_MODES:
            raise ServerError(f"unknown TLS mode {tls!r}; one of {', '.join(TLS_MODES)}")
        for cap in (max_clients, max_per_ip):
            if cap is not None and cap < 1:
                raise ServerError("a connection cap is at least 1")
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
        self.tls = tls
        self.requires_session_reuse = (tls != "off" and reuse_required
                                       and kind in REQUIRING_SESSION_REUSE)
        self.authority = None
        self.certificate = None
        if tls != "off":
            self.authority = authority or certificates.default_authority()
            self.certificate = self.authority.certificate(certificate)
        self.max_clients = max_clients
        self.max_per_ip = max_per_ip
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

    @property
    def ca_file(self):
        """The CA file that verifies this server's certificate (None without TLS)."""
        return self.authority.ca_file if self.authority else None

    # Life cycle -------------------------------------------------------------------------

    def start(self, timeout=15):
        if self.process is not None:
            return
        self.process = start_isolated(self._start_script(), self.log_path)
        self._wait_ready(timeout)

    def stop(self):
        """Ends the server and every process of its namespace, like a crash of the machine."""
        if self.process is None:
            return
        stop_isolated(self.process)
        self.process = None
        self._wait_port_closed()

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
                if self.tls == "required":
                    # A plain login is refused; the greeting shows the server is there.
                    ftp.close()
                    return
                ftp.login(self.user, self.password)
                ftp.quit()
                self._wait_sessions_ended(deadline)
                return
            except (OSError, ftplib.Error, EOFError) as error:
                last_error = error
                time.sleep(0.05)
        self.stop()
        raise ServerError(f"{self.kind} did not come up: {last_error}\n{self.log()}")

    def _wait_sessions_ended(self, deadline):
        """With a connection cap: waits until the session of the start-up check has ended
        (the forking servers count a session until its processes are gone), so that every
        place is free when the test begins."""
        if self.max_clients is None and self.max_per_ip is None:
            return
        while time.monotonic() < deadline:
            if all(not _children(server) for shell in _children(self.process.pid)
                   for server in _children(shell)):
                return
            time.sleep(0.02)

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
        if self.tls != "off":
            command += ["--tls", self.tls, "--certfile", self.certificate.cert_file,
                        "--keyfile", self.certificate.key_file]
        if self.max_clients is not None:
            command += ["--max-cons", str(self.max_clients + 1)]  # and the listener
        if self.max_per_ip is not None:
            command += ["--max-cons-per-ip", str(self.max_per_ip)]
        return command, []

    def _vsftpd_tls_settings(self):
        if self.tls == "off":
            return "ssl_enable=NO"
        required = "YES" if self.tls == "required" else "NO"
        return "\n".join([
            "ssl_enable=YES",
            f"rsa_cert_file={self.certificate.cert_file}",
            f"rsa_private_key_file={self.certificate.key_file}",
            "allow_anon_ssl=NO",
            f"force_local_logins_ssl={required}",
            f"force_local_data_ssl={required}",
            f"require_ssl_reuse={'YES' if self.requires_session_reuse else 'NO'}",
            "ssl_sslv2=NO", "ssl_sslv3=NO", "ssl_tlsv1=YES",
            # Its own default list holds only a cipher that OpenSSL 3 no longer offers.
            "ssl_ciphers=HIGH",
            # A certificate request can make a client look for a certificate of its own.
            "ssl_request_cert=NO"])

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
                               empty_dir=empty, idle_timeout=int(self.idle_timeout),
                               max_clients=self.max_clients or 0,
                               max_per_ip=self.max_per_ip or 0,
                               tls_settings=self._vsftpd_tls_settings()))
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
                               idle_timeout=int(self.idle_timeout), write_limit=write_limit,
                               max_clients=self._proftpd_cap(self.max_clients),
                               max_per_ip=self._proftpd_cap(self.max_per_ip),
                               tls_settings=self._proftpd_tls_settings()))
        return [binary, "--nodaemon", "--config", conf], []

    @staticmethod
    def _proftpd_cap(cap):
        return "none" if cap is None else str(cap)

    def _proftpd_tls_settings(self):
        if self.tls == "off":
            return "# TLS off"
        self._require(os.path.join(PROFTPD_TLS_MODULES, "mod_tls.so"), os.R_OK)
        options = "NoSessionReuseRequired" if not self.requires_session_reuse else ""
        return "\n".join([
            f"ModulePath            {PROFTPD_TLS_MODULES}",
            "LoadModule            mod_tls.c",
            "TLSEngine             on",
            "TLSProtocol           TLSv1.2 TLSv1.3",
            f"TLSRSACertificateFile {self.certificate.cert_file}",
            f"TLSRSACertificateKeyFile {self.certificate.key_file}",
            f"TLSRequired          {'on' if self.tls == 'required' else 'off'}",
            "TLSVerifyClient       off",
            "TLSRenegotiate        none",
            f"TLSLog                {self.run_dir}/tls.log"]
            + ([f"TLSOptions            {options}"] if options else []))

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
                   "--maxclientsnumber", str(self.max_clients or 1000),
                   "--maxclientsperip", str(self.max_per_ip or 1000),
                   "--pidfile", os.path.join(self.run_dir, "pure-ftpd.pid")]
        if not self.renames:
            command.append("--norename")
        if self.tls != "off":
            # 1: TLS when the client asks; 3: TLS required on the control connection and
            # on every data connection.
            command += ["--tls", "1" if self.tls == "offered" else "3",
                        "--certfile", self.certificate.combined_file]
        return command, []

    def _require(self, binary, mode=os.X_OK):
        if not os.access(binary, mode):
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
    parser.add_argument("--tls", choices=TLS_MODES, default="off")
    parser.add_argument("--no-session-reuse", action="store_true",
                        help="do not require data connections to resume the TLS session")
    parser.add_argument("--authority", help="the folder of the test authority (made if "
                                            "missing; default: a fresh one)")
    parser.add_argument("--certificate", choices=certificates.CERTIFICATES, default="server")
    parser.add_argument("--max-clients", type=int)
    parser.add_argument("--max-per-ip", type=int)
    args = parser.parse_args()
    authority = certificates.Authority(args.authority) if args.authority else None
    with FtpServer(args.kind, host=args.host, port=args.port, user=args.user,
                   password=args.password, read_only=args.read_only,
                   idle_timeout=args.idle_timeout, renames=not args.no_renames,
                   tls=args.tls, reuse_required=not args.no_session_reuse,
                   authority=authority, certificate=args.certificate,
                   max_clients=args.max_clients, max_per_ip=args.max_per_ip) as server:
        if server.ca_file:
            print(f"CA {server.ca_file}")
        print(f"READY {server.port} {server.root} {server.user} {server.password}", flush=True)
        sys.stdin.read()


if __name__ == "__main__":
    main()
