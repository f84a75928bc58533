"""The web server and the cache of the tests (tests/servers/web.py: nginx, and nginx's proxy
cache in front), as real clients see them: Python's http.client and curl's command-line
tool.

Over HTTP and HTTPS, from the server itself and through the cache: a range from an offset
(206 with Content-Range), a range past the end (416 with "Content-Range: bytes */SIZE"),
ETag and Last-Modified, conditional requests answered 304, one connection kept for several
requests. From the server: If-Range with an old ETag gets the whole new file (200), and the
folder's index as nginx makes it (HTML links, nginx's JSON, or none). Through the cache:
answered from its copy within its lifetime, the server asked again after it, and a range
that misses makes the cache fetch the whole file. HTTPS: the test authority's certificate
verified by name; another authority or another name refused.
"""
import http.client
import json
import os
import ssl
import subprocess
import sys
import time
from urllib.parse import urlsplit

import pytest

import harness

sys.path.insert(0, str(harness.SOURCE_DIR / "tests" / "servers"))

import web  # noqa: E402

LOG = b"".join(b"play %04d: 1st and 10\n" % n for n in range(100))  # 2200 bytes


def connect(server, scheme, cached=True, ca_file=None, name=None):
    """A client connection to the server (or its cache) and the folder's path."""
    address = urlsplit(server.url(scheme, cached=cached, name=name))
    if scheme == "https":
        context = ssl.create_default_context(cafile=ca_file or server.ca_file)
        connection = http.client.HTTPSConnection(address.hostname, address.port,
                                                 timeout=10, context=context)
    else:
        connection = http.client.HTTPConnection(address.hostname, address.port, timeout=10)
    return connection, address.path


def get(connection, path, **headers):
    connection.request("GET", path, headers=headers)
    response = connection.getresponse()
    return response, response.read()


@pytest.fixture(params=["http", "https"])
def scheme(request, test_names):
    return request.param


@pytest.fixture(params=[False, True], ids=["server", "through the cache"])
def cached(request):
    return request.param


@pytest.fixture
def server(cached):
    with web.WebServer(cache_seconds=30 if cached else None) as running:
        running.put("play1.log", LOG)
        yield running


def test_ranges_and_conditional_requests(server, scheme, cached):
    connection, folder = connect(server, scheme)
    try:
        whole, body = get(connection, folder + "play1.log")
        assert (whole.status, body) == (200, LOG)
        etag, modified = whole.getheader("ETag"), whole.getheader("Last-Modified")
        assert etag and modified
        assert whole.getheader("Accept-Ranges") == "bytes"
        socket_in_use = connection.sock

        tail, body = get(connection, folder + "play1.log", Range="bytes=2178-")
        assert (tail.status, body) == (206, LOG[2178:])
        assert tail.getheader("Content-Range") == "bytes 2178-2199/2200"

        past, _ = get(connection, folder + "play1.log", Range="bytes=2200-")
        assert past.status == 416
        assert past.getheader("Content-Range") == "bytes */2200"

        for condition in ({"If-None-Match": etag}, {"If-Modified-Since": modified},
                          {"If-None-Match": etag, "Range": "bytes=2178-"}):
            unchanged, body = get(connection, folder + "play1.log", **condition)
            assert (unchanged.status, body) == (304, b""), condition
            assert unchanged.getheader("ETag") == etag

        assert connection.sock is socket_in_use  # kept alive across the requests
        if cached:
            assert [line.split()[0] for line in server.origin_requests()] == ["200"]
    finally:
        connection.close()


def test_if_range_with_an_old_etag_gets_the_whole_new_file(scheme):
    with web.WebServer() as server:
        server.put("play1.log", LOG)
        connection, folder = connect(server, scheme)
        try:
            first, _ = get(connection, folder + "play1.log")
            old_etag = first.getheader("ETag")
            grown = LOG + b"play 0100: touchdown\n"
            server.put("play1.log", grown)
            again, body = get(connection, folder + "play1.log", Range="bytes=2200-",
                              **{"If-Range": old_etag})
            assert (again.status, body) == (200, grown)
            assert again.getheader("ETag") != old_etag
            current, body = get(connection, folder + "play1.log", Range="bytes=2200-",
                                **{"If-Range": again.getheader("ETag")})
            assert (current.status, body) == (206, b"play 0100: touchdown\n")
        finally:
            connection.close()


