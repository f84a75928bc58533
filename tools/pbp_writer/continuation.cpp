// Matching an existing log against the start of the game.
#include "pbp_writer/continuation.h"

namespace tools {

// Compares the existing log with the chunks in order and stops where the log ends, inside a chunk
// or between two, or at the first difference.
Continuation PlanContinuation(const std::string& existing, const std::vector<std::string>& chunks) {
  Continuation plan;
  std::size_t offset = 0;
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    const std::string& chunk = chunks[i];
    const std::size_t held = std::min(chunk.size(), existing.size() - offset);
    if (existing.compare(offset, held, chunk, 0, held) != 0) return plan;
    if (held < chunk.size()) {
      plan.matches = true;
      plan.nextChunk = i + 1;
      if (held == 0) plan.nextChunk = i;
      plan.partialRest = held == 0 ? "" : chunk.substr(held);
      return plan;
    }
    offset += chunk.size();
  }
  // All chunks were found, so bytes left over mean the file is longer than the game and does not
  // match.
  plan.matches = offset == existing.size();
  plan.nextChunk = chunks.size();
  return plan;
}

}  // namespace tools
