"""A game hosted and watched end to end, for the fault tests: a host publishing a growing
play.log, a spectator watching it, and watchers that record every copy of the log on the
server and in the spectator's folder, so a test can check that no copy was ever anything
but a whole snapshot of play.log.
"""
import time

import program_steps as steps


def report(fault, **figures):
    """Prints a fault's measured figures (seconds); pytest -s shows them."""
    text = ", ".join(f"{name} {value:.2f} s" if isinstance(value, float) else f"{name} {value}"
                     for name, value in figures.items())
    print(f"FIGURES {fault}: {text}", flush=True)


class HostedGame:
    """Game `number` hosted from one folder and watched from another, both at work."""

    def __init__(self, tmp_path, server, start_program, number=1, first_log=None,
                 games_line="There is 1 game in progress.", **options):
        self.server = server
        self.number = number
        self.name = f"play{number}.log"
        self.plays = 1
        self.host_folder = steps.folder_for(tmp_path, "host", server)
        self.log = steps.SnapshotChecker(self.host_folder / "play.log",
                                         first_log or steps.paragraph(1))
        self.host = steps.start_at_menu(start_program, self.host_folder, **options)
        steps.host_game(self.host, number)
        steps.wait_for(lambda: server.read(self.name) == self.log.current, "the first upload")

        self.spectator_folder = steps.folder_for(tmp_path, "spectator", server)
        self.spectator = steps.start_at_menu(start_program, self.spectator_folder, **options)
        seen = steps.redraws(self.spectator)
        steps.watch_game(self.spectator, number, games_line)
        steps.wait_for_redraw(self.spectator, seen)
        self.spectator.wait_for(steps.play_text(1))

        self.on_server = steps.ServerFileWatcher(server, self.name)
        self.local_copy = steps.LocalFileWatcher(self.spectator_folder / self.name)
        self.on_server.start()
        self.local_copy.start()

    def new_play(self, repeat=1):
        """Appends the next play to play.log; returns its text and when it was written."""
        self.plays += 1
        self.log.append(steps.paragraph(self.plays) * repeat)
        return steps.play_text(self.plays), time.monotonic()

    def published(self):
        return self.server.read(self.name) == self.log.current

    def wait_published(self, since, timeout=10.0):
        """Seconds from `since` until the server holds the log as it is now."""
        steps.wait_for(self.published, "the log on the server", timeout)
        return time.monotonic() - since

    def wait_shown(self, text, since, timeout=25.0):
        """Seconds from `since` until the spectator's screen shows `text`."""
        self.spectator.wait_for(text, timeout=timeout)
        return time.monotonic() - since

    def recover(self, fault):
        """After a fault has ended: a new play, the seconds until it is on the server and
        on the spectator's screen (reported as the fault's figures), then check_copies."""
        text, since = self.new_play()
        host_seconds = self.wait_published(since)
        spectator_seconds = self.wait_shown(text, since)
        report(fault, host=host_seconds, spectator=spectator_seconds)
        self.check_copies()

    def check_copies(self, up_to_date=True):
        """Every copy that reached the server or the spectator's folder was a whole
        snapshot of play.log, the local copy was never emptied, and play.log itself holds
        what the test wrote. Both watchers must have seen copies; `up_to_date`: the last
        copy in both places is play.log as it is now."""
        on_server = self.on_server.stop()
        local = self.local_copy.stop()
        assert on_server, "no copy of the log was seen on the server"
        assert local, "no copy of the log was seen in the spectator's folder"
        for data in on_server + local:
            assert self.log.check(data), self.log.describe(data)
        assert b"" not in local
        if up_to_date:
            assert on_server[-1] == self.log.current, self.log.describe(on_server[-1])
            assert local[-1] == self.log.current, self.log.describe(local[-1])
        assert (self.host_folder / "play.log").read_bytes() == self.log.current
        return on_server, local

    def leave(self):
        """B on the spectator, Q on the host; both back at the menu."""
        self.spectator.send(b"B")
        steps.wait_for_menu(self.spectator, timeout=5)
        self.host.send(b"Q")
        steps.wait_for_menu(self.host, timeout=10)