@pytest.mark.parametrize("listing", ["html", "json", "none"])
def test_the_folders_index(listing, test_names):
    with web.WebServer(listing=listing) as server:
        server.put("games.txt", b"2\n")
        server.put("play2.log", LOG)
        connection, folder = connect(server, "http")
        try:
            index, body = get(connection, folder)
        finally:
            connection.close()
        if listing == "none":
            assert index.status == 403
        elif listing == "json":
            assert index.status == 200
            entries = {entry["name"]: entry for entry in json.loads(body)}
            assert sorted(entries) == ["games.txt", "play2.log"]
            assert entries["play2.log"]["type"] == "file"
            assert entries["play2.log"]["size"] == len(LOG)
            assert entries["play2.log"]["mtime"].endswith(" GMT")
        else:
            assert index.status == 200
            assert index.getheader("Content-Type").startswith("text/html")
            assert b'<a href="play2.log">play2.log</a>' in body
            assert b'<a href="games.txt">games.txt</a>' in body


def test_the_cache_answers_from_its_copy_for_its_lifetime(scheme):
    lifetime = 2
    with web.WebServer(cache_seconds=lifetime) as server:
        server.put("play1.log", LOG)
        connection, folder = connect(server, scheme)
        try:
            # A range that misses: the cache fetches the whole file and answers the range.
            first, body = get(connection, folder + "play1.log", Range="bytes=2178-")
            assert (first.status, body) == (206, LOG[2178:])
            assert first.getheader("X-Cache-Status") == "MISS"
            assert server.origin_requests() == [
                f'200 "GET {folder}play1.log HTTP/1.1" range="-" sent={len(LOG)} cache=-']
            fetched = time.monotonic()

            grown = LOG + b"play 0100: touchdown\n"
            server.put("play1.log", grown)
            copy, body = get(connection, folder + "play1.log")
            assert time.monotonic() - fetched < lifetime  # still within the lifetime
            assert (copy.status, body, copy.getheader("X-Cache-Status")) == (200, LOG, "HIT")
            past, _ = get(connection, folder + "play1.log", Range="bytes=2200-")
            assert past.status == 416  # the copy's end, until the copy expires
            assert len(server.origin_requests()) == 1

            deadline = fetched + lifetime + 5
            while True:
                fresh, body = get(connection, folder + "play1.log")
                if body == grown:
                    break
                assert time.monotonic() < deadline, "the cache never asked the server again"
                time.sleep(0.1)
            assert fresh.getheader("X-Cache-Status") in ("EXPIRED", "REVALIDATED")
            assert len(server.origin_requests()) == 2
        finally:
            connection.close()


# A certificate that the client cannot verify: (the server's certificate, the name the
# client uses, what it trusts, what the refusal says).
UNVERIFIABLE = {
    "another authority": ("foreign", None, "ca", "unable to get local issuer"),
    "another name": ("wrong_name", None, "ca", "Hostname mismatch"),
    "the system's authorities only": ("server", None, "system", "unable to get local"),
}


@pytest.mark.parametrize("case", UNVERIFIABLE.values(), ids=UNVERIFIABLE.keys())
def test_https_refuses_a_certificate_that_cannot_be_verified(case, test_names):
    certificate, name, trusted, reason = case
    with web.WebServer(certificate=certificate) as server:
        ca_file = server.ca_file if trusted == "ca" else None
        address = urlsplit(server.url("https", name=name))
        context = (ssl.create_default_context(cafile=ca_file) if ca_file
                   else ssl.create_default_context())
        connection = http.client.HTTPSConnection(address.hostname, address.port, timeout=10,
                                                 context=context)
        with pytest.raises(ssl.SSLCertVerificationError, match=reason):
            connection.request("GET", address.path)
        connection.close()
        assert server.origin_requests() == []


def curl(*args):
    return subprocess.run(["curl", "--silent", "--show-error", "--max-time", "20", *args],
                          capture_output=True)


def test_curl_through_the_cache_over_https(test_names):
    with web.WebServer(listing="json", cache_seconds=30) as server:
        server.put("play1.log", LOG)
        address = server.url("https") + "play1.log"
        tail = curl("--cacert", server.ca_file, "--range", "2178-", "--dump-header", "-",
                    address)
        assert tail.returncode == 0, tail.stderr
        headers, body = tail.stdout.split(b"\r\n\r\n", 1)
        assert headers.startswith(b"HTTP/1.1 206") and body == LOG[2178:]
        assert b"Content-Range: bytes 2178-2199/2200" in headers
        listing = curl("--cacert", server.ca_file, server.url("https"))
        assert [entry["name"] for entry in json.loads(listing.stdout)] == ["play1.log"]
        untrusted = curl(address)
        assert untrusted.returncode == 60, untrusted.stderr
