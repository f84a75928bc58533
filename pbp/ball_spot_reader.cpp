// The ball spot: the yard line of the previous block moved by the play of the last block.
#include "pbp/log_reader.h"
#include "pbp/yardage.h"

namespace {

// Where the ball is put after a kick.
constexpr int kSpotAfterExtraPoint = 30;
constexpr int kSpotAfterKick = 0;

// Brings a spot that ran past a half of the field back into -49..50, once.
int WrapOnce(int spot) {
  if (spot <= -50) return spot + 100;
  if (spot > 50) return spot - 100;
  return spot;
}

}  // namespace

int LogReader::ReadBallSpot(const LogBlocks& blocks) const {
  const int line = ParseYardage(blocks.previous, YardageMode::YardLine).yards;
  const Yardage play = ParseYardage(blocks.last, YardageMode::PlayResult);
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
