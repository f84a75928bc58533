"""What the program writes to its terminal, through the real program: a refresh writes
only the cells that changed, and the screen is the one a spectator started afresh sees; a
resize draws everything again. Ctrl-Z suspends at the menu, and the continue draws the
menu again (the Windows console, which cannot suspend a program, swallows it at the menu
and the prompt); the program draws on the alternate screen and leaves it on every way
out, with the status that says how (on the Windows console the shell's screen buffer
comes back); NO_COLOR gives no colours but a marker and a highlight that stand out, and
a dumb terminal plain text."""
import os
import signal

import pytest

import harness
import program_steps as steps
import spectator_steps as watching

GAME_LINE = "There is 1 game in progress."
PLAYS = 40
# A refresh that brings one play writes at most this much (a whole screen is 2 KB and more).
MOST_BYTES_OF_ONE_PLAY = 600


def play(number, team="Hawks"):
    minutes, seconds = divmod(900 - 11 * number, 60)
    return (f"{team} ball. Second and {number % 9 + 1} at their 30 yard line.\r\n"
            f"{minutes}:{seconds:02} left in the second quarter.\r\n"
            f"The score is {team} {number}, Pioneers {number // 2}.\r\n"
            f"\r\n"
            f"Play {number}: number {number % 80 + 10} runs for {number % 7 + 2} yards.\r\n"
            f"\r\n").encode()


def play_text(number):
    return f"Play {number}: number {number % 80 + 10} runs for {number % 7 + 2} yards."


def log_of(plays, team="Hawks"):
    return b"".join(play(number, team) for number in range(1, plays + 1))


def fresh_screen(tmp_path, server, start_program, name):
    """The rows of a spectator started afresh on the game: everything drawn anew."""
    folder = steps.folder_for(tmp_path, name, server)
    reference = watching.start_at_menu(start_program, folder)
    watching.watch(reference, 1, GAME_LINE)
    reference.wait_quiet(quiet=0.3)
    rows = reference.rows()
    reference.close()
    return rows


def without_status(rows):
    return [row for index, row in enumerate(rows) if index != 1]


@pytest.mark.smoke
def test_a_refresh_writes_only_the_cells_that_changed(tmp_path, ftp_server, start_program):
    ftp_server.put("games.txt", "1\n")
    watching.publish(ftp_server, "play1.log", log_of(PLAYS))
    folder = steps.folder_for(tmp_path, "spectator", ftp_server)
    spectator = watching.start_at_menu(start_program, folder)
    watching.watch(spectator, 1, GAME_LINE)
    spectator.wait_for(play_text(PLAYS))

    for number in (PLAYS + 1, PLAYS + 2):
        spectator.wait_quiet(quiet=0.3)
        mark = len(spectator.output)
        watching.publish(ftp_server, "play1.log", log_of(number))
        spectator.wait_for(play_text(number), timeout=15)
        spectator.wait_quiet(quiet=0.3)
        written = spectator.output[mark:]
        assert steps.CLEAR_SCREEN not in written
        # The refresh, and the status's ticks of its age on row 1 in the meantime.
        assert len(written) < MOST_BYTES_OF_ONE_PLAY, len(written)
        reference = fresh_screen(tmp_path, ftp_server, start_program, f"fresh{number}")
        assert without_status(spectator.rows()) == without_status(reference), spectator.dump()
    assert spectator.scrolls() == 0

    # A resize draws everything again, for the new size.
    mark = len(spectator.output)
    spectator.resize(100, 40)
    spectator.wait_until(lambda: steps.CLEAR_SCREEN in spectator.output[mark:], 5,
                         "a whole redraw")
    spectator.wait_quiet(quiet=0.3)
    assert play_text(PLAYS + 2) in spectator.text()
    watching.assert_fixed_rows(spectator)


def test_ctrl_z_at_the_menu_suspends_and_the_continue_redraws(workdir, ftp_server,
                                                              start_program):
    program = watching.start_at_menu(start_program, workdir)
    screen = program.rows()
    mark = len(program.output)
    # Here the program has no parent shell (its process group is orphaned), so the stop
    # does not hold: the terminal is handed back, and taken again at once as after "fg".
    program.send(b"\x1a")
    program.wait_until(lambda: steps.CLEAR_SCREEN in program.output[mark:], 5, "a redraw")
    program.wait_quiet()
    written = program.output[mark:]
    assert b"Please select a valid menu option." not in written
    leave = written.index(harness.LEAVE_ALTERNATE_SCREEN)
    assert leave < written.index(harness.ENTER_ALTERNATE_SCREEN) < written.index(
        steps.CLEAR_SCREEN)
    assert program.rows() == screen, program.dump()
    program.send(b"4")
    assert program.wait_exit() == 0


