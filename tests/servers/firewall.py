#!/usr/bin/python3
"""A client computer behind a firewall (or NAT), for the tests: it reaches out, and no
connection from outside ever reaches it.

The client is a network namespace of its own, joined to the test's namespace by a veth
pair: the server's end is names.FAR_ADDRESS (192.0.2.1) in the test's namespace, where the
test's servers listen (FtpServer(host=FAR_ADDRESS), reached as names.FAR_NAME), and the
client's end 192.0.2.2. Debian's nftables in the client's namespace drops every incoming
packet that does not belong to a connection the client opened (policy drop; "ct state
established,related" and loopback accepted), as a home router or a desktop firewall does:
passive FTP works (the client connects to the server), and an active-mode data connection
(the server connects to the client) is dropped without an answer. No FTP connection-tracking
helper is attached (the kernel attaches none by default), so nothing opens the port that an
EPRT or PORT names. The drop rule counts what it dropped: dropped_packets().

This is the real thing rather than rules on one loopback: the client's own stack and
addresses, and every port of it closed, whichever port its FTP client listens on. Both
namespaces are the test's own; nothing in them is routed anywhere else (192.0.2.0/24 is
TEST-NET-1, for documentation, never a real host).

    with FirewalledClient() as client:
        with FtpServer("vsftpd", host=names.FAR_ADDRESS, port=2121) as server:
            client.call(lambda: ftplib.FTP(names.FAR_NAME ...) ...)     # in the client
            Terminal(folder, runner=client.runner + harness.RUNNER)      # the program there

`runner` is a command prefix (nsenter into the client's network namespace) that runs a
program there, Wine's loader included; call(function) runs a Python function on a thread
that has entered the client's namespace, so that the sockets it makes are the client's.

Run as a program it makes the client's namespace and runs a command in it:
    firewall.py COMMAND [ARGS...]
"""
import ctypes
import ctypes.util
import itertools
import json
import os
import shutil
import signal
import subprocess
import sys
import threading
import time

import names
import servers

NSENTER = shutil.which("nsenter") or "/usr/bin/nsenter"  # a path: runners are exec'd as given
SERVER_ADDRESS = names.FAR_ADDRESS
CLIENT_ADDRESS = "192.0.2.2"
PREFIX = 24
_CLONE_NEWNET = 0x40000000
_TABLE = "gridcaster_firewall"
_RULES = f"""table inet {_TABLE} {{
  chain input {{
    type filter hook input priority filter; policy drop;
    iifname "lo" accept
    ct state established,related accept
    counter @VERDICT@
  }}
}}
"""
_numbers = itertools.count()


class FirewallError(Exception):
    """The client's namespace could not be set up."""


def _run(*command, stdin=None):
    result = subprocess.run(command, input=stdin, capture_output=True, text=True)
    if result.returncode != 0:
        raise FirewallError(f"{' '.join(command)} failed: {result.stderr.strip()}")
    return result.stdout


