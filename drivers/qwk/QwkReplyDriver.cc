// Orvandel - drivers/qwk/QwkReplyDriver.cc

#include "drivers/qwk/QwkReplyDriver.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "config/Options.h"
#include "core/AreaInfo.h"
#include "core/FileUtil.h"
#include "core/LetterInfo.h"
#include "core/MailFlags.h"
#include "core/Session.h"
#include "drivers/DirListing.h"
#include "drivers/DriverSet.h"
#include "drivers/DriverTools.h"
#include "drivers/Unpacker.h"
#include "drivers/qwk/QwkDriver.h"
#include "drivers/qwk/QwkHeadersDat.h"
#include "drivers/qwk/QwkText.h"
#include "status/CharsetHints.h"

namespace orv {

namespace {

constexpr size_t NAME_LIMIT = 25;

// A file time before 1981 is no time at all: archivers that keep none give
// the DOS epoch.
constexpr std::time_t EARLIEST_TIME = 347155200;  // 1981-01-01

// Removes the files of a work directory (names beginning with "." stay),
// without changing the working directory.
void removeFilesOf(const std::string& dir) {
  std::vector<std::string> names;
  if (!platform::listDirectory(dir, &names)) return;
  for (const std::string& n : names) {
    if (!n.empty() && n[0] != '.') platform::removeFile(joinPath(dir, n));
  }
}

bool writeAll(const std::string& path, const std::string& data) {
  platform::FilePtr f = platform::openFile(path, "wb");
  if (!f) return false;
  bool ok = std::fwrite(data.data(), 1, data.size(), f.get()) == data.size();
  return std::fclose(f.release()) == 0 && ok;
}

}  // namespace

QwkReplyDriver::QwkReplyDriver(const DriverContext& context, QwkDriver& qwk)
    : context_(context), qwk_(qwk), tools_(std::make_unique<DriverTools>(context_, *this)) {
  replyName_ = qwk_.fileStem() + ".rep";
  msgName_ = qwk_.fileStem() + ".msg";
  findReplyPacket();
  keepPacketInfo();
  loadReplies();
}

QwkReplyDriver::~QwkReplyDriver() = default;

void QwkReplyDriver::findReplyPacket() {
  std::optional<std::string> found = platform::findNameNoCase(context_.options.reply, replyName_);
  if (found) replyName_ = *found;
}

void QwkReplyDriver::keepPacketInfo() {
  DirListing& listing = *context_.listing;
  std::string infwork = context_.options.infwork;
  std::optional<std::time_t> time;
  if (const char* control = listing.find("control.dat")) {
    std::string source = joinPath(listing.directory(), control);
    copyFile(source, joinPath(infwork, control));
    time = fileTime(source);
  }
  if (!time || *time < EARLIEST_TIME) {
    if (qwk_.packetTime()) time = qwk_.packetTime();
  }
  createEmptyFile(infwork, "messages.dat");
  // What the packet allowed comes back with the packet reopened from the
  // reply manager, whose stand-in has no letters to show it: headers.dat
  // (long fields) saying whether the BBS writes UTF-8, how it names the
  // sender and whether its letters begin with QWKE lines; toreader.ext
  // (the areas' rules).
  const bool utf8 = qwk_.writesUtf8();
  if (qwk_.longHeaders() || utf8) {
    QwkHeadersDat::Traits traits;
    traits.utf8 = utf8;
    traits.longFields = qwk_.longHeaders();
    traits.qwkeLines = qwk_.qwkeLinesSeen();
    traits.dialect = qwk_.dialect();
    writeAll(joinPath(infwork, "headers.dat"), QwkHeadersDat::standIn(traits));
  }
  if (const char* toreader = listing.find("toreader.ext"))
    copyFile(joinPath(listing.directory(), toreader), joinPath(infwork, toreader));
  context_.unpacker.recordPacket(time, replyName_, context_.session.systemName);
}

void QwkReplyDriver::loadReplies() {
  // A reply packet that is there but cannot be unpacked holds replies this
  // run cannot see: the tools keep it from being written over.
  std::unique_ptr<DirListing> up = tools_->bringReplyPacket(replyName_);
  if (!up) {
    // No earlier replies: nothing of another packet may be packed with ours.
    removeFilesOf(context_.options.upwork);
    return;
  }
  // A damaged reply packet is said, naming it; the packet is not opened
  // and the reply packet stays as it is.
  auto damaged = [&](const char* text) {
    fail(tools_->damagedReply(text, replyName_));
    removeFilesOf(up->directory());
  };
  const char* found = up->find(".msg");
  if (found == nullptr) return damaged("Could not open reply file.");
  std::string msgFile = found;
  platform::FilePtr f = up->openFound(msgFile, "rb");
  if (!f) return damaged("Could not open reply file.");
  std::string data;
  if (!readRest(f.get(), &data)) return damaged("Could not get reply.");
  f.reset();

  // headers.dat of the reply packet: the full fields of its replies.
  QwkHeadersDat headers;
  bool withHeaders = false;
  if (platform::FilePtr h = up->openFound("headers.dat", "rb")) {
    std::string text;
    if (readRest(h.get(), &text)) headers.parse(text);
    withHeaders = true;
    qwk_.noteLongHeaders();
    if (headers.anyUtf8()) qwk_.noteUtf8();
    qwk_.noteDialect(headers.dialect());
  }
  // A BBS that takes long fields or UTF-8 may have been sent replies in
  // UTF-8 and with QWKE lines: each text tells its set.
  if (qwk_.longHeaders() || qwk_.writesUtf8()) withHeaders = true;

  std::vector<QwkReplyFile::Stored> stored;
  if (!QwkReplyFile::parse(data, withHeaders ? &headers : nullptr, &stored))
    return damaged("Could not get reply.");
  std::string work = context_.options.work;
  for (const QwkReplyFile::Stored& s : stored) {
    // Replies written with QWKE lines: the BBS takes them (a reopened
    // packet, whose stand-in has no letters, keeps writing them).
    if (s.qwkeLines) qwk_.noteQwkeLines();
    QwkReply r;
    r.header = s.header;
    r.to = s.to;
    r.from = s.from;
    r.subject = s.subject;
    r.utf8 = s.utf8;
    r.replyId = s.replyId;
    r.replyKludge = s.replyKludge;
    r.textLength = static_cast<long>(s.text.size());
    r.textFile = ReplyTexts::newTextFile(context_.options.work, "%08d");
    if (r.textFile.empty()) return damaged("Could not get reply.");
    const std::string textFile = r.textFile;
    replies_.add(std::move(r));  // its file goes with the list, whatever happens
    if (!writeAll(textFile, s.text)) return damaged("Could not get reply.");
  }
  // The packet is written again under the name of the file it held.
  if (strcasecmp(msgFile.c_str(), msgName_.c_str()) == 0) msgName_ = msgFile;
  // Nothing of the earlier packet is packed again: what the next save packs
  // is only what it writes itself (an old headers.dat would name other
  // replies at its offsets).
  removeFilesOf(up->directory());
}

std::unique_ptr<AreaInfo> QwkReplyDriver::areaInfo(int area) {
  if (area != 0) return nullptr;
  return tools_->replyAreaInfo("QWK Replies", replies_.count());
}

LetterInfo QwkReplyDriver::replyLetter(int n) {
  const QwkReply& r = replies_.at(n);
  int local = qwk_.findArea(r.header.conference);
  int area = local >= 0 ? qwk_.firstArea() + local : 0;
  const std::string from = r.fullFrom(), to = r.fullTo(), subject = r.fullSubject();
  LetterFields f = context_.letterFields();
  f.index = n;
  f.area = area;
  f.number = n;
  f.replyTo = r.header.replyTo;
  f.attributes = r.header.isPrivate ? ATTR_PRIVATE : 0u;
  f.coding = r.utf8 ? TextCoding::Utf8 : TextCoding::Cp437;
  f.from = from;
  f.to = to;
  f.subject = subject;
  f.date = r.header.date;
  return LetterInfo(f);
}

LetterBody QwkReplyDriver::letterBody(const LetterInfo& info) {
  LetterBody out{std::string(), info.coding(), std::nullopt};
  const int letter = info.index();
  if (letter < 1 || letter > replies_.count()) return out;
  const QwkReply& r = replies_.at(letter);
  std::string& body = out.text;
  if (!QwkReplyFile::readText(r.textFile, &body)) {
    body.clear();
    return out;
  }
  if (!body.empty() && body.back() == '\n') body.pop_back();
  // Shown as it will be written: in code page 437 the byte 0xE3 is a line
  // end, so pi goes out as its substitute.
  if (!r.utf8) body = QwkText::withoutLineEndByte(body);
  if (hasLatin1Hint(body, '\x01')) out.coding = withLatin1(out.coding, true);
  return out;
}

void QwkReplyDriver::addReply(const LetterInfo& header, const AreaInfo& area,
                              const std::string& textFile, long textLength) {
  QwkReply r;
  r.utf8 = header.utf8();
  // A BBS that takes long fields gets them whole (headers.dat); the header
  // block holds the first 25 characters.
  if (qwk_.longHeaders()) {
    r.from = header.from();
    r.to = header.to();
    r.subject = header.subject();
  }
  auto brief = [&r](std::string_view view) {
    const std::string s(view);
    return (r.utf8 ? QwkText::utf8ToCp437(s) : s).substr(0, NAME_LIMIT);
  };
  r.header.from = brief(header.from());
  r.header.to = brief(header.to());
  r.header.subject = brief(header.subject());
  if (!qwk_.longHeaders() && r.utf8) {
    r.from = QwkText::cp437ToUtf8(r.header.from);
    r.to = QwkText::cp437ToUtf8(r.header.to);
    r.subject = QwkText::cp437ToUtf8(r.header.subject);
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[32];
  std::strftime(date, sizeof date, "%m-%d-%y %H:%M", &local);
  r.header.date = date;
  r.header.replyTo = header.replyTo();
  // The reply belongs to the area it is written in.
  r.header.conference = std::atoi(area.number().c_str());
  r.header.isPrivate = (header.attributes() & ATTR_PRIVATE) != 0;
  // The answered letter's message id, so that the BBS can thread the reply.
  // A reply edited again (killed and added anew) keeps the one it had.
  QwkDriver::MessageId id = qwk_.messageIdOf(r.header.conference, r.header.replyTo);
  if (id.id.empty() && r.header.replyTo != 0 && killed_.header.replyTo == r.header.replyTo) {
    id.id = killed_.replyId;
    id.kludge = killed_.replyKludge;
  }
  r.replyId = id.id;
  r.replyKludge = id.kludge;
  r.textLength = textLength;
  r.textFile = textFile;
  replies_.add(std::move(r));
}

void QwkReplyDriver::killReply(int n) {
  if (n >= 1 && n <= replies_.count()) killed_ = replies_.at(n);
  ReplyDriver::killReply(n);
}

TextCoding QwkReplyDriver::replyCoding(int) const {
  return qwk_.writesUtf8() ? TextCoding::Utf8 : TextCoding::Cp437;
}

Status QwkReplyDriver::makeReplyPacket() {
  findReplyPacket();
  return tools_->storeReplyPacket(replyName_, replies_.empty(), [this](std::string* reason) {
    const std::string upwork = context_.options.upwork;
    const bool longFields = qwk_.longHeaders() || qwk_.usesQwkeLines();
    if (!longFields && !qwk_.writesUtf8())
      return QwkReplyFile::write(joinPath(upwork, msgName_), qwk_.bbsId(), replies_.all(), reason);
    QwkReplyFile::Options options;
    options.headersDat = longFields;
    options.qwkeLines = qwk_.usesQwkeLines();
    options.utf8 = qwk_.writesUtf8();
    options.dialect = qwk_.dialect();
    // HEADERS.DAT in capitals, as the BBS programs that read it name it.
    return QwkReplyFile::write(joinPath(upwork, msgName_), joinPath(upwork, "HEADERS.DAT"),
                               qwk_.bbsId(), replies_.all(), options, reason);
  });
}

}  // namespace orv
