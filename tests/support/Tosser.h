// Orvandel - tests/support/Tosser.h
// CrashMail II, the FidoNet tosser Debian ships, set up in a directory of
// its own: its configuration, inbound and outbound directories and JAM
// bases. crashwrite makes a packet of a letter, crashmail tosses packets
// into the bases and scans the bases out into packets again.
//
//   Tosser t(dir.path(), {"2:240/1"}, "2:240/0",
//            {{"TEST.ECHO", Tosser::Echo}, {"NETMAIL", Tosser::Netmail}});
//   t.write({"Alice", "2:240/2", "All", "", "Hello", "TEST.ECHO", "Hi.\n"});
//   ASSERT_TRUE(t.toss());
//   // the base t.base("TEST.ECHO") holds the letter

#pragma once

#include <string>
#include <vector>

namespace orvtest {

class Tosser {
 public:
  enum Kind { Echo, Netmail };
  struct Area {
    std::string tag;
    Kind kind = Echo;
    int keep = 0;  // KEEPNUM: maintain() deletes all but this many; 0: all stay
  };
  struct Letter {
    std::string from, fromAddress;  // the sender and the node it comes from
    std::string to, toAddress;      // toAddress: a netmail's destination
    std::string subject;
    std::string area;  // the echo's tag; empty: a netmail
    std::string text;  // may begin with control lines (^A...), which the toss makes kludges
    std::string origin;
  };

  // True when crashmail and crashwrite are installed.
  static bool available();

  // A system of the addresses akas (the first its main one), linked to the
  // node link (every echo is exported to it), with the areas in JAM bases
  // dir/msg/<tag in lower case, dots as underscores>.
  Tosser(const std::string& dir, const std::vector<std::string>& akas, const std::string& link,
         const std::vector<Area>& areas);

  // A packet of the letter in dir/pkt, made by crashwrite; false (why in
  // error()) when it fails.
  bool write(const Letter& letter);
  // Tosses every packet of directory (default dir/pkt) into the bases.
  bool toss(const std::string& directory = std::string());
  // Scans the areas a scan list (echomail.jam) names into packets for
  // their links, in dir/out.
  bool scanDotJam(const std::string& list);
  // Copies the packets of the outbound (the netmail kept as .out, .cut,
  // .dut or .hut files by flavour, and .pkt files) into directory as .pkt
  // files, as a mailer delivers them; the number copied.
  int deliver(const std::string& directory) const;
  // crashmaint MAINT: sets the deleted flag of the messages past KEEPNUM.
  bool maintain();

  // The base path (no extension) of area tag, and the directory of bases.
  std::string base(const std::string& tag) const;
  std::string baseDir() const { return dir_ + "/msg"; }
  // The configuration file, which is also an area list for JamAreas.
  std::string config() const { return dir_ + "/crashmail.prefs"; }
  // The directory where scanned-out packets go.
  std::string outbound() const { return dir_ + "/out"; }
  // What the last failing command said.
  const std::string& error() const { return error_; }

 private:
  bool run(const std::vector<std::string>& argv);

  std::string dir_;
  std::string aka_;  // the main address, where the packets crashwrite makes go
  std::string error_;
};

}  // namespace orvtest
