// Orvandel - net/BbsList.cc

#include "net/BbsList.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "core/FileUtil.h"
#include "net/OwnFile.h"
#include "platform/Files.h"
#include "platform/Privacy.h"

namespace orv {

namespace {

// Turns the text of the BBS list into checked entries, and can add a key to one line of the file.
// Reading hands the text to parseBbsList, which splits each line into words, has the address and
// then the keys checked in turn, and records a problem for a line that fails, so a bad line costs
// only its own entry. markInsecure finds its line by the same rules for comments, words and letter
// case, but edits the raw text.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool startsWith(const std::string& s, const char* prefix) {
  // A text shorter than the prefix simply compares unequal, so no length check is needed first.
  return s.compare(0, std::string(prefix).size(), prefix) == 0;
}

// The words of a line, split at blanks and tabs.
std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

// The kind, host and port of url; false with *why when it names none.
bool readUrl(const std::string& url, BbsEntry* e, std::string* why) {
  // The lower-case copy serves only to find the scheme; the host is cut from url itself and keeps
  // its case.
  const std::string low = lower(url);
  const size_t schemeEnd = low.find("://");
  if (schemeEnd == std::string::npos) {
    *why = "the address " + url + " has no scheme (ftp://, ftpes://, ftps://, https://)";
    return false;
  }
  const std::string scheme = low.substr(0, schemeEnd);
  const std::string rest = url.substr(schemeEnd + 3);
  const size_t slash = rest.find('/');
  std::string hostPort = rest.substr(0, slash);
  const std::string path = slash == std::string::npos ? "" : lower(rest.substr(slash));
  if (hostPort.find('@') != std::string::npos) {
    *why = "the address " + url + " holds a login: put the user after it, the password in ~/.netrc";
    return false;
  }
  if (scheme == "ftp") {
    e->kind = BbsKind::Ftp;
  } else if (scheme == "ftpes") {
    e->kind = BbsKind::FtpExplicit;
  } else if (scheme == "ftps") {
    e->kind = BbsKind::FtpImplicit;
  } else if (scheme == "http" || scheme == "https") {
    // One closing slash is dropped before the endings are compared: "/x/api/qwk/" becomes
    // "/x/api/qwk", whose last 8 characters match.
    const std::string trimmed =
        path.size() > 1 && path.back() == '/' ? path.substr(0, path.size() - 1) : path;
    if (trimmed.size() >= 8 && trimmed.compare(trimmed.size() - 8, 8, "/api/qwk") == 0) {
      if (scheme == "http") {
        *why = "the API of " + url + " is served over https:// only";
        return false;
      }
      e->kind = BbsKind::Api;
    } else if (trimmed.size() >= 9 && trimmed.compare(trimmed.size() - 9, 9, "/qwk.ssjs") == 0) {
      e->kind = BbsKind::Web;
    } else {
      *why = "the address " + url + " ends neither in /qwk.ssjs nor in /api/qwk";
      return false;
    }
  } else {
    *why = "the scheme " + scheme + ":// of " + url + " is not one the reader knows";
    return false;
  }
  // [v6]:port, or host:port.
  std::string host = hostPort;
  std::string port;
  if (startsWith(host, "[")) {
    // For "[v6]:21" the bracket closes at 3, so the port is read from 5 and the host is the 2
    // characters from 1. The colons inside the brackets never count as the start of a port.
    const size_t close = host.find(']');
    if (close == std::string::npos) {
      *why = "the address " + url + " has no closing ]";
      return false;
    }
    if (close + 1 < host.size() && host[close + 1] == ':') port = host.substr(close + 2);
    host = host.substr(1, close - 1);
  } else if (const size_t colon = host.rfind(':'); colon != std::string::npos) {
    port = host.substr(colon + 1);
    host = host.substr(0, colon);
  }
  if (host.empty()) {
    *why = "the address " + url + " names no host";
    return false;
  }
  e->host = host;
  // Without a port e->port keeps its 0, which stands for the scheme's own; "host:" with nothing
  // after the colon ends up the same.
  if (!port.empty()) {
    char* end = nullptr;
    const long n = std::strtol(port.c_str(), &end, 10);
    // The end check refuses "21x" and words without digits. A number too large for long comes back
    // as the largest or smallest long, which the range refuses.
    if (*end != '\0' || n < 1 || n > 65535) {
      *why = "the port of " + url + " is not a number from 1 to 65535";
      return false;
    }
    e->port = static_cast<int>(n);
  }
  return true;
}

// One key=value of a line; false with *why when it is not one the list has.
bool readKey(const std::string& word, BbsEntry* e, std::string* why) {
  // The caller passes only words that hold a '='. Splitting at the first one keeps later ones in
  // the value, such as the padding at the end of a base64 pin.
  const size_t eq = word.find('=');
  const std::string key = lower(word.substr(0, eq));
  const std::string value = word.substr(eq + 1);
  if (key == "pin") {
    // The prefix itself is 8 characters long, so a size of 8 means that no key follows it.
    if (!startsWith(value, "sha256//") || value.size() <= 8) {
      *why = "pin= takes the server's key as sha256//<base64>";
      return false;
    }
    e->pin = value;
  } else if (key == "timeout") {
    char* end = nullptr;
    const long n = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || n < 1 || n > 86400) {
      *why = "timeout= takes seconds, from 1 to 86400";
      return false;
    }
    e->timeout = static_cast<int>(n);
  } else if (key == "insecure") {
    // Only the first letter counts, and any value not starting with y turns the flag off, so the
    // last insecure= on a line decides.
    e->insecure = !value.empty() && (value[0] == 'y' || value[0] == 'Y');
  } else if (key == "password") {
    // An empty "password=" still sets the optional, so the entry counts as having a password when
    // the file's permissions are checked.
    e->password = value;
  } else {
    *why = "the key " + key + "= is not one the list has (pin=, timeout=, insecure=, password=)";
    return false;
  }
  return true;
}

