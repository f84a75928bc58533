#!/usr/bin/python3
"""Certificates for the tests' TLS servers, made with openssl for the run.

An Authority is a folder holding a test certificate authority and the certificates that
the servers present:

- "server": signed by the test authority for the test names (names.CERTIFICATE_NAMES:
  host names, and "localhost"; no IP address, since Wine's Schannel matches names only).
  A client that trusts the authority's ca_file and connects by one of these names
  verifies it.
- "foreign": the same names, signed by another authority that no client trusts.
- "wrong_name": signed by the test authority for another name (names.WRONG_NAME) only.

Each certificate comes as a certificate file, a key file and a combined file (key and
certificate in one PEM, as Pure-FTPd and some other servers take them). The folder is made
once, by whichever process comes first (a lock file guards it), and then only read, so
several servers and test processes can share one authority.

    authority = Authority("/tmp/run/authority")
    authority.ca_file                          # what a client trusts (ca=FILE)
    pem = authority.certificate("wrong_name")  # pem.cert_file, pem.key_file, pem.combined_file

default_authority() is one authority for the whole process (GRIDCASTER_TEST_AUTHORITY
names a folder to share between the processes of a run).

Run as a program it makes (or keeps) an authority in a folder and prints its CA file:
    certificates.py FOLDER
"""
import atexit
import fcntl
import os
import secrets
import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass

import names

CERTIFICATES = ("server", "foreign", "wrong_name")
VALID_DAYS = 30
KEY_BITS = 2048  # RSA: what every server of the matrix and Wine's Schannel take
KEY = f"rsa:{KEY_BITS}"
DONE = "complete"  # the file that says the folder is whole
SHARED_VARIABLE = "GRIDCASTER_TEST_AUTHORITY"


class CertificateError(Exception):
    """openssl could not make the authority."""


@dataclass(frozen=True)
class Certificate:
    cert_file: str
    key_file: str
    combined_file: str


class Authority:
    """A test certificate authority and the servers' certificates, in one folder."""

    def __init__(self, folder):
        self.folder = os.path.abspath(folder)
        os.makedirs(self.folder, mode=0o755, exist_ok=True)
        with open(os.path.join(self.folder, "lock"), "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            if not os.path.exists(self._path(DONE)):
                self._make()

    @property
    def ca_file(self):
        """The test authority's certificate: what a client trusts."""
        return self._path("ca.pem")

    @property
    def foreign_ca_file(self):
        """The other authority's certificate (trusted by no test client)."""
        return self._path("foreign-ca.pem")

    def certificate(self, which="server"):
        if which not in CERTIFICATES:
            raise CertificateError(f"no certificate {which!r}; one of {', '.join(CERTIFICATES)}")
        return Certificate(self._path(f"{which}.pem"), self._path(f"{which}.key"),
                           self._path(f"{which}-combined.pem"))

    def _path(self, name):
        return os.path.join(self.folder, name)

    def _make(self):
        self._make_authority("ca", "Gridcaster test authority")
        self._make_authority("foreign-ca", "Some other authority")
        self._make_certificate("server", "ca", names.CERTIFICATE_NAMES)
        self._make_certificate("foreign", "foreign-ca", names.CERTIFICATE_NAMES)
        self._make_certificate("wrong_name", "ca", [names.WRONG_NAME])
        for name in os.listdir(self.folder):
            # Servers that drop their privileges read their key after the change.
            os.chmod(self._path(name), 0o644)
        with open(self._path(DONE), "w") as f:
            f.write("made\n")

    def _make_authority(self, name, common_name):
        _openssl("req", "-x509", "-newkey", KEY, "-nodes", "-days", str(VALID_DAYS),
                 "-keyout", self._path(f"{name}.key"), "-out", self._path(f"{name}.pem"),
                 "-subj", f"/CN={common_name}",
                 "-addext", "basicConstraints=critical,CA:TRUE",
                 "-addext", "keyUsage=critical,keyCertSign,cRLSign")

    def _make_certificate(self, name, authority, dns_names):
        request = self._path(f"{name}.csr")
        extensions = self._path(f"{name}.ext")
        with open(extensions, "w") as f:
            f.write("basicConstraints=critical,CA:FALSE\n"
                    "keyUsage=critical,digitalSignature,keyEncipherment\n"
                    "extendedKeyUsage=serverAuth\n"
                    f"subjectAltName={','.join('DNS:' + n for n in dns_names)}\n")
        # One key for every server certificate: a key takes a while to make.
        key = self._path("server.key")
        if not os.path.exists(key):
            _openssl("genpkey", "-algorithm", "RSA", "-pkeyopt", f"rsa_keygen_bits:{KEY_BITS}",
                     "-out", key)
        if name != "server":
            shutil.copyfile(key, self._path(f"{name}.key"))
        _openssl("req", "-new", "-key", key, "-out", request, "-subj", f"/CN={dns_names[0]}")
        _openssl("x509", "-req", "-in", request, "-days", str(VALID_DAYS),
                 "-CA", self._path(f"{authority}.pem"), "-CAkey", self._path(f"{authority}.key"),
                 "-set_serial", str(secrets.randbits(63)), "-extfile", extensions,
                 "-out", self._path(f"{name}.pem"))
        with open(self._path(f"{name}-combined.pem"), "w") as combined:
            for part in (f"{name}.key", f"{name}.pem"):
                with open(self._path(part)) as f:
                    combined.write(f.read())
        os.remove(request)
        os.remove(extensions)


def _openssl(*args):
    result = subprocess.run(["openssl", *args], capture_output=True, text=True)
    if result.returncode != 0:
        raise CertificateError(f"openssl {args[0]} failed: {result.stderr.strip()}")


_default = None


def default_authority():
    """One authority for this process, made on first use: in the folder that
    GRIDCASTER_TEST_AUTHORITY names (shared by the processes of a run, and kept), or else
    in a temporary folder removed when the process ends."""
    global _default
    if _default is None and os.environ.get(SHARED_VARIABLE):
        _default = Authority(os.environ[SHARED_VARIABLE])
    if _default is None:
        folder = tempfile.mkdtemp(prefix="gridcaster-authority-")
        os.chmod(folder, 0o755)
        atexit.register(shutil.rmtree, folder, True)
        _default = Authority(folder)
    return _default


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: certificates.py FOLDER\n")
        return 2
    print(Authority(argv[1]).ca_file)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
