// Terminal sizes for the screen tests: the smallest that the screens fit, the usual Linux
// terminal, the classic console, a large window, and how a test shows them in its name.
#pragma once

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "display/screen_size.h"

namespace testsupport {

inline const ScreenSize kEverySize[] = {{80, 22}, {80, 24}, {80, 25}, {100, 40}};

// "80x22": a test's name suffix.
inline std::string SizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
  return std::to_string(info.param.columns) + "x" + std::to_string(info.param.rows);
}

}  // namespace testsupport

// How a failing test shows a size.
inline void PrintTo(const ScreenSize& size, std::ostream* out) {
  *out << size.columns << "x" << size.rows;
}
