// Orvandel - bench/Report.cc

#include "bench/Report.h"

#include <sstream>

namespace bench {

namespace {

// Turns the text that measuring processes print into results and shows them, per format, as a
// table of medians, ratios to floors and budget verdicts. parseResult fills a FormatResult.
// writeReport then walks kRows, takes the ratio column from floorOf and the verdict column from
// verdictOf, which runs through budgets(). The measure name ties samples, rows, floors and budgets
// together, so it must be spelled alike in all of them. The count of missed budgets is passed by
// pointer through verdictOf and becomes writeReport's return value.
constexpr double kMiB = 1024.0 * 1024.0;

// "50,000"
std::string grouped(double value) {
  // Adding 0.5 before the cast cuts the fraction rounds to the nearest whole number: 49999.6
  // becomes 50000.
  std::string digits = std::to_string(static_cast<long long>(value + 0.5));
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the digits still to come are a multiple of three: in "50000" that is i =
    // 2, giving "50,000". Without i > 0, "100000" would start with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// What each measure is called in the table; the floors first.
struct Row {
  const char* measure;
  const char* label;
};
// The order here is the order of the table. A budget on a new measure needs a row here or a line
// of its own in writeReport, as peak, list_bytes and anon_bytes have; otherwise verdictOf is not
// asked about it.
const Row kRows[] = {
    {"floor_unpack", "unpacking alone (unzip)"},
    {"floor_inflate", "inflating alone (bsdtar -xOf)"},
    {"floor_mutt", "mutt from start to its index"},
    {"floor_alpine", "alpine from start to its index"},
    {"start", "start to letter list"},
    {"open", "open to area list"},
    {"list", "letter list of largest area"},
    {"headers", "open and every letter list"},
    {"back_number", "back to that list, number order"},
    {"back_subject", "back to it, subject order"},
    {"thread", "that list in thread order"},
    {"floor_read", "plain line read of text file"},
    {"bodies", "text of every letter"},
    {"lists_bodies", "every area listed, every text"},
    {"search", "search through every letter"},
    {"floor_grep", "grep -c -i of the mailbox"},
    {"save", "saving the read status"},
    {"kludge_flood", "letter of 320,000 kludge lines"},
    {"floor_curl", "curl alone"},
    {"fetch", "fetching with the reader's code"},
};

// The floor each measure is compared with in the table.
const char* floorOf(Format format, const std::string& measure) {
  bool packet = format == Format::Qwk || format == Format::BlueWave;
  if (measure == "open") return packet ? "floor_inflate" : "floor_read";
  if (measure == "headers") return "floor_unpack";
  // The large real mailbox has start budgets against both alpine and mutt. Alpine's ratio takes
  // the column, and verdictOf adds mutt's in brackets.
  if (measure == "start") return format == Format::LargeRealMailbox ? "floor_alpine" : "floor_mutt";
  if (measure == "fetch") return "floor_curl";
  if (measure == "bodies") return "floor_read";
  if (measure == "search")
    return format == Format::LargeRealMailbox ? "floor_grep" : "lists_bodies";
  // Going back takes a fraction of a millisecond in the packets' lists of
  // 10,000: a ratio of such times says nothing. The mailbox's is shown: in
  // subject order the status words are read out of their order, a steady
  // 2 x number order over many repetitions, which no budget judges.
  if (measure == "back_subject") return format == Format::Mailbox ? "back_number" : nullptr;
  // Without a floor the ratio column stays blank, and a budget that has one shows its ratio in the
  // verdict.
  return nullptr;
}

// Writes a table line without its trailing blanks.
void putLine(std::FILE* out, std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  std::fprintf(out, "%s\n", line.c_str());
}

// A floor not listed here is shown as "read", so a new one needs its own line. The name is made a
// std::string because == on two char pointers would compare addresses.
const char* floorName(const char* floor) {
  const std::string f = floor;
  if (f == "floor_unpack") return "unpack";
  if (f == "floor_mutt") return "mutt";
  if (f == "floor_alpine") return "alpine";
  if (f == "floor_inflate") return "inflate";
  if (f == "floor_grep") return "grep";
  if (f == "floor_curl") return "curl";
  if (f == "lists_bodies") return "reading";
  if (f == "back_number") return "number";
  return "read";
}

// Whether the budget can be judged: its floor was measured.
bool judged(const FormatResult& r, const Budget& b) { return !b.floor || r.samples.has(b.floor); }

// The value a budget is checked against: a ratio, seconds or MiB.
double measured(const FormatResult& r, const Budget& b) {
  // The three memory measures come from info, not from the samples. For the peak, 65536 KiB gives
  // 64 MiB, which just meets the mailbox budget.
  if (std::string(b.measure) == "peak") return r.infoValue("peak_kb") * 1024.0 / kMiB;
  if (std::string(b.measure) == "list_bytes") return r.infoValue("list_bytes_per_letter");
  if (std::string(b.measure) == "anon_bytes") return r.infoValue("anon_bytes_per_letter");
  double m = r.samples.median(b.measure);
  if (!b.floor) return m;
  double f = r.samples.median(b.floor);
  // 0.12 s over a floor of 0.20 s gives 0.6. A floor median of zero gives 0 instead of a division
  // by zero.
  return f > 0 ? m / f : 0;
}

std::string limitText(const Budget& b) {
  char buf[64];
  // The floor is tested first because a ratio limit such as 0.8 would otherwise be printed as 800
  // ms.
  if (b.floor) {
    std::snprintf(buf, sizeof buf, "<= %.2f x %s", b.limit, floorName(b.floor));
  } else if (std::string(b.measure) == "peak") {
    std::snprintf(buf, sizeof buf, "<= %.0f MiB", b.limit);
  } else if (std::string(b.measure) == "list_bytes" || std::string(b.measure) == "anon_bytes") {
    std::snprintf(buf, sizeof buf, "<= %.0f bytes", b.limit);
  } else if (b.limit < 1) {
    // Limits under one second read better in milliseconds: 0.050 becomes "<= 50 ms", while 1.0
    // becomes "<= 1.0 s".
    std::snprintf(buf, sizeof buf, "<= %.0f ms", b.limit * 1000);
  } else {
    std::snprintf(buf, sizeof buf, "<= %.1f s", b.limit);
  }
  return buf;
}

// The verdicts of the budgets on measure for r ("" when it has none); a
// missed one is counted in *missed. A budget against another floor than
// the one shown (shown: floorOf) says its ratio too.
std::string verdictOf(const FormatResult& r, const std::string& measure, int* missed) {
  std::string verdict;
  const char* shown = floorOf(r.format, measure);
  // The whole list is walked because a measure can have several budgets; their verdicts are joined
  // by "; " in list order.
  for (const Budget& b : budgets()) {
    if (b.format != r.format || measure != b.measure) continue;
    if (!verdict.empty()) verdict += "; ";
    if (!judged(r, b)) {
      // b.floor is not null here: judged accepts every budget without a floor.
      const std::string floor = b.floor;
      verdict += "budget " + limitText(b) + "  not judged: " +
                 (floor == "floor_mutt"      ? "mutt not installed"
                  : floor == "floor_alpine"  ? "alpine not installed"
                  : floor == "floor_curl"    ? "curl not installed"
                  : floor == "floor_inflate" ? "bsdtar not installed"
                                             : "no floor");
      // A budget that cannot be judged is not counted as missed.
      continue;
    }
    const double value = measured(r, b);
    // A value equal to the limit passes.
    bool ok = value <= b.limit;
    if (!ok) ++*missed;
    std::string own;
    // shown is tested for null before a string is built from it. With 0.5 s against mutt's 5 s,
    // the text added is " (0.10)".
    if (b.floor && (!shown || std::string(shown) != b.floor)) {
      char buf[48];
      std::snprintf(buf, sizeof buf, " (%.2f)", value);
      own = buf;
    }
    verdict += "budget " + limitText(b) + own + (ok ? "  ok" : "  MISSED");
  }
  return verdict;
}

}  // namespace

bool parseResult(const std::string& output, FormatResult* result) {
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string kind, name;
    double value;
    // An empty line fails here too. Lines read before a bad one stay in result, so a caller should
    // not use it after false.
    if (!(fields >> kind >> name >> value)) return false;
    if (kind == "sample") {
      // Samples of the same name add up, one per round, while a repeated info name keeps only its
      // last value.
      result->samples.add(name, value);
    } else if (kind == "info") {
      result->info[name] = value;
    } else {
      return false;
    }
  }
  return true;
}

const std::vector<Budget>& budgets() {
  // Built on the first call and then shared, so the returned reference stays valid.
  static const std::vector<Budget> kBudgets = {
      {Format::Qwk, "open", "floor_unpack", 0.8},
      {Format::Qwk, "list", nullptr, 0.050},
      {Format::Qwk, "bodies", "floor_read", 2.0},
      {Format::Qwk, "search", "lists_bodies", 1.5},
      {Format::BlueWave, "open", "floor_unpack", 0.8},
      {Format::BlueWave, "list", nullptr, 0.050},
      {Format::BlueWave, "bodies", "floor_read", 2.0},
      {Format::Mailbox, "open", "floor_read", 0.7},
      {Format::Mailbox, "list", nullptr, 1.0},
      {Format::Mailbox, "peak", nullptr, 64},
      {Format::Mailbox, "list_bytes", nullptr, 200},
      {Format::LargeMailbox, "start", "floor_mutt", 0.25},
      {Format::LargeMailbox, "anon_bytes", nullptr, 150},
      {Format::LargeRealMailbox, "start", "floor_alpine", 0.6},
      {Format::LargeRealMailbox, "start", "floor_mutt", 0.12},
      {Format::LargeRealMailbox, "search", "floor_grep", 2.0},
      {Format::LargeRealMailbox, "thread", nullptr, 0.4},
      {Format::LargeRealMailbox, "anon_bytes", nullptr, 150},
      {Format::Qwk, "open", "floor_inflate", 1.0},
      {Format::Qwk, "headers", "floor_unpack", 1.3},
      {Format::Qwk, "kludge_flood", nullptr, 0.5},
      {Format::Hudson, "open", nullptr, 0.2},
      {Format::Jam, "open", nullptr, 0.2},
      {Format::Fetch, "fetch", "floor_curl", 1.2},
  };
  return kBudgets;
}

int writeReport(const std::vector<FormatResult>& results, int rounds, std::FILE* out) {
  int missed = 0;
  std::fprintf(out, "Medians of %d rounds; ratios are medians over medians.\n", rounds);
  for (const FormatResult& r : results) {
    if (r.format == Format::Fetch)
      std::fprintf(out, "\n%s: a packet of %.1f MiB from a loopback server, side by side\n",
                   formatTitle(r.format), r.infoValue("input_bytes") / kMiB);
    else
      std::fprintf(
          out,
          "\n%s: %s letters, %s areas, largest listed %s; input %.1f MiB, text file %.1f MiB\n",
          formatTitle(r.format), grouped(r.infoValue("letters")).c_str(),
          grouped(r.infoValue("areas")).c_str(), grouped(r.infoValue("listed")).c_str(),
          r.infoValue("input_bytes") / kMiB, r.infoValue("text_bytes") / kMiB);
    for (const Row& row : kRows) {
      // A measure this format did not take gets no row, and its budgets are not looked at.
      if (!r.samples.has(row.measure)) continue;
      double m = r.samples.median(row.measure);
      std::string ratio;
      if (const char* floor = floorOf(r.format, row.measure)) {
        double f = r.samples.median(floor);
        char buf[48];
        // buf is filled only when f > 0, and the next line reads it under the same condition.
        if (f > 0) std::snprintf(buf, sizeof buf, "%5.2f x %s", m / f, floorName(floor));
        ratio = f > 0 ? buf : "";
      }
      // Call this once per measure: each call adds its missed budgets to the count again.
      std::string verdict = verdictOf(r, row.measure, &missed);
      char line[256];
      // Medians are in seconds, so 0.0125 is shown as 12.5 ms.
      std::snprintf(line, sizeof line, "  %-30s %9.1f ms  %-14s %s", row.label, m * 1000,
                    ratio.c_str(), verdict.c_str());
      putLine(out, line);
    }
    // The key's presence decides: a format that did not report this figure gets neither line nor
    // verdict.
    if (r.info.count("list_bytes_per_letter")) {
      char line[256];
      std::snprintf(line, sizeof line, "  %-30s %9.0f B   %-14s %s", "letter list heap per letter",
                    r.infoValue("list_bytes_per_letter"), "",
                    verdictOf(r, "list_bytes", &missed).c_str());
      putLine(out, line);
    }
    if (r.info.count("anon_bytes_per_letter")) {
      char line[256];
      std::snprintf(line, sizeof line, "  %-30s %9.0f B   %-14s %s", "anonymous memory per letter",
                    r.infoValue("anon_bytes_per_letter"), "",
                    verdictOf(r, "anon_bytes", &missed).c_str());
      putLine(out, line);
    }
    // Only the presence of these keys counts, not their value.
    if (r.info.count("mutt_missing"))
      putLine(out, "  mutt not installed: start to letter list not compared");
    if (r.info.count("alpine_missing"))
      putLine(out, "  alpine not installed: start to letter list not compared with it");
    if (r.info.count("curl_missing")) putLine(out, "  curl not installed: fetching not compared");
    // The peak line is printed for every format, with an empty verdict where no budget is set on
    // it.
    std::string verdict = verdictOf(r, "peak", &missed);
    char line[256];
    std::snprintf(line, sizeof line, "  %-30s %9.1f MiB %-14s %s", "peak memory",
                  r.infoValue("peak_kb") / 1024.0, "", verdict.c_str());
    putLine(out, line);
  }
  // The temporary string behind c_str() lives until the fprintf call has finished.
  std::fprintf(out, "\n%s\n",
               missed == 0 ? "Every budget is met."
                           : (std::to_string(missed) + " budget(s) missed.").c_str());
  return missed;
}

}  // namespace bench
