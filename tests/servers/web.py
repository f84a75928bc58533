#!/usr/bin/python3
"""A real web server for the tests: nginx serving a folder over HTTP and HTTPS, with a cache
in front of it where asked.

The folder (a fresh one, or the root of an FtpServer, as a hosting account's web server
serves the folder that its FTP account writes) is served at /gridiron/ by the origin: the
files with the ETag and Last-Modified that nginx gives them, ranges (206, and 416 with
"Content-Range: bytes */SIZE" past the end), conditional requests (304), and the folder's
index page as nginx makes it: listing="html" (autoindex on, a page of links), "json"
(autoindex_format json: name, type, mtime, size) or "none" (no index: 403).

cache_seconds puts nginx's proxy cache in front (proxy_cache_valid 200 206 for that many
seconds, proxy_cache_revalidate on), as a CDN in front of a hosting account: it answers
from its copy for the lifetime (nginx counts whole seconds, so a lifetime of 2 s holds for
2 to 3 s), fetches the whole file when a range request misses, and revalidates with a
conditional request after. Its answers (but for its error pages) carry X-Cache-Status
(HIT, MISS, EXPIRED, REVALIDATED...). Both listen on HTTP and HTTPS; HTTPS presents the
authority's certificate (certificates.py: "server" for the test names, or "foreign",
"wrong_name"). The origin's requests are logged: origin_requests() tells how many reached
it; cache_requests() tells what the cache answered and how (cache=HIT...).

nginx runs as root (its workers read any test folder) in a private mount and process
namespace, like the FTP servers; stop() ends all of its processes.

    with WebServer(listing="json", cache_seconds=2) as web:
        web.put("games.txt", "1\\n")
        web.url("https")            # https://www.gridcaster.test:PORT/gridiron/ (the cache)
        web.url("http", cached=False)   # the origin itself
        web.ca_file                 # what a client trusts
        len(web.origin_requests())

The URLs name names.WEB_NAME (names.use_test_names() makes it resolve); the certificate
also names "localhost", for a client where no private /etc/hosts can be had.

Run as a program it starts one and keeps it until standard input closes:
    web.py [--root FOLDER] [--listing html|json|none] [--cache SECONDS] [--authority FOLDER]
           [--certificate server|foreign|wrong_name] [--http-port N] [--https-port N]
           [--name HOST] [--host ADDRESS]
It prints "READY <http URL> <https URL> <root> <CA file>" once it answers (the cache's URLs
where there is one).
"""
import argparse
import os
import shutil
import socket
import sys
import tempfile
import time

import certificates
import names
import servers

HERE = os.path.dirname(os.path.abspath(__file__))
NGINX = os.path.join(servers.UNPACKED, "nginx", "usr", "sbin", "nginx")
LISTINGS = {"html": ("on", "html"), "json": ("on", "json"), "none": ("off", "html")}
PATH = "/gridiron/"


class WebError(Exception):
    """The web server could not be set up or did not come up."""


def free_port(host="127.0.0.1"):
    with socket.socket() as s:
        s.bind((host, 0))
        return s.getsockname()[1]


