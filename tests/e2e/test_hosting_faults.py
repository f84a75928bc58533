"""Hosting through faults, end to end with the real program and a real FTP server: the host
tries a failed upload again until the server is back, publishes nothing while there is no
play.log, says so on its status row, registers nothing while the server cannot be reached,
tells when a game could not be taken off the server, and takes its game off the server when
its terminal is closed."""
import time

import program_steps as steps

STATUS_ROW = 1
WAITING_FOR_LOG = "waiting for play.log in this folder"
UPLOAD_FAILED = "upload failed (connection lost), trying again"
UNREACHABLE_AT_START = "Unable to reach the server. Try again later."


def status(terminal):
    return terminal.row(STATUS_ROW).strip()


def wait_for_status(terminal, predicate, what, timeout=10.0):
    terminal.wait_until(lambda: predicate(status(terminal)), timeout, what)


def published(text):
    return text.startswith("published ") and text.endswith(" ago")


def test_the_host_tries_again_until_the_server_is_back(tmp_path, ftp_server, start_program):
    folder = steps.folder_for(tmp_path, "host", ftp_server, steps.paragraph(1))
    host = steps.start_at_menu(start_program, folder)
    steps.host_game(host, 1)
    steps.wait_for(lambda: ftp_server.get("play1.log") == steps.paragraph(1), "the first upload")
    wait_for_status(host, published, "published")

    # A play written while the server is away: the upload fails and says so.
    ftp_server.stop()
    grown = steps.paragraph(1) + steps.paragraph(2)
    (folder / "play.log").write_bytes(grown)
    wait_for_status(host, lambda text: text == UPLOAD_FAILED, UPLOAD_FAILED)
    assert host.row(STATUS_ROW).rstrip().endswith(UPLOAD_FAILED)
    assert len(host.row(STATUS_ROW).rstrip()) == 79  # it ends at column 78

    # Back, with no further change of the log: the next try publishes it.
    ftp_server.start()
    back = time.monotonic()
    seconds = steps.wait_for(lambda: ftp_server.get("play1.log") == grown, "the retried upload",
                             timeout=5)
    assert seconds <= 3.0, seconds  # tries come every 2 seconds
    wait_for_status(host, published, "published again")
    assert time.monotonic() - back < 5
    # The age ticks on the status row.
    first = status(host)
    wait_for_status(host, lambda text: published(text) and text != first, "a newer age", 3)
    assert steps.leftovers(ftp_server) == []

    host.send(b"q")
    steps.wait_for_menu(host, timeout=5)
    assert ftp_server.names() == []


def test_nothing_is_published_while_there_is_no_play_log(tmp_path, ftp_server, start_program):
    folder = steps.folder_for(tmp_path, "host", ftp_server)
    # A snapshot left behind by an earlier hosting that was interrupted.
    old_snapshot = b"An old game's last play.\r\n"
    (folder / "play_copy.log").write_bytes(old_snapshot)
    on_server = steps.FileWatcher(lambda: ftp_server.get("play1.log"))
    on_server.start()
    host = steps.start_at_menu(start_program, folder)
    steps.host_game(host, 1)
    wait_for_status(host, lambda text: text == WAITING_FOR_LOG, WAITING_FOR_LOG)
    # The status row is drawn once the pass has decided, after any upload it made: the host
    # looked and made no copy (a copy writes its report into dump.txt and replaces
    # play_copy.log), so it uploaded nothing either.
    assert not (folder / "dump.txt").exists()
    assert (folder / "play_copy.log").read_bytes() == old_snapshot
    assert not ftp_server.exists("play1.log")
    assert status(host) == WAITING_FOR_LOG

    # The log comes: the host, still looking, publishes it at once.
    (folder / "play.log").write_bytes(steps.paragraph(1))
    steps.wait_for(lambda: ftp_server.get("play1.log") == steps.paragraph(1), "the new log", 1.0)
    wait_for_status(host, published, "published")

    # It goes, and another log of the same size comes in its place: a new log, published
    # at once too.
    (folder / "play.log").unlink()
    wait_for_status(host, lambda text: text == WAITING_FOR_LOG, WAITING_FOR_LOG)
    assert len(steps.paragraph(2)) == len(steps.paragraph(1))
    (folder / "play.log").write_bytes(steps.paragraph(2))
    steps.wait_for(lambda: ftp_server.get("play1.log") == steps.paragraph(2), "the other log",
                   1.0)
    wait_for_status(host, published, "published")

    # The server never held anything but the two logs: never the old snapshot.
    assert on_server.stop() == [steps.paragraph(1), steps.paragraph(2)]
    host.send(b"b")
    steps.wait_for_menu(host, timeout=5)
    assert ftp_server.names() == []


