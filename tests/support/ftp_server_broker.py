#!/usr/bin/python3
"""Starts test FTP servers on request, for tests that cannot start one themselves: the
Windows unit tests, which run under Wine (tests/support/ftp_server_win.cpp and
tests/support/matrix_server_win.cpp).

Listens on a free loopback port and prints "READY <port>" once it does. Each connection
asks for one server of tests/support/ftp_server.py on a fresh folder of its own:

    test:   {"user": "...", "password": "...", "host": "127.0.0.1", "read_only": false,
             "restart": true, "stat": true, "passive": true, "idle_timeout": 300,
             "record_commands": false, "break_on": [], "tls": "off", "certificate": "server",
             "max_cons": 1024, "max_cons_per_ip": 1024}                      (one line of JSON)
    broker: READY <port> <folder>     or FAILED <reason>
    test:   STOP                      broker: STOPPED    (the server ends, its folder stays)
    test:   START                     broker: READY <port> <folder>   (on the same port)

A first line with a "kind" asks for a server of the matrix instead (tests/servers/servers.py
KIND, on a free port; STOP and START as above, a fresh folder at each start):

    test:   {"kind": "vsftpd", "password": "...", "idle_timeout": 300, "renames": true}
    broker: READY <port> <folder> <user>    or FAILED <reason>

The server hangs while the file <folder>.hang exists, and with "record_commands" writes the
word of every command it receives to <folder>.commands (tests/support/ftp_server.py).
"tls" ("off", "offered" or "required") serves FTP over TLS with the certificate that
"certificate" names ("server", "foreign" or "wrong_name") of the test authority in
--authority (tests/servers/certificates.py; made there if missing): a client verifies it
with <authority>/ca.pem and reaches the server as "localhost" (or by a test name where those
resolve). "max_cons" and "max_cons_per_ip" cap its connections (every socket of the server
counts, its listener too) and turn the surplus away with 421. When
the connection closes, its server ends and its folder and those files are removed. The
folders are made in --folders. The broker ends when its parent goes away (--parent-pid),
and its servers with it.
"""
import argparse
import json
import os
import shutil
import socketserver
import subprocess
import sys
import tempfile
import threading
import time

# Ends this process when the process that started it is gone, as the servers do.
from ftp_server import watch_parent

HERE = os.path.dirname(os.path.abspath(__file__))
LAUNCHER = os.path.join(HERE, "ftp_server.py")
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "servers"))

import certificates  # noqa: E402
MATRIX = os.path.join(os.path.dirname(HERE), "servers", "servers.py")
MATRIX_READY_TIMEOUT = 60
START_ATTEMPTS = 50  # a port that was just given up may take a moment to be free
READY_TIMEOUT = 15
# Beside a server's folder: the file that makes it hang, and its record of commands.
HANG_SUFFIX = ".hang"
COMMANDS_SUFFIX = ".commands"


class Server:
    """One server of the launcher: started, stopped and started again on its port."""

    def __init__(self, options, folders, authority):
        self.options = options
        self.authority = authority
        self.root = tempfile.mkdtemp(prefix="gridcaster-ftp-", dir=folders)
        self.port = 0
        self.process = None

    def _launch(self):
        command = ["/usr/bin/python3", LAUNCHER, "--host", self.options.get("host", "127.0.0.1"),
                   "--port", str(self.port), "--root", self.root,
                   "--user", self.options["user"], "--password", self.options["password"],
                   "--idle-timeout", str(self.options.get("idle_timeout", 300)),
                   "--hang-file", self.root + HANG_SUFFIX,
                   "--parent-pid", str(os.getpid())]
        if self.options.get("record_commands"):
            command += ["--command-log", self.root + COMMANDS_SUFFIX]
        if self.options.get("read_only"):
            command.append("--read-only")
        if not self.options.get("restart", True):
            command.append("--no-restart")
        if not self.options.get("stat", True):
            command.append("--no-stat")
        if not self.options.get("passive", True):
            command.append("--no-passive")
        for rule in self.options.get("break_on", []):
            command += ["--break-on", rule]
        tls = self.options.get("tls", "off")
        if tls != "off":
            authority = self.authority or certificates.default_authority()
            certificate = authority.certificate(self.options.get("certificate", "server"))
            command += ["--tls", tls, "--certfile", certificate.cert_file,
                        "--keyfile", certificate.key_file]
        for option in ("max_cons", "max_cons_per_ip"):
            if option in self.options:
                command += ["--" + option.replace("_", "-"), str(int(self.options[option]))]
        process = subprocess.Popen(command, stdout=subprocess.PIPE, stdin=subprocess.DEVNULL,
                                   text=True)
        line = _read_line(process.stdout, READY_TIMEOUT)
        if not line.startswith("READY "):
            _end(process)
            return None
        self.process = process
        self.port = int(line.split()[1])
        return f"READY {self.port} {self.root}"

    def start(self):
        for _ in range(START_ATTEMPTS):
            try:
                reply = self._launch()
            except certificates.CertificateError as error:
                return f"FAILED {error}"
            if reply or self.port == 0:
                return reply or "FAILED the server did not start"
            time.sleep(0.1)
        return "FAILED the server did not start again"

    def stop(self):
        if self.process is not None:
            _end(self.process)
            self.process = None

    def close(self):
        self.stop()
        shutil.rmtree(self.root, ignore_errors=True)
        for suffix in (HANG_SUFFIX, COMMANDS_SUFFIX):
            try:
                os.remove(self.root + suffix)
            except FileNotFoundError:
                pass


