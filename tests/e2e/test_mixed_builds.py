"""A host on one build and a spectator on the other, sharing one server: the Linux program
and the Windows program (under Wine) publish, count and read the same files.

Runs where both programs are at hand: the Windows run of the suite (GRIDCASTER_RUNNER set)
with the Linux program named by GRIDCASTER_LINUX_BIN.
"""
import os

import pytest

import harness
import program_steps as steps

LINUX_PROGRAM = os.environ.get("GRIDCASTER_LINUX_BIN", "")

pytestmark = pytest.mark.skipif(
    not harness.RUNNER or not os.path.exists(LINUX_PROGRAM),
    reason="needs the Windows program under Wine and the Linux program (GRIDCASTER_LINUX_BIN)")

BUILDS = {
    "linux": {"program": LINUX_PROGRAM, "runner": []},
    "windows": {},
}


def start_at_menu(start_program, folder, build):
    terminal = start_program(folder, **BUILDS[build])
    steps.wait_for_menu(terminal)
    return terminal


@pytest.mark.parametrize("host_build, spectator_build", [("linux", "windows"),
                                                         ("windows", "linux")])
def test_a_game_hosted_on_one_build_is_watched_on_the_other(
        tmp_path, ftp_server, start_program, host_build, spectator_build):
    kickoff = steps.paragraph(1)
    host_folder = steps.folder_for(tmp_path, "host", ftp_server, kickoff)
    host = start_at_menu(start_program, host_folder, host_build)
    steps.host_game(host, 1)
    steps.wait_for(lambda: ftp_server.get("play1.log") == kickoff, "the first upload")

    spectator_folder = steps.folder_for(tmp_path, "spectator", ftp_server)
    spectator = start_at_menu(start_program, spectator_folder, spectator_build)
    seen = steps.redraws(spectator)
    steps.watch_game(spectator, 1, "There is 1 game in progress.")
    _, seen = steps.wait_for_redraw(spectator, seen)
    spectator.wait_for(steps.play_text(1))

    grown = kickoff + steps.paragraph(2)
    (host_folder / "play.log").write_bytes(grown)
    steps.wait_for(lambda: ftp_server.get("play1.log") == grown, "the grown log", 3.0)
    _, seen = steps.wait_for_redraw(spectator, seen)
    spectator.wait_for(steps.play_text(2))
    assert (spectator_folder / "play1.log").read_bytes() == grown

    spectator.send(b"B")
    steps.wait_for_menu(spectator, timeout=5)
    host.send(b"Q")
    steps.wait_for_menu(host, timeout=10)
    assert ftp_server.names() == []
    assert (host_folder / "play.log").read_bytes() == grown
