// The play text: the description of the latest play, the last block cut before "That".
#include "pbp/keywords.h"
#include "pbp/log_reader.h"

std::string LogReader::ReadPlayText(const LogBlocks& blocks) const {
  const auto that = blocks.last.find(pbp::keywords::kThat);
  if (that == std::string::npos) return blocks.last;
  return blocks.last.substr(0, that);
}
