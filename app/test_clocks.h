// The test-only setting of the program's clocks (net/program_clocks.h): the environment
// variable GRIDCASTER_TEST_CLOCKS, read once at start-up.
//
// Its value is comma-separated name=value words, each optional:
//   refresh=MS   a spectator's refresh interval, in milliseconds (default 10000)
//   retry=MS     a host's wait after a failed upload, in milliseconds (default 2000)
//   connect=S    the transport's wait to reach a server and log in, in seconds (default 15)
//   reply=S      the transport's wait for a reply or a stalled transfer, in seconds (15)
// e.g. GRIDCASTER_TEST_CLOCKS=refresh=1500,retry=300. An unknown name, or a value that is
// not a whole number from 1 to 1000000, is refused: start-up names it on standard error
// and ends with the command line's status (2), so that a test never runs on clocks it did
// not ask for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/program_clocks.h"

inline constexpr const char* kTestClocksVariable = "GRIDCASTER_TEST_CLOCKS";

// The clocks that `setting` asks for, on top of the defaults; nothing, and the reason in
// `error`, when it holds a word that is not understood.
std::optional<ProgramClocks> ReadTestClocks(std::string_view setting, std::string& error);

// The clocks of this run: the defaults, or what GRIDCASTER_TEST_CLOCKS asks for. Ends the
// program (status 2) when the variable holds a word that is not understood.
ProgramClocks ClocksOfThisRun();
