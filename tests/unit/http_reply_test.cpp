// Reading a web server's answer: its status line and headers, and the result it makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/web/http_reply.h"

namespace {

using platform::RemoteResult;
using platform::RemoteStatus;
using platform::web::HttpReply;
using platform::web::NoteHeaderLine;
using platform::web::ResultOf;

// Feeds raw header lines to the reply parser and checks the fields it fills, then checks how a
// finished transfer becomes a result. The parsing tests go through one helper, which hands the
// lines in order to a single reply, so a later line can add to or undo what an earlier one left.
// The result tests skip the parser: they set the status directly and pair it with a libcurl code.
HttpReply ReplyOf(const std::vector<std::string>& lines) {
  HttpReply reply;
  for (const std::string& line : lines) NoteHeaderLine(line, reply);
  return reply;
}

TEST(HttpReplyTest, ReadsTheHeadersThatTheFolderUses) {
  // Names come in mixed case and values with extra spaces, since header names are
  // case-insensitive. The range agrees with the length: 19999 - 19700 + 1 = 300 bytes.
  const HttpReply reply = ReplyOf({"HTTP/1.1 206 Partial Content\r\n", "Server: nginx\r\n",
                                   "etag: \"6790f1b5-4e20\"\r\n",
                                   "Last-Modified: Sat, 02 Jan 2027 23:01:05 GMT\r\n",
                                   "Content-Length:   300 \r\n",
                                   "CONTENT-RANGE: bytes 19700-19999/20000\r\n", "\r\n"});
  EXPECT_EQ(reply.status, 206);
  EXPECT_EQ(reply.statusWords, "206 Partial Content");
  EXPECT_EQ(reply.etag, "\"6790f1b5-4e20\"");
  EXPECT_EQ(reply.lastModified, "Sat, 02 Jan 2027 23:01:05 GMT");
  EXPECT_EQ(reply.modified, 1798930865);
  EXPECT_EQ(reply.contentLength, 300);
  EXPECT_EQ(reply.rangeFirst, 19700);
  EXPECT_EQ(reply.rangeTotal, 20000);
}

TEST(HttpReplyTest, ANewStatusLineStartsTheAnswerOver) {
  // The ETag belongs to the interim 100 answer, so it must be gone once the 404 line arrives. That
  // line has no reason phrase, which leaves the bare number as the status words.
  const HttpReply reply =
      ReplyOf({"HTTP/1.1 100 Continue\r\n", "ETag: \"old\"\r\n", "HTTP/2 404\r\n"});
  EXPECT_EQ(reply.status, 404);
  EXPECT_EQ(reply.statusWords, "404");
  EXPECT_EQ(reply.etag, "");
}

TEST(HttpReplyTest, ReadsTheSizeOfARangePastTheEnd) {
  const HttpReply reply = ReplyOf({"HTTP/1.1 416 Requested Range Not Satisfiable\r\n",
                                   "Content-Range: bytes */20000\r\n"});
  // The star stands where the range would be, so the first byte stays at -1 while the total is
  // still read.
  EXPECT_EQ(reply.rangeFirst, -1);
  EXPECT_EQ(reply.rangeTotal, 20000);
}

TEST(HttpReplyTest, DropsValuesThatCouldNeverBeSentBack) {
  // Each value here must leave its field as if the header never came: an escape character inside
  // the ETag, 300 letters that are no date, a length with trailing letters, one too big for 64
  // bits, and a range with no total.
  const HttpReply reply = ReplyOf({"HTTP/1.1 200 OK\r\n", "ETag: \"a\x1b[2Jb\"\r\n",
                                   "Last-Modified: " + std::string(300, 'x') + "\r\n",
                                   "Content-Length: 12abc\r\n", "Content-Length: 99999999999999999999\r\n",
                                   "Content-Range: bytes 1-2/\r\n", "no colon here\r\n"});
  EXPECT_EQ(reply.etag, "");
  EXPECT_EQ(reply.lastModified, "");
  EXPECT_EQ(reply.modified, -1);
  EXPECT_EQ(reply.contentLength, -1);
  EXPECT_EQ(reply.rangeTotal, -1);
}

TEST(HttpReplyTest, OnlyTheFilesAnswersAreSuccess) {
  struct Case {
    long status;
    RemoteStatus expected;
  };
  // 304 counts as success although it carries no body, and 502 to 504 count as a lost connection
  // while 500 is a refusal. Status 0 is a reply that never got a status line.
  const Case cases[] = {
      {200, RemoteStatus::kSuccess},        {206, RemoteStatus::kSuccess},
      {304, RemoteStatus::kSuccess},        {404, RemoteStatus::kNoSuchFile},
      {410, RemoteStatus::kNoSuchFile},     {416, RemoteStatus::kRangeRefused},
      {403, RemoteStatus::kRefused},        {401, RemoteStatus::kRefused},
      {301, RemoteStatus::kRefused},        {500, RemoteStatus::kRefused},
      {502, RemoteStatus::kConnectionLost}, {503, RemoteStatus::kConnectionLost},
      {504, RemoteStatus::kConnectionLost}, {0, RemoteStatus::kConnectionLost},
  };
  for (const Case& c : cases) {
    HttpReply reply;
    reply.status = c.status;
    reply.statusWords = std::to_string(c.status) + " Words";
    const RemoteResult result = ResultOf(CURLE_OK, reply);
    EXPECT_EQ(result.status, c.expected) << c.status;
    // Status 0 is left out because no answer exists whose number and words could be passed on.
    if (!result.ok() && c.status != 0) {
      EXPECT_EQ(result.reply, c.status);
      EXPECT_EQ(result.message, reply.statusWords);
    }
  }
}

TEST(HttpReplyTest, SortsTheTransfersFailures) {
  struct Case {
    CURLcode code;
    RemoteStatus expected;
  };
  const Case cases[] = {
      {CURLE_COULDNT_CONNECT, RemoteStatus::kConnectionLost},
      {CURLE_COULDNT_RESOLVE_HOST, RemoteStatus::kConnectionLost},
      {CURLE_OPERATION_TIMEDOUT, RemoteStatus::kTimedOut},
      {CURLE_PEER_FAILED_VERIFICATION, RemoteStatus::kNotTrusted},
      {CURLE_SSL_CACERT_BADFILE, RemoteStatus::kNotTrusted},
      {CURLE_GOT_NOTHING, RemoteStatus::kConnectionLost},
      {CURLE_RECV_ERROR, RemoteStatus::kConnectionLost},
      {CURLE_PARTIAL_FILE, RemoteStatus::kConnectionLost},
      {CURLE_WRITE_ERROR, RemoteStatus::kLocalFileError},
  };
  // With CURLE_OK a 200 would be a success, so each row also shows that the transfer's own failure
  // outranks the status.
  HttpReply answered;
  answered.status = 200;  // whatever came before the failure
  for (const Case& c : cases) {
    EXPECT_EQ(ResultOf(c.code, answered).status, c.expected) << c.code;
  }
}

}  // namespace
