"""The FTP servers of the matrix over TLS, as real clients see them (Python's ftplib.FTP_TLS
and curl's command-line tool, which uses the same libcurl as the program on Linux).

For each server: with TLS offered, a client that asks gets a protected login and protected
transfers, and a plain client is still served; with TLS required, a login in the clear is
refused before the password is sent, and so is a data connection in the clear; a
certificate that cannot be verified (another authority, another name, an IP address where
the certificate names hosts) is refused by the client; and the servers that require a data
connection to resume the control connection's TLS session refuse a client that does not
(as Wine's Schannel does not), unless set up without that requirement.
"""
import ftplib
import io
import ssl
import subprocess
import sys

import pytest

import harness

sys.path.insert(0, str(harness.SOURCE_DIR / "tests" / "servers"))

import servers  # noqa: E402


class ResumingFtpTls(ftplib.FTP_TLS):
    """ftplib's TLS client, whose data connections resume the control connection's TLS
    session as libcurl's do (ftplib's own never resume)."""

    def ntransfercmd(self, cmd, rest=None):
        conn, size = ftplib.FTP.ntransfercmd(self, cmd, rest)
        if self._prot_p:
            conn = self.context.wrap_socket(conn, server_hostname=self.host,
                                            session=self.sock.session)
        return conn, size


@pytest.fixture(params=servers.KINDS)
def kind(request):
    return request.param


def tls_client(server, name, ca_file=None, resume=True):
    """A client that trusts ca_file (the server's authority unless given), logged in over
    TLS with protected data connections."""
    context = ssl.create_default_context(cafile=ca_file or server.ca_file)
    ftp = (ResumingFtpTls if resume else ftplib.FTP_TLS)(context=context)
    ftp.connect(name, server.port, timeout=10)
    ftp.auth()
    ftp.login(server.user, server.password)
    ftp.prot_p()
    return ftp


def round_trip(ftp, name=b"play1.log", data=b"1st and 10 at the 25\n" * 50):
    """Uploads, lists and downloads a file; the downloaded bytes."""
    ftp.storbinary(f"STOR {name.decode()}", io.BytesIO(data))
    assert name.decode() in ftp.nlst()
    out = io.BytesIO()
    ftp.retrbinary(f"RETR {name.decode()}", out.write)
    return out.getvalue()


def test_tls_offered_protects_a_client_that_asks_and_serves_a_plain_one(kind, test_names):
    with servers.FtpServer(kind, port=2121, tls="offered") as server:
        ftp = tls_client(server, test_names.FTP_NAME)
        try:
            assert isinstance(ftp.sock, ssl.SSLSocket)
            assert round_trip(ftp) == b"1st and 10 at the 25\n" * 50
        finally:
            ftp.quit()
        plain = ftplib.FTP()
        plain.connect(test_names.FTP_NAME, server.port, timeout=10)
        try:
            assert "AUTH TLS" in plain.sendcmd("FEAT")
            plain.login(server.user, server.password)
            assert "play1.log" in plain.nlst()
        finally:
            plain.quit()
        assert server.read("play1.log") == b"1st and 10 at the 25\n" * 50


def test_without_tls_a_server_refuses_auth(kind, test_names):
    with servers.FtpServer(kind, port=2121) as server:
        ftp = ftplib.FTP()
        ftp.connect(test_names.FTP_NAME, server.port, timeout=10)
        try:
            # Pure-FTPd names AUTH TLS among its features even with TLS off.
            assert ("AUTH TLS" in ftp.sendcmd("FEAT")) == (kind == "pureftpd")
            with pytest.raises(ftplib.error_perm):
                ftp.sendcmd("AUTH TLS")
        finally:
            ftp.close()


def test_tls_required_refuses_the_clear(kind, test_names):
    with servers.FtpServer(kind, port=2121, tls="required") as server:
        server.put("games.txt", b"1\n")
        plain = ftplib.FTP()
        plain.connect(test_names.FTP_NAME, server.port, timeout=10)
        try:
            # Refused at the user name: the password is never asked for in the clear.
            with pytest.raises((ftplib.error_perm, ftplib.error_temp)):
                plain.sendcmd(f"USER {server.user}")
        finally:
            plain.close()

        ftp = tls_client(server, test_names.FTP_NAME)
        try:
            ftp.voidcmd("PBSZ 0")
            try:
                ftp.prot_c()
            except ftplib.error_perm:
                assert kind == "proftpd"  # it refuses the clear already here
            else:
                with pytest.raises(ftplib.error_perm):
                    ftp.retrbinary("RETR games.txt", lambda data: None)
        finally:
            ftp.close()
        assert server.read("games.txt") == b"1\n"


