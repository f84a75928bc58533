// The name of a game's published log.
#include "net/working_files.h"

namespace files {

std::string PublishedLogName(int gameNumber) {
  return "play" + std::to_string(gameNumber) + ".log";
}

}  // namespace files
