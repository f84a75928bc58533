// The unreadable "ServerInfo.dat" as a user that is not root. Root reads a file whatever
// its permissions, so ServerInfoTest.UnreadableFileSaysWhy can only skip itself there; and
// the tests run as root on the build machines. This case runs it again in a child process
// of this same test program, as the user "nobody" through setpriv when the tests run as
// root (as the tests' own user otherwise), and requires it to have run and passed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

constexpr char kCase[] = "ServerInfoTest.UnreadableFileSaysWhy";
constexpr char kNobody[] = "65534";

struct Outcome {
  int status = -1;
  std::string output;
};

// Runs the command through the shell; its standard output and error together.
Outcome RunCommand(const std::string& command) {
  Outcome run;
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer;
  for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
    run.output.append(buffer.data(), got);
  }
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(ServerInfoAsAnotherUserTest, UnreadableFileSaysWhy) {
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(std::system("command -v setpriv > /dev/null 2>&1"), 0)
        << "setpriv is missing (util-linux, in scripts/packages.txt): it runs the case as a "
           "user that is not root";
  }
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // The child runs this one case and writes no report of its own; no sharing of the cases
  // among processes reaches it.
  std::string command = "env -u GTEST_OUTPUT -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX";
  if (root) {
    command += std::string(" setpriv --reuid=") + kNobody + " --regid=" + kNobody +
               " --clear-groups";
  }
  command += " '" + self + "' --gtest_filter=" + kCase + " --gtest_color=no";
  const Outcome run = RunCommand(command);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("[  PASSED  ] 1 test."), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("SKIPPED"), std::string::npos) << run.output;
}

}  // namespace
