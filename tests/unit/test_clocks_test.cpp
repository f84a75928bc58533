// The test-only clocks setting: each clock by its name, the defaults for the rest, and a
// refusal of every word that is not understood (so a test never runs on other clocks than
// it asked for).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/test_clocks.h"

namespace {

TEST(TestClocks, NoSettingKeepsTheProgramsOwnClocks) {
  std::string error;
  const std::optional<ProgramClocks> clocks = ReadTestClocks("", error);
  ASSERT_TRUE(clocks);
  EXPECT_EQ(clocks->refreshMillis, 10000);
  EXPECT_EQ(clocks->uploadRetryMillis, 2000);
  EXPECT_EQ(clocks->timeouts.connectSeconds, 15);
  EXPECT_EQ(clocks->timeouts.replySeconds, 15);
}

TEST(TestClocks, EachNameSetsItsClockAndOnlyThat) {
  std::string error;
  const std::optional<ProgramClocks> clocks =
      ReadTestClocks("refresh=1500,retry=300,connect=2,reply=3", error);
  ASSERT_TRUE(clocks) << error;
  EXPECT_EQ(clocks->refreshMillis, 1500);
  EXPECT_EQ(clocks->uploadRetryMillis, 300);
  EXPECT_EQ(clocks->timeouts.connectSeconds, 2);
  EXPECT_EQ(clocks->timeouts.replySeconds, 3);

  const std::optional<ProgramClocks> one = ReadTestClocks("retry=700", error);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->uploadRetryMillis, 700);
  EXPECT_EQ(one->refreshMillis, 10000);
}

TEST(TestClocks, WordsThatAreNotUnderstoodAreRefusedByName) {
  const char* const refused[] = {
      "refresh",          // no value
      "refresh=",         // an empty value
      "refresh=0",        // below 1
      "refresh=-5",       // a sign
      "refresh=1e3",      // not digits
      "refresh=1000001",  // above the largest
      "refresh=99999999999999999999",
      "tick=5",           // an unknown clock
      "Refresh=5",        // names are lowercase
      "refresh=5;retry=5",
  };
  for (const char* setting : refused) {
    std::string error;
    EXPECT_FALSE(ReadTestClocks(setting, error)) << setting;
    EXPECT_NE(error.find("is not a clock setting"), std::string::npos) << setting;
    EXPECT_NE(error.find(std::string(setting).substr(0, 4)), std::string::npos) << setting;
  }
}

}  // namespace
