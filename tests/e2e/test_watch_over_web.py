"""Watching over the web through the real program, against nginx (tests/servers/web.py):
the count and the list of games from each kind of index page (HTML, JSON, none), the
scoreboard, a new play that moves only its new bytes, the log gone ("game ended"),
HTTPS with and without ca=, a cache in front, the server stopped and back, an address
alone that cannot host, and web= beside the FTP account (hosts publish by FTP,
spectators read over the web)."""
import re
import sys
import time
from pathlib import Path

import pytest

import harness
import program_steps as steps
import spectator_steps as watching

sys.path.insert(0, str(harness.SOURCE_DIR / "tests" / "servers"))

import web  # noqa: E402

GAME_LINE = "There is 1 game in progress."
AGE = re.compile(r"updated (\d+) s ago")
NOT_TRUSTED = "The web server's certificate could not be verified: add ca=FILE, or use http://"
NEEDS_ACCOUNT = "Hosting needs the FTP account (server, user name, password in ServerInfo.dat)."
RANGE = re.compile(r'^206 "GET /gridiron/play1\.log HTTP/1\.1" range="bytes=(\d+)-" sent=(\d+)')


def spectator_folder(tmp_path, text, name="spectator"):
    folder = tmp_path / name
    folder.mkdir()
    harness.write_server_info(folder, text=text + "\n")
    return folder


def requests_for(server, name):
    return [line for line in server.origin_requests() if f"/gridiron/{name} " in line]


def list_row(terminal, number):
    return next((row for row in terminal.rows() if row.startswith(f"#{number} ")), None)


@pytest.mark.parametrize("listing", ["html", "json", "none"])
def test_the_list_the_scoreboard_a_new_play_and_the_end_over_the_web(
        listing, tmp_path, test_names, start_program):
    with web.WebServer(listing=listing) as server:
        server.put("games.txt", "1\n")
        # Longer than the overlap that a refresh reads again before the copy's end.
        old = b"".join(steps.paragraph(n) for n in range(1, 5))
        watching.publish(server, "play1.log", old, age_seconds=65)
        folder = spectator_folder(tmp_path, server.url("http", cached=False))
        spectator = watching.start_at_menu(start_program, folder)
        spectator.send(b"2")
        spectator.wait_for(GAME_LINE)
        spectator.wait_for("Enter the game #")
        row = list_row(spectator, 1)
        assert row is not None and "Q1" in row and "14:32" in row, spectator.dump()
        assert "1 min" in row, spectator.dump()  # the age from Last-Modified

        spectator.send(b"1\r")
        spectator.wait_for(steps.play_text(4))
        spectator.wait_for(watching.LEAVE_HINT)
        watching.wait_for_status(spectator, "updated 1 min ago", timeout=5)
        assert (folder / "play1.log").read_bytes() == old

        # A new play: only its bytes (and a little before them) come, by a range.
        watching.publish(server, "play1.log", old + steps.paragraph(5))
        spectator.wait_for(steps.play_text(5), timeout=3 * harness.REFRESH_SECONDS + 2)
        ranged = [RANGE.match(line) for line in requests_for(server, "play1.log")]
        ranged = [m for m in ranged if m]
        assert ranged, server.origin_requests()
        offset, sent = map(int, ranged[-1].groups())
        assert 0 < offset < len(old) and sent == len(old) + len(steps.paragraph(5)) - offset
        watching.wait_for_status(spectator, AGE, timeout=2)

        # Nothing new: the server answers "not modified".
        before = len(requests_for(server, "play1.log"))
        steps.wait_for(lambda: any(line.startswith('304 "HEAD')
                                   for line in requests_for(server, "play1.log")[before:]),
                       "a refresh answered 304", timeout=4 * harness.REFRESH_SECONDS)
        assert not any(line.startswith("200 \"GET")
                       for line in requests_for(server, "play1.log")[before:]), \
            "no whole download of a log that only grew"

        server.remove("play1.log")
        watching.wait_for_status(spectator, "game ended", timeout=3 * harness.REFRESH_SECONDS)
        spectator.wait_for(steps.play_text(5))  # the last copy stays (once drawn whole)
        spectator.wait_quiet()
        watching.assert_fixed_rows(spectator)
        assert all(line.split('"')[1].split()[0] in ("GET", "HEAD")
                   for line in server.origin_requests())


