#!/usr/bin/python3
"""The end-to-end suite cut into jobs that can run side by side.

Each job is one pytest run in a network namespace of its own: a test file, or, for a file
whose tests take the FTP servers of the matrix in turn (a fixture parametrized over
``servers.KINDS`` or a part of it), the file's tests on one server (pytest's
``--server-kind``, which conftest.py adds). A test of such a file that takes no such
fixture runs in one more job of the file, ``--server-kind none``. The Linux suite registers one CTest test per job
(tests/e2e/CMakeLists.txt); scripts/test-windows runs the same jobs under Wine.

Printed one a line, tab-separated: the job's name, roughly how many seconds it takes
(LONG_JOBS; 0 for a short one), the file, and the server kind (nothing for the whole
file), e.g.

    test_servers[vsftpd]    60    test_servers.py    vsftpd

Run as a program: jobs.py [--longest-first] [FOLDER] (default: this file's folder).
"""
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "servers"))

from servers import KINDS as SERVER_KINDS  # noqa: E402

# A fixture parametrized over servers of the matrix (servers.KINDS or a part of it): a
# test that takes one runs once per server.
MATRIX_FIXTURE = re.compile(r"@pytest\.fixture\(params=servers\.\w+\)\s*\ndef (\w+)\(")
TEST_FUNCTION = re.compile(r"^def (test_\w+)\((.*?)\):", re.MULTILINE | re.DOTALL)
NO_SERVER = "none"

# Roughly how long the longest jobs take (seconds, on Linux; a server kind's jobs alike),
# so that a run on a fresh machine starts them first and the rest fill in beside them.
# Jobs not named here are short.
LONG_JOBS = {
    "test_faults_silent": 180,  # the program's own time-outs on a silent server
    "test_faults": 40,
    "test_host_spectator": 40,  # the program's own 10-second refreshes
    "test_watch_screens": 35,
    "test_catch_up": 30,
    "test_shell": 30,
    "test_game_list": 25,
    "test_ranged_refresh": 25,
    "test_start_up": 35,  # a login to a silent server, on the program's own time-outs
    "test_watch_over_web": 50,  # nginx and its cache, started for each test
}


def takes_one_of(parameters, fixtures):
    return any(name in fixtures for name in re.split(r"[\s,]+", parameters))


def jobs(folder):
    """[(name, file name, server kind or "")] for every test_*.py in `folder`, sorted."""
    found = []
    for path in sorted(Path(folder).glob("test_*.py")):
        text = path.read_text()
        fixtures = set(MATRIX_FIXTURE.findall(text))
        if not fixtures:
            found.append((path.stem, path.name, ""))
            continue
        found += [(f"{path.stem}[{kind}]", path.name, kind) for kind in SERVER_KINDS]
        tests = TEST_FUNCTION.finditer(text)
        if not all(takes_one_of(match.group(2), fixtures) for match in tests):
            found.append((f"{path.stem}[{NO_SERVER}]", path.name, NO_SERVER))
    return found


def expected_seconds(job):
    name, _, _ = job
    return LONG_JOBS.get(name.split("[")[0], 0)


def main(argv):
    args = [arg for arg in argv[1:] if arg != "--longest-first"]
    folder = args[0] if args else Path(__file__).resolve().parent
    found = jobs(folder)
    if "--longest-first" in argv[1:]:
        found.sort(key=expected_seconds, reverse=True)  # stable: the rest keep their order
    for job in found:
        name, file, kind = job
        print(f"{name}\t{expected_seconds(job)}\t{file}\t{kind}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
