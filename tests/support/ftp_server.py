#!/usr/bin/python3
"""A real FTP server for the tests: pyftpdlib with one account on one folder.

Prints "READY <port>" on standard output once it listens (port 0 picks a free one), and
runs until it is terminated or its parent goes away (--parent-pid). While the file named by
--hang-file exists, the server hangs: commands get no answer. --command-log names a file
that gets the word of every command received, one a line, whether answered or not.

--tls offered|required serves FTP over TLS with pyftpdlib's TLS handler (--certfile and
--keyfile name the server's certificate and key): "offered" takes AUTH TLS and protected
data connections when the client asks for them, "required" refuses a login and a data
connection in the clear. --max-cons and --max-cons-per-ip cap the connections (pyftpdlib
counts every socket of its loop, its listener included); the surplus gets a 421 reply.
"""
import argparse
import logging
import os
import sys
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import ActiveDTP, FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


def forget_handed_off_socket():
    """Mends pyftpdlib 1.5.7's active mode for several users at once.

    Once an active data connection is established, its connector hands the socket on to
    the data channel but keeps the socket's number. On the client's next EPRT the server
    closes that connector and stops watching the number, which by then may belong to
    another user's control connection: that user's next transfer hangs. The connector
    forgets the number when it hands the socket on.
    """
    hand_off = ActiveDTP.handle_connect

    def handle_connect(self):
        hand_off(self)
        self._fileno = None

    ActiveDTP.handle_connect = handle_connect


def take_early_tls_handshakes():
    """Mends pyftpdlib 1.5.7's protected data connections for clients such as libcurl.

    A data connection that sends anything before its transfer command is taken for one
    that went away, and closed. libcurl starts the TLS handshake of a protected data
    connection as soon as it connects, before it sends RETR or STOR: the server closed
    every such connection, and no transfer ever came. The data connection now reads its
    client's handshake whenever one is under way.
    """
    readable = TLS_DTPHandler.readable

    def readable_while_shaking_hands(self):
        return self._ssl_accepting or self._ssl_want_read or readable(self)

    TLS_DTPHandler.readable = readable_while_shaking_hands


class Recording:
    """What the handlers of a connection add: each command recorded, and dropped while
    the server hangs."""

    hang_file = None
    command_log = None

    def pre_process_command(self, line, cmd, arg):
        if self.command_log:
            with open(self.command_log, "a") as log:
                log.write(cmd + "\n")
        if self.hang_file and os.path.exists(self.hang_file):
            return
        super().pre_process_command(line, cmd, arg)


class Handler(Recording, FTPHandler):
    """The handler of one plain FTP connection."""


class TlsHandler(Recording, TLS_FTPHandler):
    """The handler of one connection that may be protected with TLS."""


def break_on(handler, rules):
    """Makes the server go away in the middle of an operation: for each rule
    "COMMAND:PREFIX", the command on a name that starts with PREFIX closes the control
    connection without a reply."""
    for rule in rules:
        command, _, prefix = rule.partition(":")
        name = "ftp_" + command.upper()
        original = getattr(handler, name)

        def breaking(self, path, _original=original, _prefix=prefix):
            if os.path.basename(path).startswith(_prefix):
                self.close()
                return None
            return _original(self, path)

        setattr(handler, name, breaking)


def watch_parent(pid):
    while True:
        try:
            os.kill(pid, 0)
        except OSError:
            os._exit(0)
        time.sleep(0.5)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--read-only", action="store_true")
    parser.add_argument("--idle-timeout", type=float, default=300)
    parser.add_argument("--parent-pid", type=int, default=0)
    parser.add_argument("--no-restart", action="store_true",
                        help="answer REST as an unknown command, as some servers do")
    parser.add_argument("--no-stat", action="store_true",
                        help="answer STAT as an unknown command, as some servers do")
    parser.add_argument("--no-passive", action="store_true",
                        help="refuse EPSV and PASV, as a server that allows active mode only")
    parser.add_argument("--hang-file", default=None,
                        help="while this file exists, commands get no answer")
    parser.add_argument("--command-log", default=None,
                        help="append the word of every command received to this file")
    parser.add_argument("--max-cons", type=int, default=1024,
                        help="answer a connection beyond this many of the server's sockets "
                             "(its listener counts) with 421, as a full server does")
    parser.add_argument("--break-on", action="append", default=[], metavar="COMMAND:PREFIX",
                        help="close the connection without a reply when COMMAND comes for "
                             "a name starting with PREFIX")
    parser.add_argument("--tls", choices=("off", "offered", "required"), default="off")
    parser.add_argument("--certfile", help="the server's certificate (PEM), with --tls")
    parser.add_argument("--keyfile", help="the server's key (PEM), with --tls")
    parser.add_argument("--max-cons-per-ip", type=int, default=1024)
    args = parser.parse_args()
    if args.tls != "off" and not args.certfile:
        parser.error("--tls needs --certfile")

    logging.basicConfig(level=logging.CRITICAL)
    forget_handed_off_socket()
    take_early_tls_handshakes()
    authorizer = DummyAuthorizer()
    perm = "elr" if args.read_only else "elradfmwMT"
    authorizer.add_user(args.user, args.password, args.root, perm=perm)

    handler = Handler
    if args.tls != "off":
        handler = TlsHandler
        handler.certfile = args.certfile
        handler.keyfile = args.keyfile or args.certfile
        handler.tls_control_required = args.tls == "required"
        handler.tls_data_required = args.tls == "required"
    handler.hang_file = args.hang_file
    handler.command_log = args.command_log
    handler.authorizer = authorizer
    handler.timeout = args.idle_timeout
    handler.banner = "test server ready"
    break_on(handler, args.break_on)
    if args.no_restart:
        handler.proto_cmds = {name: info for name, info in handler.proto_cmds.items()
                              if name != "REST"}
    if args.no_stat:
        # pyftpdlib leaves a STAT unanswered that is not in its commands: it is refused.
        handler.ftp_STAT = lambda self, path: self.respond("502 Command not implemented.")

    if args.no_passive:
        # As vsftpd answers with pasv_enable=NO.
        refuse = lambda self, line="": self.respond("550 Permission denied.")
        handler.ftp_PASV = refuse
        handler.ftp_EPSV = refuse

    server = FTPServer((args.host, args.port), handler)
    server.max_cons = args.max_cons
    server.max_cons_per_ip = args.max_cons_per_ip
    port = server.socket.getsockname()[1]
    if args.parent_pid:
        threading.Thread(target=watch_parent, args=(args.parent_pid,), daemon=True).start()
    sys.stdout.write(f"READY {port}\n")
    sys.stdout.flush()
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    main()
