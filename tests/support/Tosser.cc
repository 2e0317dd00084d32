// Orvandel - tests/support/Tosser.cc

#include "tests/support/Tosser.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/support/ChildProcess.h"

namespace orvtest {

namespace {

// Runs the CrashMail programs as child processes in one directory tree, which the constructor
// creates together with the configuration file they read. A letter goes from write, through
// crashwrite, into a packet in pkt, and toss moves it from there into the JAM bases. scanDotJam
// sends letters the other way, and deliver copies the resulting packets out of out into a
// directory another system can toss. The commands go through run, which keeps the output of a
// failing one in error_. Tags become file names here (TEST.ECHO gives test_echo), so tags that
// differ only in case or in dot against underscore share one base.
std::string baseName(const std::string& tag) {
  std::string out;
  for (char c : tag)
    out += c == '.' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

void writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

}  // namespace

bool Tosser::available() {
  return access("/usr/bin/crashmail", X_OK) == 0 && access("/usr/bin/crashwrite", X_OK) == 0;
}

// akas must not be empty: front() of an empty vector is undefined, and the first address goes into
// the route and area lines and into aka_.
Tosser::Tosser(const std::string& dir, const std::vector<std::string>& akas,
               const std::string& link, const std::vector<Area>& areas)
    : dir_(dir), aka_(akas.front()) {
  // create_directories also makes missing parents and accepts existing directories, so dir itself
  // need not exist yet.
  for (const char* sub : {"in", "out", "tmp", "pkt", "msg"})
    std::filesystem::create_directories(dir_ + "/" + sub);
  std::string prefs = "SYSOP \"Test Sysop\"\n";
  prefs += "LOGFILE \"" + dir_ + "/crashmail.log\"\nLOGLEVEL 3\n";
  prefs += "DUPEFILE \"" + dir_ + "/dupes\" 200\nDUPEMODE IGNORE\nLOOPMODE IGNORE\n";
  prefs += "DEFAULTZONE 2\nIMPORTSEENBY\nJAM_LINK\n";
  for (const char* key : {"INBOUND \"/in", "OUTBOUND \"/out", "TEMPDIR \"/tmp",
                          "CREATEPKTDIR \"/tmp", "PACKETDIR \"/out"}) {
    std::string k = key;
    const size_t quote = k.find('"');
    // Each key has an opening quote but no closing one. The split after the quote lets the
    // directory in: with dir_ "/t/x", INBOUND "/in becomes INBOUND "/t/x/in".
    prefs += k.substr(0, quote + 1) + dir_ + k.substr(quote + 1) + "\"\n";
  }
  prefs += "STATSFILE \"" + dir_ + "/stats\"\n";
  for (const std::string& aka : akas) prefs += "AKA " + aka + "\n";
  prefs += "NODE " + link + " \"\" \"\"\n";
  // Netmail not for this system goes to the link.
  prefs += "ROUTE \"*:*/*.*\" \"" + link + "\" " + akas.front() + "\n";
  prefs += "AREA \"BAD\" " + akas.front() + " JAM \"" + dir_ + "/msg/bad\"\n";
  for (const Area& a : areas) {
    if (a.kind == Netmail) {
      prefs += "NETMAIL \"" + a.tag + "\" " + akas.front() + " JAM \"" + base(a.tag) + "\"\n";
    } else {
      prefs += "AREA \"" + a.tag + "\" " + akas.front() + " JAM \"" + base(a.tag) + "\"\n";
      prefs += "EXPORT " + link + "\n";
    }
    // The limit belongs to the area lines just written, so it has to be added before the next area
    // starts.
    if (a.keep > 0) prefs += "KEEPNUM " + std::to_string(a.keep) + "\n";
  }
  writeText(config(), prefs);
}

std::string Tosser::base(const std::string& tag) const { return baseDir() + "/" + baseName(tag); }

bool Tosser::run(const std::vector<std::string>& argv) {
  ChildOptions options;
  options.directory = dir_;
  options.timeoutSeconds = 30;
  ChildResult r = runChild(argv, options);
  if (r.status == 0) return true;
  // Only a failure writes error_, so after a success it still holds the text of an earlier
  // failure. argv must hold at least the program's path.
  error_ = argv[0] + " " + (argv.size() > 1 ? argv[1] : "") + ": status " +
           std::to_string(r.status) + "\n" + r.out + r.err;
  return false;
}

bool Tosser::write(const Letter& l) {
  // The counter is shared by all Tosser objects of the process, so no letter overwrites the text
  // file of an earlier one, even when two of them use the same directory.
  static int serial = 0;
  const std::string text = dir_ + "/letter" + std::to_string(++serial) + ".txt";
  writeText(text, l.text);
  std::vector<std::string> argv = {"/usr/bin/crashwrite",
                                   "DIR",
                                   dir_ + "/pkt",
                                   "FROMNAME",
                                   l.from,
                                   "FROMADDR",
                                   l.fromAddress,
                                   "TONAME",
                                   l.to,
                                   "SUBJECT",
                                   l.subject,
                                   "TEXT",
                                   text,
                                   "PKTTOADDR",
                                   aka_};
  // Optional arguments are left out entirely when empty; a letter without an area is thus passed
  // as a netmail.
  if (!l.toAddress.empty()) {
    argv.push_back("TOADDR");
    argv.push_back(l.toAddress);
  }
  if (!l.area.empty()) {
    argv.push_back("AREA");
    argv.push_back(l.area);
  }
  if (!l.origin.empty()) {
    argv.push_back("ORIGIN");
    argv.push_back(l.origin);
  }
  return run(argv);
}

bool Tosser::toss(const std::string& directory) {
  return run({"/usr/bin/crashmail", "SETTINGS", config(), "TOSSDIR",
              directory.empty() ? dir_ + "/pkt" : directory, "NOSECURITY"});
}

int Tosser::deliver(const std::string& directory) const {
  std::filesystem::create_directories(directory);
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(outbound())) {
    const std::string ext = e.path().extension().string();
    if (ext != ".pkt" && ext != ".out" && ext != ".cut" && ext != ".dut" && ext != ".hut") continue;
    // The tosser takes packets by names of eight hexadecimal digits.
    char name[16];
    // Numbering starts again at 00000001.pkt with each call, and copy_file throws when the target
    // exists, so directory must not hold packets of an earlier delivery. The originals stay in the
    // outbound.
    std::snprintf(name, sizeof name, "%08x.pkt", static_cast<unsigned>(++n));
    std::filesystem::copy_file(e.path(), directory + "/" + name);
  }
  return n;
}

bool Tosser::maintain() { return run({"/usr/bin/crashmaint", "SETTINGS", config(), "MAINT"}); }

bool Tosser::scanDotJam(const std::string& list) {
  return run({"/usr/bin/crashmail", "SETTINGS", config(), "SCANDOTJAM", list});
}

}  // namespace orvtest
