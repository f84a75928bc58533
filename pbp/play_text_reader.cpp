// The play text: the description of the latest play, the last block cut before "That".
#include <algorithm>

#include "pbp/keywords.h"
#include "pbp/log_reader.h"
#include "pbp/text_ranges.h"

namespace pbp {

TextRange PlayTextRange(std::string_view lastBlock) {
  return {0, std::min(lastBlock.find(keywords::kThat), lastBlock.size())};
}

}  // namespace pbp

std::string LogReader::ReadPlayText(const LogBlocks& blocks) const {
  return blocks.last.substr(0, pbp::PlayTextRange(blocks.last).last);
}
