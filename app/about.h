// The About screen: product, version, where the server settings live, and how hosting
// and watching a game work.
#pragma once

// Clears the screen, shows the About text, waits for a key and clears the screen again.
void ShowAbout();