class WebServer:
    """nginx serving `root` at /gridiron/ over HTTP and HTTPS, and a cache in front."""

    def __init__(self, root=None, *, host="127.0.0.1", name=names.WEB_NAME, listing="html",
                 cache_seconds=None, authority=None, certificate="server", http_port=None,
                 https_port=None):
        if listing not in LISTINGS:
            raise WebError(f"unknown listing {listing!r}; one of {', '.join(LISTINGS)}")
        if not os.access(NGINX, os.X_OK):
            raise WebError(f"{NGINX} is missing: run tests/servers/install-servers first")
        self.host = host
        self.name = name
        self.listing = listing
        self.cache_seconds = cache_seconds
        self.authority = authority or certificates.default_authority()
        self.certificate = self.authority.certificate(certificate)
        self.workdir = tempfile.mkdtemp(prefix="gridcaster-nginx-")
        os.chmod(self.workdir, 0o755)
        self.run_dir = os.path.join(self.workdir, "run")
        os.mkdir(self.run_dir, 0o755)
        self.root = os.path.abspath(root) if root else os.path.join(self.workdir, "root")
        os.makedirs(self.root, 0o755, exist_ok=True)
        self.log_path = os.path.join(self.run_dir, "nginx.log")
        # The ports that clients use (the cache's where there is one), then the origin's.
        self.ports = {"http": http_port or free_port(host),
                      "https": https_port or free_port(host)}
        self.origin_ports = (dict(self.ports) if cache_seconds is None else
                             {"http": free_port(host), "https": free_port(host)})
        self.conf = os.path.join(self.run_dir, "nginx.conf")
        with open(self.conf, "w") as f:
            f.write(self._configuration())
        self.process = None

    # Life cycle -------------------------------------------------------------------------

    def start(self, timeout=15):
        if self.process is not None:
            return
        command = f"exec {NGINX} -e {self.run_dir}/error.log -c {self.conf}"
        self.process = servers.start_isolated(
            f"set -e\n{command} &\nwait $!", self.log_path)
        self._wait_ready(timeout)

    def stop(self):
        if self.process is None:
            return
        servers.stop_isolated(self.process)
        self.process = None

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

    @property
    def running(self):
        return self.process is not None and self.process.poll() is None

    # Addresses ----------------------------------------------------------------------------

    def url(self, scheme="https", cached=True, name=None):
        """The folder's address: through the cache (when there is one) unless cached=False."""
        ports = self.ports if cached else self.origin_ports
        return f"{scheme}://{name or self.name}:{ports[scheme]}{PATH}"

    @property
    def ca_file(self):
        return self.authority.ca_file

    def origin_requests(self):
        """The requests that reached the origin, one line each: 'STATUS "REQUEST" ...'."""
        return self._log_lines("origin.log")

    def cache_requests(self):
        """The requests that the cache answered, with its status for each (cache=HIT...)."""
        return self._log_lines("cache.log")

    def log(self):
        text = ""
        for name in ("nginx.log", "error.log"):
            try:
                with open(os.path.join(self.run_dir, name), errors="replace") as f:
                    text += f.read()
            except OSError:
                pass
        return text

    def _log_lines(self, name):
        try:
            with open(os.path.join(self.run_dir, name)) as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    # The served folder ----------------------------------------------------------------------

    def path(self, name):
        return os.path.join(self.root, name)

    def put(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data.encode() if isinstance(data, str) else data)

    def read(self, name):
        try:
            with open(self.path(name), "rb") as f:
                return f.read()
        except FileNotFoundError:
            return None

    def remove(self, name):
        try:
            os.unlink(self.path(name))
        except FileNotFoundError:
            pass

    # Start-up details ----------------------------------------------------------------------

    def _configuration(self):
        autoindex, autoindex_format = LISTINGS[self.listing]
        fields = {
            "run_dir": self.run_dir, "root": self.root.rstrip("/"), "host": self.host,
            "cert_file": self.certificate.cert_file, "key_file": self.certificate.key_file,
            "origin_http_port": str(self.origin_ports["http"]),
            "origin_https_listen": f"listen {self.host}:{self.origin_ports['https']} ssl;",
            "autoindex": autoindex, "autoindex_format": autoindex_format,
            "cache_block": self._cache_block(),
        }
        with open(os.path.join(HERE, "nginx.conf")) as f:
            text = f.read()
        for key, value in fields.items():
            text = text.replace(f"@{key}@", value)
        return text

    def _cache_block(self):
        if self.cache_seconds is None:
            return "  # No cache in front."
        return f"""  # The cache in front: what a CDN does for the hosting account's folder.
  proxy_cache_path {self.run_dir}/cache levels=1 keys_zone=gridcaster:1m inactive=10m
                   use_temp_path=off;
  server {{
    listen {self.host}:{self.ports['http']};
    listen {self.host}:{self.ports['https']} ssl;
    server_name _;
    access_log {self.run_dir}/cache.log requests;
    location / {{
      proxy_pass http://{self.host}:{self.origin_ports['http']};
      proxy_http_version 1.1;
      proxy_set_header Connection "";
      proxy_cache gridcaster;
      proxy_cache_valid 200 206 {int(self.cache_seconds)}s;
      proxy_cache_revalidate on;
      add_header X-Cache-Status $upstream_cache_status;
    }}
  }}"""

    def _wait_ready(self, timeout):
        deadline = time.monotonic() + timeout
        ports = {self.ports["http"], self.ports["https"], self.origin_ports["http"],
                 self.origin_ports["https"]}
        waiting = set(ports)
        while waiting and time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise WebError(f"nginx ended at start-up:\n{self.log()}")
            for port in list(waiting):
                with socket.socket() as s:
                    s.settimeout(1)
                    if s.connect_ex((self.host, port)) == 0:
                        waiting.discard(port)
            time.sleep(0.02)
        if waiting:
            self.stop()
            raise WebError(f"nginx did not come up on {sorted(waiting)}:\n{self.log()}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--listing", choices=sorted(LISTINGS), default="html")
    parser.add_argument("--cache", type=float, help="a cache in front, with this lifetime")
    parser.add_argument("--authority", help="the folder of the test authority (made if "
                                            "missing; default: a fresh one)")
    parser.add_argument("--certificate", choices=certificates.CERTIFICATES, default="server")
    parser.add_argument("--http-port", type=int)
    parser.add_argument("--https-port", type=int)
    parser.add_argument("--name", default=names.WEB_NAME,
                        help="the host name in the printed URLs (e.g. localhost)")
    args = parser.parse_args()
    authority = certificates.Authority(args.authority) if args.authority else None
    with WebServer(args.root, host=args.host, listing=args.listing, cache_seconds=args.cache,
                   authority=authority, certificate=args.certificate, name=args.name,
                   http_port=args.http_port, https_port=args.https_port) as web:
        print(f"READY {web.url('http')} {web.url('https')} {web.root} {web.ca_file}",
              flush=True)
        sys.stdin.read()


if __name__ == "__main__":
    main()
