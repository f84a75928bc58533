// The quarter as the screens show it: 1 to 4, and 5 for overtime.
#pragma once

#include <string>

inline constexpr int kOvertimeQuarter = 5;

// The scoreboard's form: "OT" for overtime, the number otherwise.
std::string QuarterText(int quarter);

// The lists' form: "Q1" to "Q4", "OT", and "Q?" for a value out of range.
std::string QuarterField(int quarter);
