// The files that a web server's index page of a folder names: the HTML page of links that
// servers such as nginx (autoindex) and Apache (mod_autoindex) make, or nginx's JSON listing
// (autoindex_format json).
//
// Rules:
// - JSON: an array of objects with "name", "type", "mtime" (an HTTP date) and "size"; only
//   entries of type "file" count, each with its size and time (exact to the second).
// - HTML: every link (href) whose target, once its %XX escapes and &amp;-style entities are
//   read, is a plain file name of the folder itself; links into other folders, up, with a
//   query (the sort links of Apache) or to another site are left out; each name once.
//   Sizes and times are unknown (the page shows them rounded).
// - A text that is neither (no link, no array) is no index page: ReadIndexPage says false,
//   and the caller finds the files another way. A page of links none of which names a
//   file is an empty folder.
// - Nothing the server sends can make the reading fail or read out of range.
#pragma once

#include <string_view>

#include "platform/remote_file.h"

namespace platform::web {

bool ReadIndexPage(std::string_view page, RemoteListing& entries);

}  // namespace platform::web
