// Orvandel - drivers/qwk/QwkVoting.cc

#include "drivers/qwk/QwkVoting.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "core/FileUtil.h"
#include "drivers/qwk/QwkText.h"

namespace orv {

namespace {

// "20260101120000Z 0000" (the time zone after the digits ignored) as
// "MM-DD-YY HH:MM"; empty when it is no such time.
std::string qwkDate(const std::string& when) {
  // Only the first twelve characters are used, and they are checked for being digits, not for
  // their ranges. "20260314091500Z" gives "03-14-26 09:15": month and day come before the
  // two-digit year, and the seconds are dropped.
  if (when.size() < 12) return std::string();
  for (size_t i = 0; i < 12; ++i) {
    if (when[i] < '0' || when[i] > '9') return std::string();
  }
  return when.substr(4, 2) + "-" + when.substr(6, 2) + "-" + when.substr(2, 2) + " " +
         when.substr(8, 2) + ":" + when.substr(10, 2);
}

// The number after a key's name ("PollAnswer12" -> 12), -1 for none.
long keyIndex(const std::string& key, size_t nameLength) {
  // One to four digits must follow the name, which keeps n at 9999 or less. The name itself is not
  // looked at here: the caller compares it.
  if (key.size() <= nameLength || key.size() > nameLength + 4) return -1;
  long n = 0;
  for (size_t i = nameLength; i < key.size(); ++i) {
    if (key[i] < '0' || key[i] > '9') return -1;
    n = n * 10 + (key[i] - '0');
  }
  return n;
}

std::string toLowerAscii(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

struct Section {
  std::string kind, id;                     // "poll", "vote", "close"; the message id
  std::map<std::string, std::string> keys;  // lower-case key -> value
  // Keyed by number, so that PollAnswer10 sorts after PollAnswer2, which text keys would not do. A
  // number given twice keeps its last value.
  std::map<long, std::string> comments, answers;
};

// The header offset a section is named by ("1a80"), -1 for a message id.
long offsetName(const std::string& id) {
  // One character that is no hexadecimal digit, such as '@' or '.', makes the whole name a message
  // id. "1a80" gives 6784.
  if (id.empty() || id.size() > 12 ||
      id.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return -1;
  return std::strtol(id.c_str(), nullptr, 16);
}

}  // namespace

// Works in two steps: the lines are gathered into sections, then the polls are built before the
// ballots are counted, so that a ballot may stand ahead of its poll in the data. Results of an
// earlier call are dropped.
void QwkVoting::parse(const std::string& data, const std::function<std::string(long)>& idAt) {
  polls_.clear();
  ballots_.clear();
  std::vector<Section> sections;
  Section* current = nullptr;
  size_t pos = 0;
  while (pos < data.size()) {
    size_t nl = data.find('\n', pos);
    size_t end = nl == std::string::npos ? data.size() : nl;
    std::string line = data.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      // A header line that cannot be read leaves this null, so that the keys below it are skipped
      // and do not land in the section before.
      current = nullptr;
      size_t close = line.find(']');
      size_t colon = line.find(':');
      if (close == std::string::npos || colon == std::string::npos || colon > close) continue;
      Section s;
      s.kind = toLowerAscii(line.substr(1, colon - 1));
      s.id = trimBlanks(line.substr(colon + 1, close - colon - 1));
      sections.push_back(std::move(s));
      // Good only until the next push_back, which may move the sections; each header line resets
      // it first.
      current = &sections.back();
      continue;
    }
    // The first of the two signs splits the line, and later ones belong to the value: "Subject:
    // Re: tea" has the key "subject" and keeps "Re: tea" whole.
    size_t sep = line.find_first_of(":=");
    if (current == nullptr || sep == std::string::npos) continue;
    std::string key = toLowerAscii(trimBlanks(line.substr(0, sep)));
    std::string value = QwkText::cleanedValue(line.substr(sep + 1));
    long n;
    if ((n = keyIndex(key, 7)) >= 0 && key.compare(0, 7, "comment") == 0)
      current->comments[n] = value;
    else if ((n = keyIndex(key, 10)) >= 0 && key.compare(0, 10, "pollanswer") == 0)
      current->answers[n] = value;
    else
      current->keys[key] = value;
  }

  auto get = [](const Section& s, const char* key) {
    auto it = s.keys.find(key);
    return it == s.keys.end() ? std::string() : it->second;
  };
  std::map<std::string, size_t> byId;
  for (const Section& s : sections) {
    if (s.kind != "poll") continue;
    Poll p;
    p.offset = offsetName(s.id);
    // A poll named by an offset needs a message id from elsewhere, since ballots refer to polls by
    // id: its own key comes first, then idAt.
    p.id = p.offset < 0 ? s.id : get(s, "message-id");
    if (p.id.empty() && p.offset >= 0 && idAt) p.id = idAt(p.offset);
    p.conference = std::atoi(get(s, "conference").c_str());
    p.from = get(s, "sender");
    if (p.from.empty()) p.from = get(s, "from");
    p.to = get(s, "to");
    if (p.to.empty()) p.to = "All";
    p.subject = get(s, "subject");
    p.date = qwkDate(get(s, "whenwritten"));
    p.maxVotes = std::atoi(get(s, "maxvotes").c_str());
    for (const auto& c : s.comments) p.comments.push_back(c.second);
    for (const auto& a : s.answers) p.answers.push_back(a.second);
    // Kept as long as answers, because text() reads both with the same index.
    p.tally.assign(p.answers.size(), 0);
    const std::string utf8 = get(s, "utf8");
    if (!utf8.empty()) {
      p.utf8 = sameNoCase(utf8, "true") || sameNoCase(utf8, "yes") || utf8 == "1";
    } else {
      std::string all = p.from + p.to + p.subject;
      for (const std::string& t : p.comments) all += t;
      for (const std::string& t : p.answers) all += t;
      p.utf8 = QwkText::looksUtf8(all.data(), all.size());
    }
    // An index and not a pointer, since polls_ still grows. A poll without an id is listed but
    // gets no ballots; of two polls with the same id, the later one gets them.
    if (!p.id.empty()) byId[p.id] = polls_.size();
    polls_.push_back(std::move(p));
  }
  for (const Section& s : sections) {
    if (s.kind != "vote" && s.kind != "close") continue;
    const long offset = offsetName(s.id);
    // Noted before the poll is looked up, so that a ballot for an unknown poll is still known as a
    // vote.
    if (offset >= 0) ballots_.push_back(offset);
    auto it = byId.find(get(s, "in-reply-to"));
    if (it == byId.end()) continue;
    Poll& p = polls_[it->second];
    if (s.kind == "close") {
      p.closed = true;
      continue;
    }
    const std::string votes = get(s, "votes");
    if (votes.empty()) continue;  // an up or down vote on a letter, not a ballot
    unsigned long mask = std::strtoul(votes.c_str(), nullptr, 0);
    ++p.ballots;
    // Bit i stands for the answer at position i: votes of "5" (bits 0 and 2) count for the first
    // and third answers.
    for (size_t i = 0; i < p.tally.size() && i < 32; ++i) {
      if (mask & (1ul << i)) ++p.tally[i];
    }
  }
}

std::string QwkVoting::text(const Poll& p) {
  std::string out;
  for (const std::string& c : p.comments) out += c + "\n";
  if (!out.empty()) out += "\n";
  for (size_t i = 0; i < p.answers.size(); ++i) {
    char number[32];
    std::snprintf(number, sizeof number, "%3zu. ", i + 1);
    out += number + p.answers[i];
    // Counts appear only once a ballot has come in, so a poll without any shows bare answers and
    // not a column of zeros.
    if (p.ballots > 0) {
      const int n = p.tally[i];
      out += "  (" + std::to_string(n) + (n == 1 ? " vote)" : " votes)");
    }
    out += "\n";
  }
  out += "\n";
  if (p.maxVotes > 1) out += "Up to " + std::to_string(p.maxVotes) + " answers may be chosen.\n";
  out += p.closed ? "This poll is closed.\n" : "Votes are cast at the BBS.\n";
  return out;
}

}  // namespace orv