bool validName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  return true;
}

}  // namespace

bool BbsEntry::encrypted() const {
  if (kind == BbsKind::Ftp) return false;
  // Web covers both http and https, so the URL has to tell them apart. Api needs no such look,
  // since readUrl accepts it over https only.
  if (kind == BbsKind::Web) return lower(url).compare(0, 8, "https://") == 0;
  return true;
}

const char* BbsEntry::kindName() const {
  switch (kind) {
    case BbsKind::Ftp: return "FTP";
    case BbsKind::FtpExplicit:
    case BbsKind::FtpImplicit: return "FTPS";
    case BbsKind::Web: return encrypted() ? "HTTPS" : "HTTP";
    case BbsKind::Api: return "API";
  }
  return "";
}

BbsFile parseBbsList(const std::string& text, const std::string& path, bool othersCanRead) {
  BbsFile list;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // The cut comes before the line is split, so a '#' ends the line even inside a word, and a
    // value cannot contain one.
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    const std::vector<std::string> words = wordsOf(line);
    if (words.empty()) continue;
    auto problem = [&](const std::string& why) {
      list.problems.push_back(path + " line " + std::to_string(number) + ": " +
                              visibleControls(why));
    };
    BbsEntry e;
    e.line = number;
    e.name = words[0];
    if (!validName(e.name)) {
      problem("the name " + e.name + " is not a BBS id (letters, digits, - and _)");
      continue;
    }
    if (words.size() < 2) {
      problem(e.name + " has no address");
      continue;
    }
    e.url = words[1];
    std::string why;
    bool ok = readUrl(e.url, &e, &why);
    for (size_t i = 2; ok && i < words.size(); ++i) {
      // A bare word is the user only at index 2. In "NAME URL joe timeout=60" joe is the user; in
      // "NAME URL timeout=60 joe" the word joe refuses the line.
      if (words[i].find('=') == std::string::npos) {
        if (i == 2) {
          e.user = words[i];
          continue;
        }
        why = "the word " + words[i] +
              " is neither the user (it comes right after the address) nor a key=value";
        ok = false;
        break;
      }
      ok = readKey(words[i], &e, &why);
    }
    if (ok && e.password && othersCanRead) {
      why = "Permissions " + platform::permissionText(path) + " for '" + path +
            "' are too open: the password of " + e.name +
            " is not used while others can read the file (chmod 600 it)";
      ok = false;
    }
    bool twice = false;
    // Only accepted entries are compared, so the first usable line of a name wins and a line
    // refused earlier does not block a later one. Names differing only in case count as the same.
    for (const BbsEntry& other : list.entries)
      if (lower(other.name) == lower(e.name)) twice = true;
    if (ok && twice) {
      why = e.name + " is listed twice";
      ok = false;
    }
    if (!ok) {
      problem(why);
      if (e.password) platform::wipe(*e.password);
      continue;
    }
    list.entries.push_back(std::move(e));
  }
  return list;
}

std::optional<BbsFile> readBbsList(const std::string& path, std::string* reason) {
  std::string text;
  bool missing = false;
  std::string why;
  if (!readOwnFile(path, &text, &missing, &why)) {
    if (reason) *reason = missing ? std::string() : why;
    return std::nullopt;
  }
  // Bad lines do not make the read fail; they come back in the problems of the list.
  BbsFile list = parseBbsList(text, path, platform::othersMayRead(path));
  platform::wipe(text);
  return list;
}

bool markInsecure(const std::string& path, const std::string& name, std::string* reason) {
  std::string text;
  if (!readOwnFile(path, &text, nullptr, reason)) return false;
  std::string out;
  size_t at = 0;
  bool marked = false;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    // A last line without a newline gets none added, and moving at past the end of the text then
    // stops the loop.
    const bool lastLine = end == std::string::npos;
    if (lastLine) end = text.size();
    std::string line = text.substr(at, end - at);
    // Matching needs the comment gone while the output needs it kept, hence two copies of the
    // line.
    std::string body = line;
    if (const size_t hash = body.find('#'); hash != std::string::npos) body.erase(hash);
    const std::vector<std::string> words = wordsOf(body);
    if (!marked && !words.empty() && lower(words[0]) == lower(name)) {
      // Before a comment and the blanks in front of it; before a CR.
      size_t cut = line.find('#');
      if (cut == std::string::npos) cut = line.size();
      if (cut > 0 && line[cut - 1] == '\r') --cut;
      while (cut > 0 && (line[cut - 1] == ' ' || line[cut - 1] == '\t')) --cut;
      // "AB URL  # x" becomes "AB URL insecure=yes  # x". Standing after the other keys, it also
      // overrides an earlier insecure=no when the line is parsed.
      line.insert(cut, " insecure=yes");
      marked = true;
    }
    out += line;
    if (!lastLine) out += '\n';
    at = end + 1;
  }
  platform::wipe(text);
  // With no matching line the function returns before the write, so the file stays as it was.
  if (!marked) {
    if (reason) *reason = name + " is not in the list";
    return false;
  }
  const bool ok = platform::writeFile(path, out, reason);
  platform::wipe(out);
  return ok;
}

}  // namespace orv
