// Waits before trying again with a random part in each, so that many users turned away by a
// full server at the same moment do not all come back at the same moment.
#pragma once

// A wait of `baseMillis` and a random part of up to `spreadMillis` (both at least 0).
int SpreadMillis(int baseMillis, int spreadMillis);
