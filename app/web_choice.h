// Where spectators read the games, as ServerInfo.dat says it: over FTP with the account (as
// always), or over the web.
//
// - A web address alone as the first word ("https://example.org/gridiron/", http:// or
//   https://): the file names no FTP account; spectators read over the web and nobody can
//   host. Settings may follow it as name=value words: ca=FILE.
// - The three words of the FTP account and, among the settings after them,
//   web=https://...: spectators read over the web, hosts publish over FTP.
// - ca=FILE names an authority (a PEM file) to trust beside the system's for HTTPS.
//
// A web address that does not hold up, a setting beside an address alone that is not
// known, or a ca= file that is not there gives a problem: one line for the failure screen,
// and the program goes no further.
#pragma once

#include <string>

#include "app/server_info.h"
#include "platform/web/web_address.h"
#include "platform/web/web_folder.h"

struct WebChoice {
  enum class Kind {
    kNone,         // no web address: everything over FTP
    kAddressOnly,  // a web address alone: watching only
    kBeside,       // web= beside the FTP account: spectators over the web
  };
  Kind kind = Kind::kNone;
  std::string text;  // the address as written
  platform::web::WebAddress address;
  std::string caFile;
  std::string problem;  // "" when the file can be used as it is
};

WebChoice ReadWebChoice(const ServerInfo& info);

// The words of ServerInfo.dat that an address alone leaves for the failure screen: the
// address as the server, and no user name (the file has none).
ServerInfo WithoutAccount(const ServerInfo& info);

// The web folder that the choice names, with the names of the counter and the logs for a
// server that gives no index page.
platform::web::WebSource WebSourceOf(const WebChoice& choice);