@pytest.mark.smoke
def test_https_is_verified_and_ca_names_the_authority(tmp_path, test_names, start_program):
    with web.WebServer(listing="json") as server:
        server.put("games.txt", "1\n")
        watching.publish(server, "play1.log", steps.paragraph(1))
        # Wine's Schannel verifies a certificate only against a CA file that the program
        # names: there, a server's certificate without ca= is not checked at all.
        if not harness.RUNNER:
            without = spectator_folder(tmp_path, server.url("https", cached=False), "without")
            refused = start_program(without)
            refused.wait_for(NOT_TRUSTED)
            refused.wait_exit()
            assert "Server: " + server.url("https", cached=False) in refused.text()
            assert server.origin_requests() == [], "nothing is asked of an unverified server"

        folder = spectator_folder(
            tmp_path, f"{server.url('https', cached=False)} ca={server.ca_file}")
        spectator = watching.start_at_menu(start_program, folder)
        watching.watch(spectator, 1, GAME_LINE)
        spectator.wait_for(steps.play_text(1))


def test_through_a_cache_every_play_shows_within_a_refresh_and_its_lifetime(
        tmp_path, test_names, start_program):
    lifetime = 2
    with web.WebServer(listing="json", cache_seconds=lifetime) as server:
        server.put("games.txt", "1\n")
        log = steps.paragraph(1)
        watching.publish(server, "play1.log", log)
        folder = spectator_folder(tmp_path, f"{server.url('https')} ca={server.ca_file}")
        spectator = watching.start_at_menu(start_program, folder)
        watching.watch(spectator, 1, GAME_LINE)
        spectator.wait_for(steps.play_text(1))
        for number in range(2, 5):
            log += steps.paragraph(number)
            watching.publish(server, "play1.log", log)
            written = time.monotonic()
            # nginx counts a lifetime in whole seconds: 2 s holds for 2 to 3 s.
            spectator.wait_for(steps.play_text(number),
                               timeout=harness.REFRESH_SECONDS + lifetime + 1 + 1.5)
            assert time.monotonic() - written <= harness.REFRESH_SECONDS + lifetime + 2.5
        assert (folder / "play1.log").read_bytes() == log
        answers = server.cache_requests()
        assert any("cache=HIT" in line for line in answers), answers
        assert len(server.origin_requests()) < len(answers), \
            "the cache answered some requests itself"


def test_a_web_server_stopped_and_back(tmp_path, test_names, start_program):
    with web.WebServer(listing="html") as server:
        server.put("games.txt", "1\n")
        watching.publish(server, "play1.log", steps.paragraph(1))
        folder = spectator_folder(tmp_path, server.url("http", cached=False))
        spectator = watching.start_at_menu(start_program, folder)
        seen = watching.watch(spectator, 1, GAME_LINE)
        watching.wait_for_status(spectator, AGE, timeout=2)

        server.stop()
        watching.next_refresh(spectator, seen)
        watching.wait_for_status(spectator, "server unreachable (connection lost)", timeout=2)
        assert steps.play_text(1) in spectator.text(), "the last copy stays"

        server.start()
        watching.publish(server, "play1.log", steps.paragraph(1) + steps.paragraph(2))
        spectator.wait_for(steps.play_text(2), timeout=3 * harness.REFRESH_SECONDS)
        watching.wait_for_status(spectator, AGE, timeout=2)
        watching.assert_fixed_rows(spectator)


def test_an_address_alone_cannot_host(tmp_path, test_names, start_program):
    with web.WebServer(listing="json") as server:
        server.put("games.txt", "3\n")
        folder = spectator_folder(tmp_path, server.url("http", cached=False))
        (folder / "play.log").write_bytes(steps.paragraph(1))
        terminal = steps.start_at_menu(start_program, folder)
        terminal.send(b"1")
        terminal.wait_for(NEEDS_ACCOUNT)
        steps.wait_for_menu(terminal)
        assert server.read("games.txt") == b"3\n"
        assert sorted(p.name for p in Path(server.root).iterdir()) == ["games.txt"]


def test_web_beside_the_account_spectators_read_over_the_web(
        tmp_path, ftp_server, test_names, start_program):
    with web.WebServer(root=ftp_server.root, listing="json") as server:
        text = (f"{ftp_server.host}\n{ftp_server.user}\n{ftp_server.password}\n"
                f"web={server.url('http', cached=False)}")
        host_folder = spectator_folder(tmp_path, text, "host")
        (host_folder / "play.log").write_bytes(steps.paragraph(1))
        host = steps.start_at_menu(start_program, host_folder)
        steps.host_game(host, 1)
        steps.wait_for(lambda: ftp_server.get("play1.log") == steps.paragraph(1), "the upload")
        assert requests_for(server, "play1.log") == requests_for(server, "games.txt") == [], \
            "the host publishes by FTP alone"

        spectator = watching.start_at_menu(start_program, spectator_folder(tmp_path, text))
        watching.watch(spectator, 1, GAME_LINE)
        spectator.wait_for(steps.play_text(1))
        assert requests_for(server, "play1.log"), server.origin_requests()

        host.send(b"Q")
        steps.wait_for_menu(host, timeout=10)
        watching.wait_for_status(spectator, "game ended", timeout=3 * harness.REFRESH_SECONDS)
