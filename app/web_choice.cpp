// Reading the web address and its settings from the words of ServerInfo.dat.
#include "app/web_choice.h"

#include <cstddef>
#include <fstream>
#include <vector>

#include "net/working_files.h"

namespace {

// Works out from the parsed words of ServerInfo.dat whether spectators read over the web, and from
// which address. ReadWebChoice settles first whether the server word is itself a web address,
// because that decides which words count as settings and whether web= is accepted. The first
// problem met is the one kept.
constexpr std::string_view kWebSetting = "web=";
constexpr std::string_view kCaSetting = "ca=";
// A name in a problem line is cut so that the line stays on its row.
constexpr std::size_t kLongestNameShown = 40;
// A problem stays on one row of the 80 columns.
constexpr std::size_t kLongestProblem = 79;

std::string Shown(std::string_view word) {
  std::string shown(word.substr(0, kLongestNameShown));
  for (char& c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f) c = '?';
  }
  return word.size() > kLongestNameShown ? shown + "..." : shown;
}

bool StartsWith(std::string_view word, std::string_view prefix) {
  return word.substr(0, prefix.size()) == prefix;
}

bool Readable(const std::string& name) {
  std::ifstream file(name);
  return file.is_open();
}

// The settings that an address alone, or the FTP account, is followed by.
std::vector<std::string> SettingsOf(const ServerInfo& info, bool addressOnly) {
  std::vector<std::string> words;
  if (addressOnly) {
    // After an address alone these two fields hold settings, not an account.
    for (const std::string* word : {&info.user, &info.password}) {
      if (!word->empty()) words.push_back(*word);
    }
  }
  words.insert(words.end(), info.settings.begin(), info.settings.end());
  return words;
}

void TakeAddress(const std::string& text, WebChoice& choice) {
  choice.text = text;
  if (!platform::web::ParseWebAddress(text, choice.address)) {
    choice.problem = "The web address in ServerInfo.dat is not one: " + Shown(text);
  }
}

}  // namespace

WebChoice ReadWebChoice(const ServerInfo& info) {
  WebChoice choice;
  const bool addressOnly = platform::web::NamesWebAddress(info.server);
  if (addressOnly) {
    choice.kind = WebChoice::Kind::kAddressOnly;
    TakeAddress(info.server, choice);
  }
  for (const std::string& word : SettingsOf(info, addressOnly)) {
    if (StartsWith(word, kCaSetting)) {
      choice.caFile = word.substr(kCaSetting.size());
    } else if (!addressOnly && StartsWith(word, kWebSetting)) {
      // Set even if the address is then refused, so that the problem line still reaches the cut at
      // the end.
      choice.kind = WebChoice::Kind::kBeside;
      if (choice.problem.empty()) TakeAddress(word.substr(kWebSetting.size()), choice);
    } else if (addressOnly && choice.problem.empty()) {
      // Here web= is refused too; beside an FTP account an unknown word is passed over in silence.
      choice.problem = "ServerInfo.dat: a web address takes no setting " + Shown(word);
    }
  }
  // Without a web address the ca= file is never opened, so it cannot cause a problem.
  if (choice.kind == WebChoice::Kind::kNone) return choice;
  if (choice.problem.empty() && !choice.caFile.empty() && !Readable(choice.caFile)) {
    choice.problem = "ServerInfo.dat: the ca= file cannot be read: " + Shown(choice.caFile);
  }
  // A long bad address needs this: 46 characters of message, 40 of the name and "..." make 89, cut
  // to 79.
  if (choice.problem.size() > kLongestProblem) choice.problem.resize(kLongestProblem);
  return choice;
}

ServerInfo WithoutAccount(const ServerInfo& info) {
  ServerInfo shown = info;
  shown.user.clear();
  shown.password.clear();
  shown.settings.clear();
  return shown;
}

// Copies the address without looking at choice.problem, so the caller has to check that first.
platform::web::WebSource WebSourceOf(const WebChoice& choice) {
  platform::web::WebSource source;
  source.address = choice.address;
  source.caFile = choice.caFile;
  source.counterName = files::kCounter;
  source.logName = files::PublishedLogName;
  return source;
}
