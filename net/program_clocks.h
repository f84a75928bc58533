// The program's own clocks: how often a spectator refreshes, how soon a host tries a
// failed upload again, and how long the transport waits on a silent server.
//
// Rules:
// - The program runs with the defaults. Only tests change them, through the environment
//   variable GRIDCASTER_TEST_CLOCKS, which start-up reads once (app/test_clocks.h) and
//   which then reaches the loops and the transport as these values: the same code runs
//   either way, only the waits are shorter.
// - A value is never below 1 (millisecond or second).
#pragma once

#include "platform/ftp/ftp_folder.h"

struct ProgramClocks {
  int refreshMillis = 10000;     // from the end of one redraw to the next refresh
  int uploadRetryMillis = 2000;  // from a failed upload to the next try
  platform::FtpTimeouts timeouts;
};
