"""The status on the scoreboard's row 1 through the real program: how long ago the log
changed on the server, ticking between refreshes; "no change for N min" for a stale log;
"game ended" once the host left; "server unreachable" while the server is down, and the
age again once it is back; "waiting for the host" for a game with no log yet. Every other
cell stays as the scoreboard draws it, and the last copy stays on the screen."""
import re
import time

import pytest

import harness
import program_steps as steps
import spectator_steps as watching

GAME_LINE = "There is 1 game in progress."
AGE = re.compile(r"updated (\d+) s ago")


def test_the_age_of_the_last_change_ticks_between_refreshes(workdir, ftp_server, start_program):
    ftp_server.put("games.txt", "1\n")
    watching.publish(ftp_server, "play1.log", steps.paragraph(1), age_seconds=3 * 60 + 10)
    # The program's own 10 s between refreshes: the age ticks for seconds without a redraw.
    spectator = watching.start_at_menu(start_program, workdir, clocks=harness.OWN_CLOCKS)
    seen = watching.watch(spectator, 1, GAME_LINE)
    assert watching.status(spectator) == "updated 3 min ago", spectator.dump()
    assert spectator.row(1)[:79].rstrip().endswith("updated 3 min ago")
    assert len(spectator.row(1)[:79].rstrip()) == 79  # it ends at column 78
    assert spectator.attributes(78, 1) == spectator.attributes(60, 1)  # in the field's colours

    # A new play: the next refresh says so, and the age goes on by itself.
    watching.publish(ftp_server, "play1.log", steps.paragraph(1) + steps.paragraph(2))
    seen = watching.next_refresh(spectator, seen)
    spectator.wait_for(steps.play_text(2))
    first = int(AGE.fullmatch(watching.status(spectator)).group(1))
    screen = spectator.rows()
    watching.wait_for_status(spectator, f"updated {first + 2} s ago", timeout=4)
    assert steps.redraws(spectator) == seen, "the age is drawn without redrawing the screen"
    assert [row for i, row in enumerate(spectator.rows()) if i != 1] == \
        [row for i, row in enumerate(screen) if i != 1]
    watching.assert_fixed_rows(spectator)


def test_a_stale_log_says_since_when_nothing_changed(workdir, ftp_server, start_program):
    ftp_server.put("games.txt", "1\n")
    watching.publish(ftp_server, "play1.log", steps.paragraph(5), age_seconds=25 * 60 + 30)
    spectator = watching.start_at_menu(start_program, workdir)
    watching.watch(spectator, 1, GAME_LINE)
    assert watching.status(spectator) == "no change for 25 min", spectator.dump()
    spectator.wait_for(steps.play_text(5))


@pytest.mark.smoke
def test_the_game_ends_when_the_host_leaves(tmp_path, ftp_server, start_program):
    host_folder = steps.folder_for(tmp_path, "host", ftp_server, steps.paragraph(1))
    host = steps.start_at_menu(start_program, host_folder)
    steps.host_game(host, 1)
    steps.wait_for(lambda: ftp_server.get("play1.log") == steps.paragraph(1), "the upload")

    spectator_folder = steps.folder_for(tmp_path, "spectator", ftp_server)
    spectator = watching.start_at_menu(start_program, spectator_folder)
    seen = watching.watch(spectator, 1, GAME_LINE)
    watching.wait_for_status(spectator, AGE, timeout=2)

    host.send(b"Q")
    steps.wait_for_menu(host, timeout=10)
    assert not ftp_server.exists("play1.log")
    watching.next_refresh(spectator, seen)
    watching.wait_for_status(spectator, "game ended", timeout=2)
    # The last copy stays, on the screen and in the folder.
    assert steps.play_text(1) in spectator.text()
    assert (spectator_folder / "play1.log").read_bytes() == steps.paragraph(1)
    watching.assert_fixed_rows(spectator)


def test_an_unreachable_server_is_told_and_its_return_too(workdir, ftp_server, start_program):
    ftp_server.put("games.txt", "1\n")
    watching.publish(ftp_server, "play1.log", steps.paragraph(1))
    spectator = watching.start_at_menu(start_program, workdir)
    seen = watching.watch(spectator, 1, GAME_LINE)
    watching.wait_for_status(spectator, AGE, timeout=2)

    ftp_server.stop()
    seen = watching.next_refresh(spectator, seen)
    watching.wait_for_status(
        spectator, re.compile(r"server unreachable \((connection lost|timed out)\)"), timeout=2)
    assert steps.play_text(1) in spectator.text()
    assert (workdir / "play1.log").read_bytes() == steps.paragraph(1)

    ftp_server.start()
    watching.publish(ftp_server, "play1.log", steps.paragraph(1) + steps.paragraph(2))
    watching.next_refresh(spectator, seen)
    spectator.wait_for(steps.play_text(2), timeout=2)
    watching.wait_for_status(spectator, AGE, timeout=2)
    watching.assert_fixed_rows(spectator)


def test_a_game_without_a_log_waits_for_the_host(workdir, ftp_server, start_program):
    ftp_server.put("games.txt", "1\n")
    spectator = watching.start_at_menu(start_program, workdir)
    seen = watching.watch(spectator, 1, GAME_LINE)
    assert watching.status(spectator) == "waiting for the host", spectator.dump()
    spectator.wait_for(watching.WAITING_TEXT)
    assert not (workdir / "play1.log").exists()

    # The host's first upload: the game is on.
    watching.publish(ftp_server, "play1.log", steps.paragraph(1))
    watching.next_refresh(spectator, seen)
    spectator.wait_for(steps.play_text(1), timeout=2)
    watching.wait_for_status(spectator, AGE, timeout=2)
    time.sleep(0.1)
    watching.assert_fixed_rows(spectator)