class FirewalledClient:
    """A client network namespace behind a firewall that drops incoming connections."""

    def __init__(self, drop_incoming=True):
        # drop_incoming=False: the same client with its firewall open (the rule counts and
        # accepts), to show what the firewall alone changes.
        self.drop_incoming = drop_incoming
        number = next(_numbers)
        # The server's end (15 characters at most).
        self.link = f"{servers.TEST_LINK_PREFIX}{os.getpid() % 10000}x{number}"
        self.holder = None

    @property
    def namespace(self):
        """The client's network namespace, as a path."""
        return f"/proc/{self.holder.pid}/ns/net"

    @property
    def runner(self):
        """A command prefix that runs a program in the client's namespace."""
        return [NSENTER, f"--net={self.namespace}", "--"]

    def start(self):
        if self.holder is not None:
            return self
        if not servers.in_private_network_namespace():
            raise FirewallError("a client's namespace is only made inside a private network "
                                "namespace (the end-to-end tests run in one)")
        # A process that only holds the namespace, and goes when the test goes.
        self.holder = subprocess.Popen(
            ["setpriv", "--pdeathsig", "KILL", "unshare", "--net", "--", "sleep", "infinity"],
            stdin=subprocess.DEVNULL, start_new_session=True)
        try:
            self._wait_for_namespace()
            peer = self.link + "c"
            _run("ip", "link", "add", "name", self.link, "type", "veth", "peer", "name", peer,
                 "netns", str(self.holder.pid))
            _run("ip", "addr", "add", f"{SERVER_ADDRESS}/{PREFIX}", "dev", self.link)
            _run("ip", "link", "set", self.link, "up")
            inside = self.runner
            _run(*inside, "ip", "link", "set", "lo", "up")
            _run(*inside, "ip", "addr", "add", f"{CLIENT_ADDRESS}/{PREFIX}", "dev", peer)
            _run(*inside, "ip", "link", "set", peer, "up")
            verdict = "drop" if self.drop_incoming else "accept"
            _run(*inside, "nft", "-f", "-", stdin=_RULES.replace("@VERDICT@", verdict))
            self._wait_for_link()
        except BaseException:
            self.close()
            raise
        return self

    def close(self):
        if self.holder is None:
            return
        self.holder.send_signal(signal.SIGKILL)
        self.holder.wait()
        self.holder = None
        # The pair goes with the client's namespace; its end here may take a moment.
        subprocess.run(["ip", "link", "del", self.link], capture_output=True)

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.close()

    def received_bytes(self):
        """Bytes received so far on the client's end of its link: only what crossed the
        firewall."""
        table = _run(*self.runner, "cat", "/proc/net/dev")
        for line in table.splitlines():
            name, _, counters = line.partition(":")
            if name.strip() == self.link + "c":
                return int(counters.split()[0])
        raise FirewallError("the client's link is missing")

    def dropped_packets(self):
        """How many incoming packets the firewall has dropped so far (with its firewall
        open: how many it would have dropped)."""
        ruleset = json.loads(_run(*self.runner, "nft", "-j", "list", "table", "inet", _TABLE))
        for entry in ruleset["nftables"]:
            for expression in entry.get("rule", {}).get("expr", []):
                if "counter" in expression:
                    return expression["counter"]["packets"]
        raise FirewallError("the firewall's counter is missing")

    def call(self, function, *args, timeout=60):
        """function(*args) on a thread inside the client's namespace; its result, or its
        exception raised here."""
        outcome = {}

        def inside():
            try:
                _enter(self.namespace)
                outcome["result"] = function(*args)
            except BaseException as error:  # handed to the caller
                outcome["error"] = error

        thread = threading.Thread(target=inside, daemon=True)
        thread.start()
        thread.join(timeout)
        if thread.is_alive():
            raise FirewallError(f"the client's call did not end within {timeout} s")
        if "error" in outcome:
            raise outcome["error"]
        return outcome["result"]

    def _wait_for_namespace(self, timeout=5):
        own = os.readlink("/proc/self/ns/net")
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                if os.readlink(self.namespace) != own:
                    return
            except OSError:
                pass
            time.sleep(0.01)
        raise FirewallError("the client's namespace did not come")

    def _wait_for_link(self, timeout=5):
        # A new link passes packets once both ends are up (the carrier).
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            links = json.loads(_run("ip", "-j", "link", "show", "dev", self.link))
            if links and links[0].get("operstate") == "UP":
                return
            time.sleep(0.01)
        raise FirewallError("the link to the client did not come up")


def _enter(namespace):
    """Moves the calling thread into a network namespace."""
    libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
    fd = os.open(namespace, os.O_RDONLY)
    try:
        if libc.setns(fd, _CLONE_NEWNET) != 0:
            raise FirewallError(f"setns failed: {os.strerror(ctypes.get_errno())}")
    finally:
        os.close(fd)


def main(argv):
    if len(argv) < 2:
        sys.stderr.write("usage: firewall.py COMMAND [ARGS...]\n")
        return 2
    with FirewalledClient() as client:
        return subprocess.run(client.runner + argv[1:]).returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv))
