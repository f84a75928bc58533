// The ball spot: the yard line of the previous block moved by the play of the last block.
#include "pbp/block_extractor.h"
#include "pbp/log_reader.h"
#include "pbp/yardage.h"

namespace {

// Where the ball is put after a kick.
constexpr int kSpotAfterExtraPoint = 30;
constexpr int kSpotAfterKick = 0;
// The spot shown when there is no log to read.
constexpr int kMidfield = 50;

// Brings a spot that ran past a half of the field back into -49..50, once.
int WrapOnce(int spot) {
  if (spot <= -50) return spot + 100;
  if (spot > 50) return spot - 100;
  return spot;
}

}  // namespace

int LogReader::ReadBallSpot(std::string fileName) const {
  const auto blocks = pbp::ReadLogBlocks(fileName);
  if (!blocks) return kMidfield;
  const int line = ParseYardage(blocks->previous, YardageMode::YardLine).yards;
  const Yardage play = ParseYardage(blocks->last, YardageMode::PlayResult);
  switch (play.kind) {
    case Yardage::Kind::ExtraPoint:
      return kSpotAfterExtraPoint;
    case Yardage::Kind::Kickoff:
    case Yardage::Kind::FieldGoal:
      return kSpotAfterKick;
    case Yardage::Kind::Yards:
      break;
  }
  return WrapOnce(line - play.yards);
}
