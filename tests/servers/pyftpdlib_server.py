#!/usr/bin/python3
"""The tests' pyftpdlib server (tests/support/ftp_server.py) with a fault of pyftpdlib
1.5.7 put right, taking the same arguments.

In active mode pyftpdlib connects to the client at PORT/EPRT and hands the socket on to
the transfer, but the connecting object keeps the socket's descriptor number. When it is
closed later (at the session's next PORT/EPRT, or at its end), it unregisters that number
from the event loop, although by then the number may belong to another session's new
connection, which then never hears from the loop again: that client waits for a reply
until its own time-out. With one host and a spectator on the server this happens within
a few refreshes. Here the connecting object lets go of the number once the socket is
handed on. stock=True in servers.FtpServer runs the server without this.
"""
import os
import runpy
import sys

from pyftpdlib.handlers import ActiveDTP

LAUNCHER = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        "support", "ftp_server.py")

_handle_connect = ActiveDTP.handle_connect


def _handle_connect_and_let_go(self):
    _handle_connect(self)
    self._fileno = None  # the socket belongs to the transfer now


ActiveDTP.handle_connect = _handle_connect_and_let_go

if __name__ == "__main__":
    sys.argv[0] = LAUNCHER
    runpy.run_path(LAUNCHER, run_name="__main__")
