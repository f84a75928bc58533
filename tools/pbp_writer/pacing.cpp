// Pauses between paragraphs from the game clock the paragraphs state.
#include "pbp_writer/pacing.h"

#include <algorithm>
#include <regex>

namespace tools {

namespace {

// The least game time a play takes, so stopped-clock plays do not rush past.
constexpr int kLeastPlaySeconds = 5;

// The real seconds from the previous situation to this one.
double PlayTime(const std::optional<ClockReading>& previous, const ClockReading& clock,
                const Pace& pace) {
  int used = kLeastPlaySeconds;
  if (previous && previous->period == clock.period) {
    used = std::max(used, previous->seconds - clock.seconds);
  }
  return pace.interval ? *pace.interval : used / pace.speed;
}

}  // namespace

std::optional<ClockReading> ReadGameClock(const std::string& paragraph) {
  static const std::regex kClock("(\\d{1,2}):(\\d\\d) left in (the (\\w+) quarter|overtime)");
  std::smatch match;
  if (!std::regex_search(paragraph, match, kClock)) return std::nullopt;
  ClockReading reading;
  reading.seconds = std::stoi(match[1].str()) * 60 + std::stoi(match[2].str());
  reading.period = match[4].matched ? match[4].str() : "overtime";
  return reading;
}

std::vector<double> PlanPauses(const std::vector<std::string>& paragraphs, const Pace& pace) {
  std::vector<double> pauses;
  std::optional<ClockReading> previous;
  double sinceSituation = 0;  // seconds already paused since the previous situation
  bool afterSituation = false;
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    const std::optional<ClockReading> clock = ReadGameClock(paragraphs[i]);
    double pause = 0;
    if (clock) {
      const double play = PlayTime(previous, *clock, pace);
      pause = pace.live ? std::max(0.0, play - sinceSituation) : play;
      previous = clock;
      sinceSituation = 0;
    } else {
      pause = !pace.live ? pace.snap : afterSituation ? pace.call : 0.0;
      if (i > 0) sinceSituation += pause;
    }
    afterSituation = clock.has_value();
    pauses.push_back(i == 0 ? 0.0 : pause);
  }
  return pauses;
}

}  // namespace tools