@pytest.mark.parametrize("way_out, status", [
    ("option 4", 0), ("Ctrl-C", 130), ("termination signal", 0), ("hang-up", 0)])
def test_every_way_out_leaves_the_alternate_screen(way_out, status, ftp_server, program):
    output = program.output
    assert output.count(harness.ENTER_ALTERNATE_SCREEN) == 1
    assert output.index(harness.ENTER_ALTERNATE_SCREEN) < output.index(steps.CLEAR_SCREEN)
    if way_out == "option 4":
        program.send(b"4")
    elif way_out == "Ctrl-C":  # at the prompt, where Ctrl-C is no key
        ftp_server.put("games.txt", "1\n")
        since = len(program.output)
        program.send(b"2")
        steps.wait_for_output(program, steps.PROMPT.rstrip(), since)
        program.send(b"\x03")
    elif way_out == "termination signal":
        os.kill(program.pid, signal.SIGTERM)
    else:
        program.hang_up()
    assert program.wait_exit() == status
    output = program.output
    if way_out != "hang-up":  # the terminal is gone
        assert output.rindex(harness.LEAVE_ALTERNATE_SCREEN) > \
            output.rindex(harness.ENTER_ALTERNATE_SCREEN)


# The Windows console's shell, writing a line into the console before it starts the program.
SHELL_LINE = "Shell line"
CONSOLE_SHELL = ["cmd", "/c", "echo", *SHELL_LINE.split(), "&"]


# The other ways out (Ctrl-C, the end of input) show the console's screen again too: the
# shell tests see it blank there, as it was. Here the console's shell does not stand
# between the keyboard and the program: it would take Ctrl-C for itself as well.
@pytest.mark.skipif(not harness.RUNNER, reason="the Windows console's own screen buffers; a "
                    "terminal's alternate screen is tested above")
def test_the_consoles_screen_comes_back_as_the_shell_left_it(workdir, ftp_server,
                                                             start_program):
    # The program as the console's shell names it: the Unix root is drive Z.
    program_path = "Z:" + harness.PROGRAM.replace("/", "\\")
    program = start_program(workdir, runner=harness.RUNNER + CONSOLE_SHELL,
                            program=program_path)
    watching.wait_for_menu(program)
    assert SHELL_LINE not in program.text()
    program.send(b"4")
    assert program.wait_exit() == 0
    # The console's screen as the shell left it: its line, and the cursor on the next.
    program.wait_for(SHELL_LINE)
    program.wait_quiet()
    assert [row.rstrip() for row in program.rows()] == [SHELL_LINE] + [""] * 24, program.dump()
    assert program.cursor() == (0, 1)


def test_a_failed_start_stays_on_the_shells_screen(empty_workdir, start_program):
    terminal = start_program(empty_workdir)
    assert terminal.wait_exit() == 1
    assert harness.ENTER_ALTERNATE_SCREEN not in terminal.output
    assert "ServerInfo.dat was not found in this folder." in terminal.text()


def test_no_color_draws_no_colours_and_the_marker_stands_out(workdir, ftp_server,
                                                               start_program):
    ftp_server.put("games.txt", "1\n")
    watching.publish(ftp_server, "play1.log", log_of(3))
    env = dict(os.environ, NO_COLOR="")
    program = watching.start_at_menu(start_program, workdir, env=env)
    if not harness.RUNNER:
        assert b"\x1b[0;1;7m" in program.output
    for column in range(79):
        character, fg, bg, bold = program.cell(column, 4)
        if character == ">":
            assert (fg, bg, bold) == harness.MARKER_WITHOUT_COLOURS
        else:
            assert (fg, bg, bold) == harness.NORMAL, (column, program.cell(column, 4))
    # Find a game: the highlighted game stands out the same way, every other row is plain.
    since = len(program.output)
    program.send(b"2")
    steps.wait_for_output(program, steps.PROMPT.rstrip(), since)
    program.wait_for("#1")
    program.wait_quiet()
    game_row = next(row for row, text in enumerate(program.rows()) if text.startswith("#1"))
    for row in range(len(program.rows())):
        expected = harness.MARKER_WITHOUT_COLOURS if row == game_row else harness.NORMAL
        assert program.attributes(10, row) == expected, (row, program.dump())
    program.send(b"b\r")
    watching.wait_for_menu(program)
    program.send(b"4")
    assert program.wait_exit() == 0