class MatrixServer:
    """One server of the matrix, run by servers.py until its standard input closes."""

    def __init__(self, options):
        self.options = options
        self.port = _free_port()
        self.process = None

    def start(self):
        for _ in range(START_ATTEMPTS):
            command = ["/usr/bin/python3", MATRIX, self.options["kind"], "--port", str(self.port),
                       "--password", self.options["password"],
                       "--idle-timeout", str(self.options.get("idle_timeout", 300))]
            if not self.options.get("renames", True):
                command.append("--no-renames")
            process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                       stderr=subprocess.DEVNULL, text=True,
                                       env=dict(os.environ, PYTHONWARNINGS="ignore"))
            words = _read_line(process.stdout, MATRIX_READY_TIMEOUT).split()
            if len(words) >= 4 and words[0] == "READY":
                self.process = process
                return f"READY {words[1]} {words[2]} {words[3]}"
            _end_matrix(process)
            time.sleep(0.1)
        return "FAILED the server did not start"

    def stop(self):
        if self.process is not None:
            _end_matrix(self.process)
            self.process = None

    close = stop  # servers.py removes the server's folder as it stops


def _free_port():
    import socket
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def _end_matrix(process):
    """Closing its input makes servers.py stop the server and remove its folder."""
    process.stdin.close()
    try:
        process.wait(timeout=30)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    process.stdout.close()


def _read_line(stream, timeout):
    found = []
    reader = threading.Thread(target=lambda: found.append(stream.readline()), daemon=True)
    reader.start()
    reader.join(timeout)
    return found[0] if found else ""


def _end(process):
    process.terminate()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    process.stdout.close()


class Request(socketserver.StreamRequestHandler):
    """One test's server, for as long as its connection lasts."""

    def handle(self):
        server = None
        try:
            for raw in self.rfile:
                line = raw.decode().strip()
                if server is None:
                    options = json.loads(line)
                    server = (MatrixServer(options) if "kind" in options
                              else Server(options, self.server.folders,
                                          self.server.authority))
                    reply = server.start()
                elif line == "STOP":
                    server.stop()
                    reply = "STOPPED"
                elif line == "START":
                    reply = server.start()
                else:
                    reply = f"FAILED unknown request {line!r}"
                self.wfile.write((reply + "\n").encode())
                self.wfile.flush()
        finally:
            if server is not None:
                server.close()


class Broker(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--parent-pid", type=int, default=0)
    parser.add_argument("--folders", default=None,
                        help="where the servers' folders are made (default: the system's "
                             "temporary folder)")
    parser.add_argument("--authority", default=None,
                        help="the folder of the test authority whose certificates the TLS "
                             "servers present (made there if missing)")
    args = parser.parse_args()
    broker = Broker(("127.0.0.1", args.port), Request)
    broker.folders = args.folders
    broker.authority = certificates.Authority(args.authority) if args.authority else None
    if args.parent_pid:
        threading.Thread(target=watch_parent, args=(args.parent_pid,), daemon=True).start()
    sys.stdout.write(f"READY {broker.server_address[1]}\n")
    sys.stdout.flush()
    broker.serve_forever()


if __name__ == "__main__":
    main()