# A certificate the client cannot verify: (the server's certificate, how the client names
# the server, what the client trusts, what its refusal says).
UNVERIFIABLE = {
    "another authority": ("foreign", "FTP_NAME", "ca", "unable to get local issuer"),
    "another name": ("wrong_name", "FTP_NAME", "ca", "Hostname mismatch"),
    "an IP address": ("server", "127.0.0.1", "ca", "IP address mismatch"),
    "only the system's authorities": ("server", "FTP_NAME", "system", "unable to get local"),
}


@pytest.mark.parametrize("case", UNVERIFIABLE.values(), ids=UNVERIFIABLE.keys())
def test_a_certificate_that_cannot_be_verified_is_refused(kind, case, test_names):
    certificate, name, trusted, reason = case
    with servers.FtpServer(kind, port=2121, tls="required", certificate=certificate) as server:
        context = (ssl.create_default_context(cafile=server.ca_file) if trusted == "ca"
                   else ssl.create_default_context())
        ftp = ftplib.FTP_TLS(context=context)
        ftp.connect(getattr(test_names, name, name), server.port, timeout=10)
        try:
            with pytest.raises(ssl.SSLCertVerificationError, match=reason):
                ftp.auth()
        finally:
            ftp.close()


@pytest.mark.parametrize("reuse_required", [True, False], ids=["reuse required", "no reuse"])
def test_a_data_connection_that_does_not_resume_the_session(kind, reuse_required, test_names):
    with servers.FtpServer(kind, port=2121, tls="required",
                           reuse_required=reuse_required) as server:
        assert server.requires_session_reuse == (
            reuse_required and kind in ("vsftpd", "proftpd"))
        resuming = tls_client(server, test_names.FTP_NAME, resume=True)
        try:
            assert round_trip(resuming) == b"1st and 10 at the 25\n" * 50
        finally:
            resuming.quit()

        fresh = tls_client(server, test_names.FTP_NAME, resume=False)
        try:
            if server.requires_session_reuse:
                with pytest.raises((ftplib.error_perm, ftplib.error_temp)):
                    fresh.retrbinary("RETR play1.log", lambda data: None)
            else:
                assert round_trip(fresh, b"play2.log") == b"1st and 10 at the 25\n" * 50
        finally:
            fresh.close()


def curl(*args):
    return subprocess.run(["curl", "--silent", "--show-error", "--max-time", "20", *args],
                          capture_output=True)


def test_curl_over_tls(kind, test_names, tmp_path):
    with servers.FtpServer(kind, port=2121, tls="required") as server:
        account = ["--user", f"{server.user}:{server.password}"]
        address = f"ftp://{test_names.FTP_NAME}:{server.port}/"
        upload = tmp_path / "play1.log"
        upload.write_bytes(b"kickoff\n" * 1000)
        sent = curl(*account, "--ssl-reqd", "--cacert", server.ca_file,
                    "--upload-file", str(upload), address)
        assert sent.returncode == 0, sent.stderr
        assert server.read("play1.log") == b"kickoff\n" * 1000
        tail = curl(*account, "--ssl-reqd", "--cacert", server.ca_file, "--range", "7992-",
                    address + "play1.log")
        assert (tail.returncode, tail.stdout) == (0, b"kickoff\n"), tail.stderr
        listing = curl(*account, "--ssl-reqd", "--cacert", server.ca_file, "--list-only",
                       address)
        assert b"play1.log" in listing.stdout.split(), listing.stderr

        # curl's own code for a certificate that cannot be verified, and for a server that
        # takes no login in the clear.
        untrusted = curl(*account, "--ssl-reqd", address + "play1.log")
        assert untrusted.returncode == 60, untrusted.stderr
        in_the_clear = curl(*account, address + "play1.log")
        assert in_the_clear.returncode != 0 and in_the_clear.stdout == b""
