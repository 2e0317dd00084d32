// Orvandel - drivers/demo/DemoReplyDriver.cc

#include "drivers/demo/DemoReplyDriver.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "config/Options.h"
#include "core/AreaInfo.h"
#include "core/FileUtil.h"
#include "core/LetterInfo.h"
#include "core/Session.h"
#include "drivers/DirListing.h"
#include "drivers/DriverTools.h"
#include "drivers/Unpacker.h"
#include "drivers/demo/DemoDriver.h"
#include "platform/Files.h"

namespace orv {

namespace {

// A zero-terminated field of at most size bytes.
std::string field(const char* p, size_t size) { return std::string(p, strnlen(p, size)); }

// The file read as text (a CR before LF dropped), at most limit bytes of it
// (all with a negative limit); empty when it cannot be read.
std::string readText(const std::string& path, long limit) {
  std::string raw;
  readWholeFile(path, &raw);
  std::string text = textModeOf(raw);
  // The limit counts bytes after the CRs are dropped, while loadReplies counts a text's length
  // before that. For "a\r\nb" the length is 4 and the converted text has 3 bytes, so nothing is
  // cut.
  if (limit >= 0 && text.size() > static_cast<size_t>(limit))
    text.resize(static_cast<size_t>(limit));
  return text;
}

}  // namespace

// replyFile_ is chosen from demoService_, so demoService_ must stay declared before it in the
// class. keepPacketInfo hands replyFile_ on and therefore runs in the body, after all members are
// set.
DemoReplyDriver::DemoReplyDriver(const DriverContext& context, DemoDriver& demo)
    : context_(context),
      demo_(demo),
      demoService_(context.session.kind == ServiceKind::Demo),
      tools_(std::make_unique<DriverTools>(context_, *this)),
      replyFile_(demoService_ ? "demo.drs" : "demo.drp") {
  keepPacketInfo();
  loadReplies();
}

// Defined here because the header only declares DriverTools, and the unique_ptr needs the complete
// type to delete it.
DemoReplyDriver::~DemoReplyDriver() = default;

// Takes the reply file apart as makeReplyPacket builds it: five digits with the number of replies,
// then for each one a 168-byte header and a text ended by a NUL. Each text goes into its own work
// file.
void DemoReplyDriver::loadReplies() {
  std::unique_ptr<DirListing> listing = tools_->bringReplyPacket(replyFile_);
  if (!listing) return;
  // A damaged reply file is said, naming it; the service is not opened and
  // the reply file stays as it is.
  const std::string dir = listing->directory();
  auto damaged = [&](const char* text) {
    fail(tools_->damagedReply(text, replyFile_));
    clearDirectory(dir);
  };
  const char* found = listing->find(demoService_ ? ".drs" : ".drp");
  if (!found) return damaged("Could not open reply file.");
  std::string path = joinPath(dir, found);
  {
    auto in = platform::openFile(path, "rb");
    char count[6] = {};
    if (!in || std::fread(count, 1, 5, in.get()) != 5) return damaged("Could not open reply file.");
    int n = 0;
    // Only plain digits pass, so a sign or a blank counts as damage; "00012" gives 12.
    for (int i = 0; i < 5; ++i) {
      if (count[i] < '0' || count[i] > '9') return damaged("Could not open reply file.");
      n = n * 10 + (count[i] - '0');
    }
    std::string work = context_.options.work;
    for (int k = 0; k < n; ++k) {
      char header[kHeaderSize];
      if (std::fread(header, 1, kHeaderSize, in.get()) != kHeaderSize)
        return damaged("Could not get reply.");
      std::string textFile = ReplyTexts::newTextFile(work, "1.%03d");
      auto out = textFile.empty() ? nullptr : platform::openFile(textFile, "wb");
      if (!out) return damaged("Could not get reply.");
      long length = 0;
      int c;
      bool written = true;
      // Testing written first stops the loop before another byte is taken once a write has failed.
      // The NUL is neither written nor counted, and the end of the file ends a text as well.
      while (written && (c = std::fgetc(in.get())) != EOF && c != 0) {
        written = std::fputc(c, out.get()) != EOF;
        ++length;
      }
      // Closed by hand because buffered bytes may fail to reach the disk only at fclose. The call
      // stands before "&& written" so that it runs after a failed write too.
      written = std::fclose(out.release()) == 0 && written;
      if (!written) {
        platform::removeFile(textFile);
        return damaged("Could not get reply.");
      }
      replies_.add({field(header, 36), field(header + 36, 36), field(header + 72, 72),
                    field(header + 144, 24), textFile, length});
    }
  }
  platform::removeFile(path);
}

std::unique_ptr<AreaInfo> DemoReplyDriver::areaInfo(int area) {
  if (area != 0) return nullptr;
  return tools_->replyAreaInfo("Demo Replies", replies_.count());
}

// Replies are numbered from 1, and index and number are both n; letterBody finds the reply again
// by that index.
LetterInfo DemoReplyDriver::replyLetter(int n) {
  const Reply& r = replies_.at(n);
  int area = demo_.testArea() + 1;  // the test area's global number
  LetterFields f = context_.letterFields();
  f.index = n;
  f.area = area;
  f.number = n;
  f.from = r.from;
  f.to = r.to;
  f.subject = r.subject;
  f.date = r.date;
  return LetterInfo(f);
}

LetterBody DemoReplyDriver::letterBody(const LetterInfo& info) {
  LetterBody out{std::string(), info.coding(), std::nullopt};
  const int letter = info.index();
  if (letter >= 1 && letter <= replies_.count()) {
    const Reply& r = replies_.at(letter);
    out.text = readText(r.textFile, r.textLength);
    // Only one line end goes: "Hi\n\n" becomes "Hi\n".
    if (!out.text.empty() && out.text.back() == '\n') out.text.pop_back();
  }
  return out;
}

void DemoReplyDriver::keepPacketInfo() {
  if (demoService_) return;
  createEmptyFile(context_.options.infwork, "demo.pkt");
  context_.unpacker.recordPacket(std::nullopt, replyFile_, context_.session.systemName);
}

// Each field is cut to one byte less than its place in the stored header, so a NUL always follows
// it there. The date format fills its 23 characters exactly, as in "Jan 05, 2024   12:34:56". Only
// the path of the text file is kept, so the file must still exist when makeReplyPacket reads it.
void DemoReplyDriver::addReply(const LetterInfo& header, const AreaInfo&,
                               const std::string& textFile, long textLength) {
  char date[32] = "";
  std::time_t now = std::time(nullptr);
  struct tm local;
  if (localtime_r(&now, &local)) std::strftime(date, sizeof date, "%b %d, %Y   %H:%M:%S", &local);
  replies_.add({std::string(header.from().substr(0, 35)), std::string(header.to().substr(0, 35)),
                std::string(header.subject().substr(0, 71)), std::string(date).substr(0, 23),
                textFile, textLength});
}

// Each replace swaps as many bytes as it puts in, so the string keeps its 168 bytes and later
// offsets hold. With "Ann" as sender, bytes 0 to 2 change and 3 to 35 stay NUL.
std::string DemoReplyDriver::storedHeader(const Reply& r) {
  std::string h(kHeaderSize, '\0');
  h.replace(0, std::min<size_t>(r.from.size(), 35), r.from, 0, 35);
  h.replace(36, std::min<size_t>(r.to.size(), 35), r.to, 0, 35);
  h.replace(72, std::min<size_t>(r.subject.size(), 71), r.subject, 0, 71);
  h.replace(144, std::min<size_t>(r.date.size(), 23), r.date, 0, 23);
  return h;
}

Status DemoReplyDriver::makeReplyPacket() {
  std::string upwork = context_.options.upwork;
  return tools_->storeReplyPacket(
      replyFile_, replies_.empty(), [this, upwork](std::string* reason) {
        char count[8];
        std::snprintf(count, sizeof count, "%05d", replies_.count() % 100000);
        std::string data(count, 5);
        for (const Reply& r : replies_.all()) {
          data += storedHeader(r);
          // The whole text file is read, whatever textLength says; the NUL added after it is what
          // loadReplies stops at.
          data += readText(r.textFile, -1);
          data += '\0';
        }
        return platform::writeFile(joinPath(upwork, replyFile_), data, reason);
      });
}

}  // namespace orv