@pytest.mark.parametrize("term", ["dumb", ""])
def test_a_dumb_terminal_gets_plain_text(term, workdir, ftp_server, start_program):
    env = dict(os.environ, TERM=term)
    program = start_program(workdir, env=env)
    program.wait_until(lambda: b"4 - Exit" in program.output, 10, "the menu")
    program.wait_quiet()
    assert b"\x1b" not in program.output
    program.send(b"4")
    assert program.wait_exit() == 0


def test_the_prompt_is_drawn_again_after_a_resize_and_ctrl_z(workdir, ftp_server,
                                                              start_program):
    ftp_server.put("games.txt", "1\n")
    program = watching.start_at_menu(start_program, workdir)
    since = len(program.output)
    program.send(b"2")
    steps.wait_for_output(program, steps.PROMPT.rstrip(), since)
    program.send(b"12")
    program.wait_quiet()
    for act in ("resize", "Ctrl-Z"):
        mark = len(program.output)
        if act == "resize":
            program.resize(100, 30)
        else:
            program.send(b"\x1a")  # no parent shell here: handed back, taken again at once
        program.wait_until(lambda: steps.CLEAR_SCREEN in program.output[mark:], 5,
                           f"a redraw after {act}")
        program.wait_quiet()
        watching.assert_choice_screen(program, "12")
    # Typing goes on where it was; Esc on an empty line goes back to the menu.
    program.send(b"\x7f\x7f")
    program.wait_quiet()
    program.send(b"\x1b")
    watching.wait_for_menu(program)
    assert steps.PROMPT.rstrip() not in program.text()


@pytest.mark.skipif(not harness.RUNNER, reason="the Windows console has no job control; on "
                    "a terminal Ctrl-Z suspends, tested above")
def test_ctrl_z_on_the_windows_console_is_swallowed_at_the_menu_and_the_prompt(
        workdir, ftp_server, start_program):
    ftp_server.put("games.txt", "1\n")
    program = watching.start_at_menu(start_program, workdir)
    program.pass_signal_keys()  # Ctrl-Z reaches the program as the console's key
    menu = program.rows()
    program.send(b"\x1a")
    program.wait_quiet(quiet=0.5)
    assert program.rows() == menu, program.dump()
    since = len(program.output)
    program.send(b"2")
    steps.wait_for_output(program, steps.PROMPT.rstrip(), since)
    # Within a line and on an empty one: the line goes on as it was.
    for typed in (b"1", b"\x1a", b"2", b"\x08\x08", b"\x1a", b"3"):
        program.send(typed)
        program.wait_quiet()
    watching.assert_choice_screen(program, "3")
    assert program.running()
    program.send(b"\x08b\r")
    watching.wait_for_menu(program)
    program.send(b"4")
    assert program.wait_exit() == 0


@pytest.mark.parametrize("where", ["menu", "prompt", "scoreboard"])
def test_ctrl_l_draws_the_whole_screen_again(where, workdir, ftp_server, start_program):
    ftp_server.put("games.txt", "1\n")
    watching.publish(ftp_server, "play1.log", log_of(3))
    program = watching.start_at_menu(start_program, workdir)
    if where == "prompt":
        since = len(program.output)
        program.send(b"2")
        steps.wait_for_output(program, steps.PROMPT.rstrip(), since)
        program.send(b"1")
    elif where == "scoreboard":
        watching.watch(program, 1, GAME_LINE)
        program.wait_for(play_text(3))
    program.wait_quiet()
    screen = without_status(program.rows())
    mark = len(program.output)
    program.send(b"\x0c")
    program.wait_until(lambda: steps.CLEAR_SCREEN in program.output[mark:], 5, "a redraw")
    program.wait_quiet()
    assert without_status(program.rows()) == screen, program.dump()
    assert b"Please select a valid menu option." not in program.output[mark:]
