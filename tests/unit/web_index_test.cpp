// Reading the files of a folder from a web server's index page: nginx's and Apache's pages
// of links, nginx's JSON listing, and texts that are no index page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/web/web_index.h"

namespace {

using platform::RemoteListing;
using platform::web::ReadIndexPage;

// Keeps the listing's order and any duplicates, so comparing the result with a written-out vector
// also checks the order of the files and that none is listed twice.
std::vector<std::string> NamesOf(const RemoteListing& entries) {
  std::vector<std::string> names;
  for (const auto& entry : entries) names.push_back(entry.name);
  return names;
}

// nginx 1.22's autoindex page, as it makes it for a folder of games.
constexpr const char* kNginxPage =
    "<html>\r\n<head><title>Index of /gridiron/</title></head>\r\n<body>\r\n"
    "<h1>Index of /gridiron/</h1><hr><pre><a href=\"../\">../</a>\r\n"
    "<a href=\"old/\">old/</a>                                               02-Jan-2027 22:10"
    "                   -\r\n"
    "<a href=\"games.txt\">games.txt</a>                                          "
    "02-Jan-2027 23:00                   2\r\n"
    "<a href=\"play1.log\">play1.log</a>                                          "
    "02-Jan-2027 23:01               20000\r\n"
    "<a href=\"play%2012.log\">play 12.log</a>                                   "
    "02-Jan-2027 23:01                 300\r\n"
    "<a href=\"Tom&amp;Jerry.log\">Tom&amp;Jerry.log</a>\r\n"
    "</pre><hr></body>\r\n</html>\r\n";

// Apache's mod_autoindex: sort links, icons linked to the same file as the name.
constexpr const char* kApachePage =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">\n<html>\n <head>\n"
    "  <title>Index of /gridiron</title>\n </head>\n <body>\n<h1>Index of /gridiron</h1>\n"
    "<table><tr><th><a href=\"?C=N;O=D\">Name</a></th><th><a href=\"?C=M;O=A\">Last "
    "modified</a></th></tr>\n"
    "<tr><td><a href=\"/\">Parent Directory</a></td></tr>\n"
    "<tr><td><a href='play2.log'><img src=\"/icons/text.gif\"></a></td>"
    "<td><a HREF='play2.log'>play2.log</a></td><td>2027-01-02 23:01</td></tr>\n"
    "<tr><td><a href=play3.log>play3.log</a></td></tr>\n"
    "<tr><td><a href=\"http://elsewhere.test/play4.log\">x</a></td></tr>\n"
    "<tr><td><a href=\"./games.txt\">games.txt</a></td></tr>\n"
    "</table>\n</body></html>\n";

// nginx's autoindex_format json.
constexpr const char* kNginxJson =
    "[\n"
    "{ \"name\":\"old\", \"type\":\"directory\", \"mtime\":\"Sat, 02 Jan 2027 22:10:00 GMT\" },\n"
    "{ \"name\":\"games.txt\", \"type\":\"file\", \"mtime\":\"Sat, 02 Jan 2027 23:00:00 GMT\", "
    "\"size\":2 },\n"
    "{ \"name\":\"play1.log\", \"type\":\"file\", \"mtime\":\"Sat, 02 Jan 2027 23:01:05 GMT\", "
    "\"size\":20000 },\n"
    "{ \"name\":\"pl\\u0061y\\\"7.log\", \"type\":\"file\", \"mtime\":\"nonsense\", "
    "\"size\":-3 }\n"
    "]\n";

// The links to ../ and old/ end in a slash and must be left out, since only files count. Names are
// expected decoded: the %20 becomes a blank and the escaped ampersand a plain one.
TEST(WebIndexTest, ReadsTheNamesOfNginxsPageOfLinks) {
  RemoteListing entries;
  ASSERT_TRUE(ReadIndexPage(kNginxPage, entries));
  EXPECT_EQ(NamesOf(entries),
            (std::vector<std::string>{"games.txt", "play1.log", "play 12.log", "Tom&Jerry.log"}));
  // The page shows 20000 and 23:01 beside play1.log, yet its info must equal a default-built
  // RemoteFileInfo.
  EXPECT_EQ(entries[1].info, platform::RemoteFileInfo{}) << "the page's rounded facts are not taken";
}

// play2.log is linked twice, by its icon and by its name, but must be listed once. The rows also
// vary the spelling of a link: single quotes, no quotes, an upper-case HREF, and a leading "./"
// that must not end up in the name.
TEST(WebIndexTest, ReadsApachesPageWithoutSortLinksParentsOrOtherSites) {
  RemoteListing entries;
  ASSERT_TRUE(ReadIndexPage(kApachePage, entries));
  EXPECT_EQ(NamesOf(entries), (std::vector<std::string>{"play2.log", "play3.log", "games.txt"}));
}

TEST(WebIndexTest, ReadsNginxsJsonWithSizesAndExactTimes) {
  RemoteListing entries;
  ASSERT_TRUE(ReadIndexPage(kNginxJson, entries));
  ASSERT_EQ(NamesOf(entries),
            (std::vector<std::string>{"games.txt", "play1.log", "play\"7.log"}));
  EXPECT_EQ(entries[1].info.size, 20000);
  EXPECT_EQ(entries[1].info.modified, 1798930865);  // 2027-01-02 23:01:05 UTC
  EXPECT_EQ(entries[1].info.modifiedResolution, platform::kExactTime);
  // The size of -3 and the time "nonsense" must leave both facts at their defaults, while the file
  // itself stays in the listing.
  EXPECT_EQ(entries[2].info, platform::RemoteFileInfo{}) << "a size or time that is none";
}

// True with no entries means an empty folder, which differs from false for a text that is no
// index. A lone ../ link or an empty JSON array is enough to count as an index.
TEST(WebIndexTest, AnEmptyFolderIsAnIndexWithNoFiles) {
  RemoteListing entries;
  EXPECT_TRUE(ReadIndexPage("<pre><a href=\"../\">../</a>\r\n</pre>", entries));
  EXPECT_TRUE(entries.empty());
  EXPECT_TRUE(ReadIndexPage(" [ ] ", entries));
  EXPECT_TRUE(entries.empty());
}

// Some of these texts hold a complete play1.log before they break off or go wrong. The listing
// must still be empty afterwards, so a failed read leaves no partial result behind.
TEST(WebIndexTest, SaysWhenATextIsNoIndexPage) {
  const std::string cases[] = {
      "",
      "1\n",
      "<html><body><h1>403 Forbidden</h1></body></html>",
      "[{\"name\":\"play1.log\"",          // a listing cut short
      "[{\"name\" \"play1.log\"}]",        // no colon
      std::string("[{\"name\":\"\\u00") ,  // an escape cut short
      "<a href=\"play1.log",              // a link cut short
  };
  for (const std::string& text : cases) {
    RemoteListing entries;
    EXPECT_FALSE(ReadIndexPage(text, entries)) << text;
    EXPECT_TRUE(entries.empty()) << text;
  }
}

TEST(WebIndexTest, AnyBytesReadWithoutHarm) {
  std::string noise;
  // 7919 is odd, so the products modulo 256 run through all 256 byte values before repeating. The
  // noise therefore includes zero bytes, the first at i = 0, as well as quotes, brackets and
  // backslashes.
  for (int i = 0; i < 5000; ++i) noise += static_cast<char>((i * 7919) % 256);
  // The prefixes put the same noise at different places: at the start of a text, inside a JSON
  // array, in an unquoted link and where a JSON value belongs.
  for (const std::string& text :
       {noise, "[" + noise, "<a href=" + noise, std::string("[{\"a\":") + noise}) {
    RemoteListing entries;
    static_cast<void>(ReadIndexPage(text, entries));  // only that it returns
  }
}

}  // namespace
