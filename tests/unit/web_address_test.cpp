// Reading a web folder's address: what holds up, and what can never ride along in one.
#include <gtest/gtest.h>

#include <string>

#include "platform/web/web_address.h"

namespace {

using platform::web::FolderUrl;
using platform::web::NamesWebAddress;
using platform::web::ParseWebAddress;
using platform::web::WebAddress;

struct Good {
  const char* text;
  const char* folderUrl;
};

TEST(WebAddressTest, ReadsSchemeHostPortAndFolder) {
  const Good cases[] = {
      {"https://example.org/gridiron/", "https://example.org:443/gridiron/"},
      {"http://example.org/gridiron", "http://example.org:80/gridiron/"},
      {"HTTPS://Example.org:8443/a/b/", "https://Example.org:8443/a/b/"},
      {"http://example.org", "http://example.org:80/"},
      {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/"},
      {"http://[::1]:8080/games/", "http://[::1]:8080/games/"},
      {"https://[2001:db8::7]/", "https://[2001:db8::7]:443/"},
      {"https://example.org/my%20games/", "https://example.org:443/my%20games/"},
      {"https://cdn.example.org/~fan/x-y_z.1/", "https://cdn.example.org:443/~fan/x-y_z.1/"},
  };
  for (const Good& c : cases) {
    WebAddress address;
    ASSERT_TRUE(ParseWebAddress(c.text, address)) << c.text;
    EXPECT_EQ(FolderUrl(address), c.folderUrl) << c.text;
    EXPECT_TRUE(NamesWebAddress(c.text)) << c.text;
  }
}

TEST(WebAddressTest, RefusesAnythingThatIsNoPlainFolderAddress) {
  const char* cases[] = {
      "ftp://example.org/",                 // another scheme
      "https:/example.org/",                // no authority
      "https://",                           // no host
      "https:///gridiron/",                 // an empty host
      "https://fan:secret@example.org/",    // a user and password
      "https://example.org@evil.test/",     // a user name that hides the host
      "https://example.org/games?x=1",      // a query
      "https://example.org/games#top",      // a fragment
      "https://example.org/../etc/",        // a folder above
      "https://example.org/a/./b/",         // a folder that stands for itself
      "https://example.org/a b/",           // a blank
      "https://example.org/a\r\nHost: x/",  // a header smuggled in
      "https://example.org/%zz/",           // a broken escape
      "https://example.org:0/",             // ports out of range
      "https://example.org:65536/",
      "https://example.org:/",
      "https://example.org:8x/",
      "https://exa_mple..org/",             // no host name
      "https://[::1/",                      // an unclosed bracket
      "https://::1/",                       // a bare IPv6 address
      "https://[example.org]/",             // brackets around a name
  };
  for (const char* text : cases) {
    WebAddress address;
    EXPECT_FALSE(ParseWebAddress(text, address)) << text;
  }
  WebAddress address;
  EXPECT_FALSE(ParseWebAddress("https://example.org/" + std::string(3000, 'a') + "/", address));
}

TEST(WebAddressTest, NamesAWebAddressByItsSchemeAlone) {
  EXPECT_TRUE(NamesWebAddress("https://no such thing"));
  EXPECT_TRUE(NamesWebAddress("Http://x"));
  EXPECT_FALSE(NamesWebAddress("ftp.example.org"));
  EXPECT_FALSE(NamesWebAddress("http:"));
  EXPECT_FALSE(NamesWebAddress("web=https://example.org/"));
}

}  // namespace
