// The table of the settings of "ServerInfo.dat" and the checks of their values.
#include "app/server_settings.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "platform/remote_result.h"

namespace {

// The reason line stays on one row of the 80 columns.
constexpr std::size_t kLongestProblem = 79;
constexpr int kHighestPort = 65535;

using Apply = std::string (*)(const std::string& value, ServerSettings& settings);

struct SettingRule {
  const char* name;
  Apply apply;  // nullptr: a reserved name, whose value is kept as it is
};

// The problem line, with whatever the file said made safe to show.
std::string Problem(const std::string& text) {
  return platform::ServerWords("ServerInfo.dat: " + text).substr(0, kLongestProblem);
}

std::string ApplyPort(const std::string& value, ServerSettings& settings) {
  int port = 0;
  const char* end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, port);
  if (value.empty() || error != std::errc() || stop != end || port < 1 || port > kHighestPort) {
    return Problem("port=" + value + " is not a port (1 to 65535).");
  }
  settings.port = port;
  return "";
}

std::string ApplyTls(const std::string& value, ServerSettings& settings) {
  using platform::TlsUse;
  if (value == "try") {
    settings.tls = TlsUse::kTry;
  } else if (value == "required") {
    settings.tls = TlsUse::kRequired;
  } else if (value == "off") {
    settings.tls = TlsUse::kOff;
  } else {
    return Problem("tls=" + value + " is not try, required or off.");
  }
  return "";
}

std::string ApplyMode(const std::string& value, ServerSettings& settings) {
  using platform::DataMode;
  if (value == "auto") {
    settings.mode = DataMode::kAuto;
  } else if (value == "passive") {
    settings.mode = DataMode::kPassive;
  } else if (value == "active") {
    settings.mode = DataMode::kActive;
  } else {
    return Problem("mode=" + value + " is not auto, passive or active.");
  }
  return "";
}

// The file must be there now: a missing authority would otherwise fail only at the login.
std::string ApplyCa(const std::string& value, ServerSettings& settings) {
  if (value.empty()) return Problem("ca= names no file.");
  std::error_code error;
  const auto type = std::filesystem::status(value, error).type();
  if (type == std::filesystem::file_type::not_found) {
    return Problem("ca=" + value + ": no such file.");
  }
  if (type != std::filesystem::file_type::regular) {
    return Problem("ca=" + value + " is not a file.");
  }
  settings.caFile = value;
  return "";
}

// "web" belongs to the watching over the web, which reads its own value.
constexpr SettingRule kRules[] = {
    {"port", ApplyPort}, {"tls", ApplyTls}, {"ca", ApplyCa}, {"mode", ApplyMode}, {"web", nullptr},
};

const SettingRule* RuleOf(const std::string& name) {
  for (const SettingRule& rule : kRules) {
    if (name == rule.name) return &rule;
  }
  return nullptr;
}

}  // namespace

bool IsSettingWord(const std::string& word) {
  const std::size_t equals = word.find('=');
  return equals != std::string::npos && equals > 0;
}

std::string ApplySetting(const std::string& word, ServerSettings& settings) {
  try {
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos || equals == 0) return Problem("\"" + word + "\" is no setting.");
    const std::string name = word.substr(0, equals);
    const std::string value = word.substr(equals + 1);
    const SettingRule* rule = RuleOf(name);
    if (!rule) return Problem("unknown setting \"" + name + "\" (port, tls, ca, mode).");
    if (std::find(settings.given.begin(), settings.given.end(), name) != settings.given.end()) {
      return Problem(name + " is set twice.");
    }
    settings.given.push_back(name);
    if (!rule->apply) {
      settings.reserved.emplace_back(name, value);
      return "";
    }
    return rule->apply(value, settings);
  } catch (...) {
    return "ServerInfo.dat: the settings could not be read.";
  }
}
