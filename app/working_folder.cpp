// The check that the current folder can be written, and its message.
#include "app/working_folder.h"

#include <cstdlib>
#include <iostream>
#include <string>

#include "app/exit_status.h"
#include "platform/files.h"

// Asks the platform layer whether the current folder can be written and returns at once if so.
// Otherwise it prints the path, or a general phrase when the path comes back empty, and exits.
void RequireWritableFolder() {
  std::string reason;
  if (platform::CurrentFolderIsWritable(reason)) return;
  std::string folder = platform::CurrentFolderPath();
  if (folder.empty()) folder = "the current folder";
  std::cerr << "Gridcaster cannot write to the folder " << folder << " (" << reason << ")."
            << std::endl
            << "It keeps its working files there: start it in a folder you can write to."
            << std::endl;
  std::exit(kCouldNotStartStatus);
}
