// Where spectators read, as ServerInfo.dat says it: a web address alone, web= beside the
// FTP account, or neither; and the problems said before anything is sent.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/server_info.h"
#include "app/web_choice.h"
#include "platform/web/web_address.h"
#include "support/temp_dir.h"

namespace {

using Kind = WebChoice::Kind;

WebChoice ChoiceOf(const std::string& content) {
  std::istringstream in(content);
  return ReadWebChoice(ReadServerInfo(in));
}

TEST(WebChoiceTest, TellsWhereSpectatorsRead) {
  struct Case {
    const char* content;
    Kind kind;
    const char* folderUrl;  // "" where there is none
  };
  const Case cases[] = {
      {"ftp.example.org fan secret", Kind::kNone, ""},
      {"ftp.example.org fan secret port=2121 tls=required", Kind::kNone, ""},
      {"https://example.org/gridiron/", Kind::kAddressOnly, "https://example.org:443/gridiron/"},
      {"\xEF\xBB\xBFhttp://example.org:8080/g\r\n", Kind::kAddressOnly, "http://example.org:8080/g/"},
      {"ftp.example.org\nfan\nsecret\nweb=https://cdn.example.org/g/\n", Kind::kBeside,
       "https://cdn.example.org:443/g/"},
      {"ftp.example.org fan secret tls=try web=http://example.org/", Kind::kBeside,
       "http://example.org:80/"},
  };
  for (const Case& c : cases) {
    const WebChoice choice = ChoiceOf(c.content);
    EXPECT_EQ(choice.kind, c.kind) << c.content;
    EXPECT_EQ(choice.problem, "") << c.content;
    if (c.kind != Kind::kNone) {
      EXPECT_EQ(platform::web::FolderUrl(choice.address), c.folderUrl) << c.content;
    }
  }
}

TEST(WebChoiceTest, SaysWhatIsWrongBeforeAnythingIsSent) {
  struct Case {
    const char* content;
    const char* problem;
  };
  const Case cases[] = {
      {"https://fan:secret@example.org/", "The web address in ServerInfo.dat is not one: "
                                          "https://fan:secret@example.org/"},
      {"https://example.org/ port=21",
       "ServerInfo.dat: a web address takes no setting port=21"},
      {"https://example.org/ fan secret", "ServerInfo.dat: a web address takes no setting fan"},
      {"ftp.example.org fan secret web=ftp.example.org",
       "The web address in ServerInfo.dat is not one: ftp.example.org"},
      {"https://example.org/ ca=/no/such/authority.pem",
       "ServerInfo.dat: the ca= file cannot be read: /no/such/authority.pem"},
      {"https://example.org/\x1b[2J", "The web address in ServerInfo.dat is not one: "
                                      "https://example.org/?[2J"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChoiceOf(c.content).problem, c.problem) << c.content;
  }
  const std::string longWord = "https://example.org/ " + std::string(5000, 'x');
  EXPECT_LT(ChoiceOf(longWord).problem.size(), 80u) << "a long word is cut to its row";
}

TEST(WebChoiceTest, TakesTheAuthorityFileForBothKinds) {
  testsupport::TempDir dir;
  std::ofstream("ca.pem") << "-----BEGIN CERTIFICATE-----\n";
  for (const char* content : {"https://example.org/ ca=ca.pem",
                              "ftp.example.org fan secret ca=ca.pem web=https://example.org/"}) {
    const WebChoice choice = ChoiceOf(content);
    EXPECT_EQ(choice.problem, "") << content;
    EXPECT_EQ(choice.caFile, "ca.pem") << content;
  }
}

TEST(WebChoiceTest, AnAddressAloneShowsNoAccountOnTheFailureScreen) {
  std::istringstream in("https://example.org/ ca=secret.pem");
  const ServerInfo shown = WithoutAccount(ReadServerInfo(in));
  EXPECT_EQ(shown.server, "https://example.org/");
  EXPECT_EQ(shown.user, "");
  EXPECT_EQ(shown.password, "");
}

}  // namespace
