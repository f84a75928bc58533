// The play text: the description of the latest play, the last block cut before "That".
#include "pbp/block_extractor.h"
#include "pbp/log_reader.h"
#include "pbp/text_search.h"

std::string LogReader::ReadPlayText(std::string fileName) const {
  const auto blocks = pbp::ReadLogBlocks(fileName);
  if (!blocks) return kWaitingText;
  const auto that = blocks->last.find("That");
  if (that == std::string::npos) return blocks->last;
  return blocks->last.substr(0, that);
}
