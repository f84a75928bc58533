// The settings after the three words of "ServerInfo.dat": every value of each setting, the
// defaults, and each kind of problem told with the setting named.
#include "app/server_info.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace {

using platform::DataMode;
using platform::TlsUse;

// Parses from memory, yet a ca= setting is still looked up on disk, so the tests that use one set
// up a TempDir first.
ServerInfo Read(const std::string& text) {
  std::istringstream in(text);
  return ReadServerInfo(in);
}

// Goes through AccountOf as well, so it covers both the defaults and the copying of words and
// settings into the account.
TEST(ServerSettingsTest, ThreeWordsAloneKeepTheDefaults) {
  const ServerInfo info = Read("ftp.example.org fan secret\n");
  const platform::FtpAccount account = AccountOf(info);
  EXPECT_EQ(info.settingsProblem, "");
  EXPECT_EQ(account.port, 21);
  EXPECT_EQ(account.tls, TlsUse::kTry);
  EXPECT_EQ(account.caFile, "");
  EXPECT_EQ(account.mode, DataMode::kAuto);
  EXPECT_EQ(account.server, "ftp.example.org");
  EXPECT_EQ(account.password, "secret");
}

// The settings text is appended to "host user pass "; the other fields are the values expected,
// defaults included for whatever the text does not set.
struct Good {
  const char* settings;
  int port;
  TlsUse tls;
  DataMode mode;
};

// Covers both ends of the port range, 1 and 65535, and settings parted by spaces and by either
// line end. In the last row port=990 leaves tls at kTry: the port does not change the TLS choice.
const Good kGood[] = {
    {"port=2121", 2121, TlsUse::kTry, DataMode::kAuto},
    {"port=1 tls=off", 1, TlsUse::kOff, DataMode::kAuto},
    {"port=65535\ntls=required\r\nmode=passive", 65535, TlsUse::kRequired, DataMode::kPassive},
    {"tls=try mode=active", 21, TlsUse::kTry, DataMode::kActive},
    {"mode=auto", 21, TlsUse::kTry, DataMode::kAuto},
    // Words without '=' are ignored, as they always were; the web's setting is left to it.
    {"a note for me port=990 web=http://example.org/games/", 990, TlsUse::kTry, DataMode::kAuto},
};

TEST(ServerSettingsTest, TakesEveryValueOfEachSetting) {
  for (const Good& c : kGood) {
    const ServerInfo info = Read(std::string("host user pass ") + c.settings);
    EXPECT_EQ(info.settingsProblem, "") << c.settings;
    EXPECT_EQ(info.ftpSettings.port, c.port) << c.settings;
    EXPECT_EQ(info.ftpSettings.tls, c.tls) << c.settings;
    EXPECT_EQ(info.ftpSettings.mode, c.mode) << c.settings;
  }
}

// A reserved name is split into name and value but not judged, whereas an unknown name such as
// "prot" is reported as a problem.
TEST(ServerSettingsTest, KeepsAReservedSettingAsItIsForThePartThatReadsIt) {
  const ServerInfo info = Read("host user pass web=http://example.org/games/");
  ASSERT_EQ(info.ftpSettings.reserved.size(), 1u);
  EXPECT_EQ(info.ftpSettings.reserved[0].first, "web");
  EXPECT_EQ(info.ftpSettings.reserved[0].second, "http://example.org/games/");
}

// The file holds just an opening line and is still accepted: reading the settings checks that the
// file is there, not that it is a usable certificate. The name is kept as written, relative to the
// current folder.
TEST(ServerSettingsTest, TakesAnAuthorityFileThatIsThere) {
  testsupport::TempDir dir;
  testsupport::WriteFile("authority.pem", "-----BEGIN CERTIFICATE-----\n");
  const ServerInfo info = Read("host user pass ca=authority.pem");
  EXPECT_EQ(info.settingsProblem, "");
  EXPECT_EQ(AccountOf(info).caFile, "authority.pem");
}

// The problem is the whole message, compared exactly, so a change of wording in the reader has to
// be made here too.
struct Bad {
  const char* settings;
  const char* problem;
};

// The 20-digit port is beyond 64 bits and has to be refused rather than wrap into the range.
// Values are case-sensitive, as tls=OFF shows. The escape byte comes out as "?", and the mode=x
// after it goes untold because the first problem wins. The last message is cut inside the long
// name, so it has no closing quote and no list of settings.
const Bad kBad[] = {
    {"prot=2121", "ServerInfo.dat: unknown setting \"prot\" (port, tls, ca, mode)."},
    {"port=0", "ServerInfo.dat: port=0 is not a port (1 to 65535)."},
    {"port=65536", "ServerInfo.dat: port=65536 is not a port (1 to 65535)."},
    {"port=21x", "ServerInfo.dat: port=21x is not a port (1 to 65535)."},
    {"port=", "ServerInfo.dat: port= is not a port (1 to 65535)."},
    {"port=-21", "ServerInfo.dat: port=-21 is not a port (1 to 65535)."},
    {"port=99999999999999999999", "ServerInfo.dat: port=99999999999999999999 is not a port (1 to 65535)."},
    {"tls=yes", "ServerInfo.dat: tls=yes is not try, required or off."},
    {"tls=OFF", "ServerInfo.dat: tls=OFF is not try, required or off."},
    {"mode=pasv", "ServerInfo.dat: mode=pasv is not auto, passive or active."},
    {"ca=", "ServerInfo.dat: ca= names no file."},
    {"ca=missing.pem", "ServerInfo.dat: ca=missing.pem: no such file."},
    {"ca=.", "ServerInfo.dat: ca=. is not a file."},
    {"port=21 port=2121", "ServerInfo.dat: port is set twice."},
    // The first problem is told, and what the file says is made safe to show.
    {"tls=\x1b[2J mode=x", "ServerInfo.dat: tls=?[2J is not try, required or off."},
    {"port=1 xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx=1",
     "ServerInfo.dat: unknown setting \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
};

// The fresh folder ensures that missing.pem does not exist, while "." exists but is a directory,
// which gives a different message.
TEST(ServerSettingsTest, TellsAnUnknownSettingOrABadValueByName) {
  testsupport::TempDir dir;
  for (const Bad& c : kBad) {
    const ServerInfo info = Read(std::string("host user pass ") + c.settings);
    EXPECT_EQ(info.settingsProblem, c.problem) << c.settings;
    EXPECT_EQ(ServerInfoFileProblem(info), c.problem) << c.settings;
    // The limit holds however long the file's own text is. The fixed opening of the
    // unknown-setting message takes 33 characters, which leaves 46 for the name.
    EXPECT_LE(info.settingsProblem.size(), 79u) << c.settings;
  }
}

}  // namespace
