#!/usr/bin/python3
"""Host names for the tests' servers, resolved through a private /etc/hosts.

TLS checks a server's name against its certificate, and Wine's Schannel matches host
names only (never an IP address), so the TLS tests reach their servers by name:

    FTP_NAME     ftp.gridcaster.test     127.0.0.1   the FTP servers
    WEB_NAME     www.gridcaster.test     127.0.0.1   the web servers and caches
    FAR_NAME     far.gridcaster.test     192.0.2.1   a server seen from behind a firewall
                                                     (firewall.py: the server's end of
                                                     the link to the client's namespace)
    WRONG_NAME   wrong.gridcaster.test   127.0.0.1   the name of the wrong-name certificate

The machine's /etc/hosts never changes. use_test_names() gives the calling process a
mount namespace of its own in which a copy of /etc/hosts with these lines added is bound
over /etc/hosts; every process it starts afterwards (the program, Wine, the servers)
inherits it. Only the calling thread moves: call it from the main thread, before starting
the processes that should see the names (the e2e conftest's ``test_names`` fixture does).
The ".test" names are reserved for testing and never resolve elsewhere.

The test certificate (certificates.py) also names "localhost", for tests that run where no
private /etc/hosts can be had (say, outside a network namespace of their own).

Run as a program it runs a command with the names:
    names.py COMMAND [ARGS...]
"""
import ctypes
import ctypes.util
import os
import sys
import tempfile

FTP_NAME = "ftp.gridcaster.test"
WEB_NAME = "www.gridcaster.test"
FAR_NAME = "far.gridcaster.test"
WRONG_NAME = "wrong.gridcaster.test"
FAR_ADDRESS = "192.0.2.1"  # TEST-NET-1: documentation only, never a real host

ADDRESSES = {FTP_NAME: "127.0.0.1", WEB_NAME: "127.0.0.1", WRONG_NAME: "127.0.0.1",
             FAR_NAME: FAR_ADDRESS}
# The names in the servers' certificate.
CERTIFICATE_NAMES = [FTP_NAME, WEB_NAME, FAR_NAME, "localhost"]

HOSTS = "/etc/hosts"
_CLONE_NEWNS = 0x00020000
_MS_BIND = 0x1000
_MS_REC = 0x4000
_MS_PRIVATE = 1 << 18

_in_use = False


class NamesError(Exception):
    """The private /etc/hosts could not be set up."""


def hosts_text():
    """The machine's /etc/hosts with the test names added."""
    with open(HOSTS) as f:
        text = f.read()
    if text and not text.endswith("\n"):
        text += "\n"
    lines = "".join(f"{address}\t{name}\n" for name, address in ADDRESSES.items())
    return text + "# Gridcaster's test names\n" + lines


def _write_hosts_copy():
    folder = tempfile.mkdtemp(prefix="gridcaster-names-")
    os.chmod(folder, 0o755)
    path = os.path.join(folder, "hosts")
    with open(path, "w") as f:
        f.write(hosts_text())
    os.chmod(path, 0o644)
    return path


def _libc_call(libc, name, *args):
    if getattr(libc, name)(*args) != 0:
        error = ctypes.get_errno()
        raise NamesError(f"{name} failed: {os.strerror(error)} (the test names need root "
                         f"and a kernel that allows mount namespaces)")


def use_test_names():
    """Makes the test names resolve in this process and in every process it starts."""
    global _in_use
    if _in_use:
        return
    libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
    libc.mount.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_char_p,
                           ctypes.c_ulong, ctypes.c_void_p]
    path = _write_hosts_copy()
    try:
        _libc_call(libc, "unshare", _CLONE_NEWNS)
        # Nothing mounted here reaches the machine's mount namespace.
        _libc_call(libc, "mount", b"none", b"/", None, _MS_REC | _MS_PRIVATE, None)
        _libc_call(libc, "mount", path.encode(), HOSTS.encode(), None, _MS_BIND, None)
    finally:
        # The bind holds the file; its name is no longer needed.
        os.remove(path)
        os.rmdir(os.path.dirname(path))
    _in_use = True


def in_use():
    return _in_use


def main(argv):
    if len(argv) < 2:
        sys.stderr.write("usage: names.py COMMAND [ARGS...]\n")
        return 2
    path = _write_hosts_copy()
    script = ('mount --bind "$0" /etc/hosts && rm -f "$0" && rmdir "$(dirname "$0")" && '
              'exec "$@"')
    os.execvp("unshare", ["unshare", "--mount", "--propagation", "private", "/bin/sh", "-c",
                          script, path, *argv[1:]])
    return 127


if __name__ == "__main__":
    sys.exit(main(sys.argv))
