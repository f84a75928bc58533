// The line that tells why the web folder of ServerInfo.dat could not be read at start-up,
// for a person, on one row: a server that could not be reached or did not answer, a
// certificate that did not verify and how to go on, or the server's own words.
#pragma once

#include <string>

#include "platform/remote_result.h"

std::string WebFailureReason(const platform::RemoteResult& opened);
