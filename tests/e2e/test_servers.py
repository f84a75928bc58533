"""The program against the FTP servers people run: pyftpdlib, vsftpd, ProFTPD and
Pure-FTPd, each with its own configuration and account (tests/servers).

For each server: the server does what the program relies on (active mode, replacing and
renaming over existing files); a host registers, publishes byte for byte and republishes
a grown log, a spectator shows it at its next refresh and leaves with B, and Q on the host
cleans the server up; and a reader downloading in a tight loop while the host publishes
a growing log only ever gets whole snapshots of play.log.

The same game is hosted on servers set up to refuse every rename: the host then writes the
published log in place, and leaves no staging copy behind.
"""
import ftplib
import io
import sys
import time

import pytest

import harness

sys.path.insert(0, str(harness.SOURCE_DIR / "tests" / "servers"))

import program_steps as steps  # noqa: E402
import servers  # noqa: E402


@pytest.fixture(params=servers.KINDS)
def server(request):
    with servers.FtpServer(request.param, password=harness.FTP_PASSWORD) as running:
        yield running


def test_the_server_does_what_the_program_relies_on(server):
    ftp = ftplib.FTP()
    ftp.connect(server.host, server.port, timeout=5)
    ftp.login(server.user, server.password)
    ftp.set_pasv(False)  # the program's active mode: EPRT/PORT
    try:
        ftp.storbinary("STOR play1.log", io.BytesIO(b"first"))
        ftp.storbinary("STOR play1.log", io.BytesIO(b"second, longer"))
        ftp.storbinary("STOR play1.log.part", io.BytesIO(b"third"))
        ftp.rename("play1.log.part", "play1.log")
        out = io.BytesIO()
        ftp.retrbinary("RETR play1.log", out.write)
        assert out.getvalue() == b"third"
        ftp.delete("play1.log")
        assert server.names() == []
        with pytest.raises(ftplib.error_perm):
            ftp.retrbinary("RETR play1.log", out.write)
    finally:
        ftp.quit()


@pytest.fixture(params=servers.REFUSING_RENAMES)
def server_refusing_renames(request):
    with servers.FtpServer(request.param, password=harness.FTP_PASSWORD,
                           renames=False) as running:
        yield running


def test_a_game_is_hosted_watched_and_cleaned_up(tmp_path, server, start_program):
    host_watch_and_clean_up(tmp_path, server, start_program)


def test_a_server_that_refuses_renames_gets_the_log_written_in_place(
        tmp_path, server_refusing_renames, start_program):
    server = server_refusing_renames
    ftp = ftplib.FTP()
    ftp.connect(server.host, server.port, timeout=5)
    ftp.login(server.user, server.password)
    ftp.set_pasv(False)
    try:
        ftp.storbinary("STOR a.part", io.BytesIO(b"a"))
        with pytest.raises(ftplib.error_perm):
            ftp.rename("a.part", "b.log")
        ftp.delete("a.part")
    finally:
        ftp.quit()
    host_watch_and_clean_up(tmp_path, server, start_program)


def host_watch_and_clean_up(tmp_path, server, start_program):
    """A host publishes and republishes, a spectator follows and leaves, the host leaves
    and the server is clean; no staging copy is ever left beside the published log."""
    kickoff = steps.paragraph(1)
    host_folder = steps.folder_for(tmp_path, "host", server, kickoff)
    host = steps.start_at_menu(start_program, host_folder)
    steps.host_game(host, 1)
    steps.wait_for(lambda: server.get("play1.log") == kickoff, "the first upload")
    assert server.get("games.txt").split() == [b"1"]

    spectator_folder = steps.folder_for(tmp_path, "spectator", server)
    spectator = steps.start_at_menu(start_program, spectator_folder)
    seen = steps.redraws(spectator)
    steps.watch_game(spectator, 1, "There is 1 game in progress.")
    steps.wait_for_redraw(spectator, seen)
    # The joining message may come as a frame of its own before the first scoreboard.
    spectator.wait_for(steps.play_text(1))
    first_draw, seen = time.monotonic(), steps.redraws(spectator)

    grown = kickoff + steps.paragraph(2)
    (host_folder / "play.log").write_bytes(grown)
    steps.wait_for(lambda: server.get("play1.log") == grown, "the grown log", 2.0)
    # Written in place, the log is there before the staging copy is removed.
    steps.wait_for(lambda: steps.leftovers(server) == [], "no staging copy left", 2.0)

    second_draw, seen = steps.wait_for_redraw(spectator, seen)
    spectator.wait_for(steps.play_text(2))
    refresh = harness.REFRESH_SECONDS
    assert refresh - 1 <= second_draw - first_draw <= refresh + 4, second_draw - first_draw
    assert (spectator_folder / "play1.log").read_bytes() == grown

    spectator.send(b"B")
    steps.wait_for_menu(spectator, timeout=3)
    assert (spectator_folder / "play1.log").read_bytes() == grown

    host.send(b"Q")
    steps.wait_for_menu(host, timeout=5)
    assert steps.LEAVING.encode() in host.output
    assert server.names() == []
    assert (host_folder / "play.log").read_bytes() == grown
    assert not any((host_folder / name).exists() for name in steps.HOST_WORK_FILES)
    assert host.running() and spectator.running()


def test_readers_only_ever_get_whole_snapshots(tmp_path, server, start_program):
    # A log of a few megabytes, so that each upload takes a while and a reader downloads
    # during it; it grows in steps while two readers fetch it in a tight loop.
    host_folder = steps.folder_for(tmp_path, "host", server)
    log = steps.SnapshotChecker(host_folder / "play.log", steps.paragraph(1) * 20000)
    host = steps.start_at_menu(start_program, host_folder)
    steps.host_game(host, 1)
    steps.wait_for(lambda: server.get("play1.log") == log.current, "the first upload")

    readers = [steps.FtpReader(server, "play1.log", active=True),
               steps.FtpReader(server, "play1.log", active=False)]
    watcher = steps.ServerFileWatcher(server, "play1.log")
    for thread in readers + [watcher]:
        thread.start()
    for number in range(2, 42):
        log.append(steps.paragraph(number) * 200)
        time.sleep(0.1)
    steps.wait_for(lambda: server.get("play1.log") == log.current, "the last upload", 10)
    time.sleep(0.3)
    on_disk = watcher.stop()
    downloads = [reader.stop() for reader in readers]

    for copies in downloads + [on_disk]:
        for data in copies:
            assert log.check(data), log.describe(data)
    assert all(reader.downloads >= 5 for reader in readers), [r.downloads for r in readers]
    assert len(on_disk) >= 5  # the log was published again and again
    assert steps.leftovers(server) == []
    assert host.running()
