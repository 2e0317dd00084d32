// Orvandel - net/Netrc.cc

#include "net/Netrc.h"

#include <cctype>
#include <vector>

#include "net/OwnFile.h"
#include "platform/Environment.h"
#include "platform/Privacy.h"

namespace orv {

namespace {

// The tokens of a .netrc: words, or "quoted words" with \ escapes.
std::vector<std::string> tokensOf(const std::string& text) {
  // Walks the text once, skipping white space before each token. An unquoted token runs to the
  // next white space; a quoted one may hold spaces, so "two words" gives one token, and "" gives
  // an empty one.
  std::vector<std::string> tokens;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size()) break;
    std::string token;
    if (text[i] == '"') {
      // The backslash is dropped and the character after it is taken as it stands, so \" does not
      // end the token. Where the closing quote is missing, the token runs to the end of the text.
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        token += text[i];
      }
      ++i;
    } else {
      while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
        token += text[i++];
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

bool sameHost(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

// One pass over the tokens that stops at the first fitting machine entry. A default entry is set
// aside meanwhile, so a machine entry further down still wins over it.
std::optional<NetrcLogin> netrcLogin(const std::string& text, const std::string& host,
                                     const std::string& user) {
  std::vector<std::string> tokens = tokensOf(text);
  std::optional<NetrcLogin> found, fallback;
  size_t i = 0;
  while (i < tokens.size() && !found) {
    const std::string& t = tokens[i];
    if (t == "macdef") {
      i += 2;  // the macro's name
      continue;
    }
    if (t != "machine" && t != "default") {
      ++i;
      continue;
    }
    const bool isDefault = t == "default";
    std::string machine;
    ++i;
    if (!isDefault && i < tokens.size()) machine = tokens[i++];
    NetrcLogin entry;
    bool hasPassword = false;
    // Keywords take their value with them, so a password that happens to be the word "machine" is
    // read as a value and does not end the entry.
    while (i < tokens.size() && tokens[i] != "machine" && tokens[i] != "default") {
      if (tokens[i] == "login" && i + 1 < tokens.size()) {
        entry.login = tokens[i + 1];
        i += 2;
      } else if (tokens[i] == "password" && i + 1 < tokens.size()) {
        entry.password = tokens[i + 1];
        hasPassword = true;
        i += 2;
      } else if (tokens[i] == "account" && i + 1 < tokens.size()) {
        i += 2;
      } else {
        ++i;
      }
    }
    // An entry without a login name fits any user. For user "bob", an entry with login "alice" is
    // passed over. Continuing here loses nothing, as i already stands at the next "machine" or
    // "default", or at the end.
    if (!hasPassword || (!user.empty() && !entry.login.empty() && entry.login != user)) continue;
    if (isDefault) {
      if (!fallback) fallback = entry;
    } else if (sameHost(machine, host)) {
      found = entry;
    }
  }
  // The tokens hold passwords in clear text, so they are overwritten before the vector is freed;
  // the result has its own copies.
  for (std::string& token : tokens) platform::wipe(token);
  return found ? found : fallback;
}

std::optional<NetrcLogin> userNetrcLogin(const std::string& host, const std::string& user,
                                         std::string* refusal) {
  std::string path;
  if (auto given = platform::environmentValue("NETRC"); given && !given->empty()) {
    path = *given;
  } else if (auto home = platform::environmentValue("HOME"); home && !home->empty()) {
    path = *home + "/.netrc";
  } else {
    return std::nullopt;
  }
  std::string text;
  // A missing file and an unreadable one both end as "no login", with *refusal left as it was.
  if (!readOwnFile(path, &text)) return std::nullopt;
  std::optional<NetrcLogin> login = netrcLogin(text, host, user);
  platform::wipe(text);
  // The permissions matter only once a password would be used: a file open to others but without a
  // fitting entry gives no refusal.
  if (login && platform::othersMayRead(path)) {
    platform::wipe(login->password);
    if (refusal)
      *refusal = "Permissions " + platform::permissionText(path) + " for '" + path +
                 "' are too open: its password for " + host +
                 " is not used while others can read it (chmod 600 it)";
    return std::nullopt;
  }
  return login;
}

}  // namespace orv
