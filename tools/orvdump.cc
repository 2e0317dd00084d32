// Orvandel - tools/orvdump.cc
// Opens a service exactly as the reader does and prints what the reader
// sees, one TAB-separated record a line:
//
//   orvdump [--bodies] [--areas] packet FILE | hudson DIR | jam DIR |
//                                 mbox FILE | reply NAME | demo
//
// Nothing of the service is changed: no letter is marked read, no status is
// saved, no reply packet is written, and the packet is not recorded for the
// reply manager; nothing is written into the home directory either. Exit status 0, 1 for a fatal error, 2 when the service
// cannot be opened (or the arguments are wrong).

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/StartDirectory.h"
#include "config/Config.h"
#include "config/Options.h"
#include "core/FatalError.h"
#include "core/FileUtil.h"
#include "core/NetAddress.h"
#include "drivers/DriverSet.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "platform/Entries.h"
#include "platform/ExitCleanup.h"
#include "platform/Files.h"
#include "platform/Signals.h"

using namespace orv;

namespace {

const char kUsage[] =
    "usage: orvdump [--bodies] [--areas] packet FILE | hudson DIR | jam DIR | mbox FILE | "
    "reply NAME | demo\n";

// Every byte outside 0x20-0x7E, and the backslash, as \xHH.
std::string escaped(const std::string& text) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x20 || c > 0x7E || c == '\\') {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 0x0F];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// One output record: a tag and TAB-separated fields.
class Line {
 public:
  explicit Line(const char* tag) : text_(tag) {}
  Line& text(const std::string& s) {
    text_ += '\t';
    text_ += escaped(s);
    return *this;
  }
  Line& text(const char* s) { return text(std::string(s ? s : "")); }
  Line& number(long n) {
    text_ += '\t';
    text_ += std::to_string(n);
    return *this;
  }
  Line& hex(unsigned n, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "\t0x%0*x", digits, n);
    text_ += buf;
    return *this;
  }
  void print() {
    text_ += '\n';
    std::fwrite(text_.data(), 1, text_.size(), stdout);
  }

 private:
  std::string text_;
};

// The character set of a letter as its LETTER line gives it.
int codingNumber(TextCoding coding) {
  switch (coding) {
    case TextCoding::Latin1: return 1;
    case TextCoding::Utf8: return 2;
    default: return 0;
  }
}

std::string absolute(const std::string& start, const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  return start + "/" + path;
}

void dumpLetters(MailCore& core, int area, bool bodies) {
  AreaSet& areas = *core.areas();
  areas.openLetters(area);
  LetterSet& letters = *core.letters();
  bool internet = areas.isInternet(area);
  for (int k = 0; k < letters.count() && !platform::terminationRequested(); ++k) {
    std::string body;
    if (bodies) body = letters.body(k);
    const LetterInfo& letter = letters.info(k);
    std::optional<std::string> address = letter.netAddress().format(internet);
    Line("LETTER")
        .number(area)
        .number(k)
        .number(letter.globalArea())
        .number(letter.number())
        .text(std::string(letter.from()))
        .text(std::string(letter.to()))
        .text(std::string(letter.subject()))
        .text(std::string(letter.date()))
        .number(letter.replyTo())
        .hex(letter.attributes(), 4)
        .hex(letters.status(k), 4)
        .number(codingNumber(letter.coding()))
        .text(address.value_or(""))
        .print();
    if (bodies) Line("BODY").text(body).print();
  }
  core.setLetters(nullptr);
}

void dump(MailCore& core, bool bodies, bool areasOnly) {
  const Session& session = core.session();
  Line("SERVICE")
      .text(core.drivers()->formatName())
      .text(session.systemName)
      .text(session.sysopName)
      .text(session.loginName)
      .text(session.aliasName)
      .print();
  AreaSet& areas = *core.areas();
  areas.syncPersonalStatus();
  for (int i = 0; i < areas.count() && !platform::terminationRequested(); ++i) {
    const AreaInfo& area = areas.info(i);
    Line("AREA")
        .number(i)
        .text(area.number())
        .text(area.name())
        .text(area.title())
        .text(area.kindName())
        .hex(area.flags(), 2)
        .number(area.letterCount())
        .number(areas.unreadCount(i))
        .number(area.personalCount())
        .number(area.maxNameLength())
        .number(area.maxSubjectLength())
        .print();
    if (!areasOnly) dumpLetters(core, i, bodies);
  }
  std::fflush(stdout);
}

int usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool bodies = false;
  bool areasOnly = false;
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--bodies")
      bodies = true;
    else if (a == "--areas")
      areasOnly = true;
    else
      words.push_back(a);
  }
  if (words.empty()) return usage();
  const std::string& kind = words[0];
  bool known = kind == "demo" || kind == "packet" || kind == "hudson" || kind == "jam" ||
               kind == "mbox" || kind == "reply";
  if (!known || words.size() != (kind == "demo" ? 1u : 2u)) return usage();

  // A request to terminate stops the long loops, so that the work
  // directories are removed on the way out.
  platform::catchTermination();
  StartDirectory startDirectory;
  // The rc file when there is one, else the defaults: nothing is written
  // into the home directory, and standard output carries the records only.
  Status failure;
  std::unique_ptr<Config> started = Config::forReading(startDirectory.path(), &failure);
  // A bad rc file ends the tool as it ends the reader.
  if (!started) fatalError(failure.message());
  Options options = Options::from(*started);

  // A packet opened here is not recorded for the reply manager: its
  // information file goes to a private directory that is removed again. A
  // mailbox and a message base keep the reader's read marks there, which
  // are read as the reader reads them (and never written here).
  ExitCleanup removeInf;
  if (kind == "packet" || kind == "demo") {
    std::optional<std::string> inf = platform::makeTempDirectory(options.work);
    if (!inf) {
      std::fputs("Error in service\n", stderr);
      return 2;
    }
    options.inf = *inf;
    std::string path = *inf;
    removeInf.arm([path] { platform::removeTree(path); });
  }
  // The file named on the command line is the packet directory's packet,
  // or the mailbox option.
  const std::string file =
      kind == "demo" || kind == "reply" ? std::string() : absolute(startDirectory.path(), words[1]);
  if (kind == "packet") options.packet = splitPath(file, false);
  if (kind == "mbox") options.unixMail = file;
  if (kind == "jam") options.jamMsgBase = file;
  MailCore core(options);

  Status opened;
  if (kind == "demo") {
    opened = core.openDemo();
  } else if (kind == "packet") {
    opened = core.openPacket(splitPath(file, true));
  } else if (kind == "hudson" || kind == "jam") {
    opened = core.openFile(file, false);
  } else if (kind == "mbox") {
    opened = core.openFile(file, true);
  } else {
    opened = core.openReply(words[1]);
  }
  if (!opened.ok()) {
    std::fprintf(
        stderr, "%s\n",
        platform::terminationRequested() ? "Terminated by a signal." : opened.text().c_str());
    core.close();
    return 2;
  }
  dump(core, bodies, areasOnly);
  core.close();
  if (platform::terminationRequested()) {
    std::fputs("Terminated by a signal.\n", stderr);
    return 1;
  }
  return 0;
}