def test_no_game_is_started_while_the_server_cannot_be_reached(workdir, ftp_server,
                                                               start_program):
    ftp_server.put("games.txt", "3\n")
    host = steps.start_at_menu(start_program, workdir)
    ftp_server.stop()

    since = len(host.output)
    host.send(b"1")
    steps.wait_for_output(host, UNREACHABLE_AT_START, since)
    pressed = time.monotonic()
    steps.wait_for_menu(host, timeout=5)
    assert 1.8 <= time.monotonic() - pressed <= 4.0  # the message stays 2 seconds
    assert steps.HOST_HINT.encode() not in host.output[since:]
    assert "This is game #" not in host.text()

    since = len(host.output)
    host.send(b"2")
    steps.wait_for_output(host, "Unable to reach the server.", since)
    steps.wait_for_menu(host, timeout=5)
    assert b"There are no games in progress." not in host.output[since:]
    assert b"Enter the game #" not in host.output[since:]

    ftp_server.start()
    assert ftp_server.names() == ["games.txt"]
    assert ftp_server.get("games.txt") == b"3\n"
    assert host.running()


def test_leaving_while_the_server_is_down_says_the_game_stays(tmp_path, ftp_server,
                                                             start_program):
    folder = steps.folder_for(tmp_path, "host", ftp_server, steps.paragraph(1))
    host = steps.start_at_menu(start_program, folder)
    steps.host_game(host, 1)
    steps.wait_for(lambda: ftp_server.get("play1.log") == steps.paragraph(1), "the first upload")

    ftp_server.stop()
    since = len(host.output)
    host.send(b"B")
    steps.wait_for_output(host, steps.LEAVING, since)
    message = "Game #1 could not be removed from the server (connection lost)."
    steps.wait_for_output(host, message, since, timeout=15)
    shown = time.monotonic()
    assert message in host.text()
    steps.wait_for_menu(host, timeout=10)
    assert time.monotonic() - shown >= 2.0  # it stays long enough to be read
    assert not any((folder / name).exists() for name in steps.HOST_WORK_FILES)

    ftp_server.start()
    assert ftp_server.names() == ["games.txt", "play1.log"]
    assert host.running()


def test_closing_the_terminal_while_hosting_takes_the_game_off_the_server(
        tmp_path, ftp_server, start_program):
    ftp_server.put("games.txt", "1\n")
    ftp_server.put("play1.log", steps.paragraph(1))  # another game, still going on
    folder = steps.folder_for(tmp_path, "host", ftp_server, steps.paragraph(5))
    host = steps.start_at_menu(start_program, folder)
    steps.host_game(host, 2)
    steps.wait_for(lambda: ftp_server.get("play2.log") == steps.paragraph(5), "the first upload")

    host.hang_up()
    assert host.wait_exit(timeout=6) == 0
    assert ftp_server.names() == ["games.txt", "play1.log"]
    assert ftp_server.get("games.txt") == b"1\n"
    assert not any((folder / name).exists() for name in steps.HOST_WORK_FILES)
