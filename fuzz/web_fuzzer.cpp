// Fuzz target of what a web server sends: any bytes as an index page (HTML or JSON), as
// header lines of an answer, and as a web address. Every name read from a page must be a
// plain file name, every header value kept must be printable and bounded, and an address
// that holds up must give a folder address that holds up the same, with no user name in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ftp/ftp_words.h"
#include "platform/web/http_reply.h"
#include "platform/web/web_address.h"
#include "platform/web/web_index.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool Printable(const std::string& text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f) return false;
  }
  return true;
}

void CheckIndex(std::string_view page) {
  platform::RemoteListing entries;
  const bool index = platform::web::ReadIndexPage(page, entries);
  Require(index || entries.empty());
  for (const auto& entry : entries) Require(platform::ftp::IsPlainFileName(entry.name));
}

void CheckHeaders(std::string_view bytes) {
  platform::web::HttpReply reply;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::size_t length = end == std::string_view::npos ? bytes.size() : end + 1;
    platform::web::NoteHeaderLine(bytes.substr(0, length), reply);
    bytes.remove_prefix(length);
  }
  for (const std::string* value : {&reply.etag, &reply.lastModified}) {
    Require(Printable(*value) && value->size() <= platform::web::kMaxHeaderValue);
  }
  Require(Printable(reply.statusWords));
  Require(reply.status == 0 || (reply.status >= 100 && reply.status <= 999));
  static_cast<void>(platform::web::ResultOf(CURLE_OK, reply));
}

void CheckAddress(std::string_view text) {
  platform::web::WebAddress address;
  if (!platform::web::ParseWebAddress(text, address)) return;
  const std::string folder = platform::web::FolderUrl(address);
  platform::web::WebAddress again;
  Require(platform::web::ParseWebAddress(folder, again) && again == address);
  Require(Printable(folder) && folder.find_first_of(" ?#") == std::string::npos);
  // No user name before the host ('@' may stand in the path, where it names nothing).
  const std::size_t host = folder.find("//") + 2;
  Require(folder.substr(host, folder.find('/', host) - host).find('@') == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckIndex(bytes);
  CheckHeaders(bytes);
  CheckAddress(bytes);
  return 0;
}
