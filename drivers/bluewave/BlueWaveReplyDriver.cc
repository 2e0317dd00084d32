// Orvandel - drivers/bluewave/BlueWaveReplyDriver.cc

#include "drivers/bluewave/BlueWaveReplyDriver.h"

#include <strings.h>

#include <cstdio>
#include <ctime>

#include "config/Options.h"
#include "core/AreaInfo.h"
#include "core/FileUtil.h"
#include "core/LetterInfo.h"
#include "core/MailFlags.h"
#include "core/Session.h"
#include "drivers/DirListing.h"
#include "drivers/Unpacker.h"
#include "drivers/bluewave/BlueWaveDriver.h"
#include "drivers/bluewave/BlueWaveFields.h"
#include "core/Utf8.h"
#include "core/Utf8Text.h"
#include "platform/Files.h"
#include "platform/ReadAt.h"

namespace orv {

namespace {

// Keeps the replies to a packet, each an upload record with a text file, and turns them into a
// reply packet and back. Construction first sets aside the packet's info files, then loads an
// earlier reply packet, moving its texts into the work directory. New replies join the same list,
// and makeReplyPacket writes the whole list out again through writePacketFiles. Texts are held
// with line feeds as line ends, and the noted lengths count them in that form. The reader supplies
// the base name and user address and must outlive this driver.
std::string formatted(const char* format, const std::string& base) {
  char name[32];
  std::snprintf(name, sizeof name, format, base.c_str());
  return name;
}

// A packet text with its line ends as line feeds: carriage returns end lines
// and line feeds are dropped, unless the text has no carriage return at all.
std::string packetTextToLines(const std::string& raw) {
  // For example "a\r\nb\r" becomes "a\nb\n", while "a\nb\n" has no carriage return and stays as it
  // is.
  if (raw.find('\r') == std::string::npos) return raw;
  std::string text;
  text.reserve(raw.size());
  for (char c : raw) {
    if (c == '\r')
      text += '\n';
    else if (c != '\n')
      text += c;
  }
  return text;
}

// The control line that marks a UTF-8 reply text (before its first line).
const char kUtf8Line[] =
    "\x01"
    "CHRS: UTF-8 4\n";

// A UTF-8 field in at most capacity bytes, never cut inside a character.
std::string utf8Bytes(const std::string& text, std::size_t capacity) {
  if (text.size() <= capacity) return text;
  // Steps back while the first byte to be cut off continues a character. With a capacity of 35 and
  // a two-byte character at bytes 34 and 35, byte 35 is such a byte, so the text ends at 34 and
  // the character is left out whole.
  std::size_t end = capacity;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

BlueWaveReplyDriver::BlueWaveReplyDriver(const DriverContext& context, BlueWaveDriver& reader)
    : context_(context),
      reader_(reader),
      tools_(std::make_unique<DriverTools>(context_, *this)),
      packetName_(formatted("%.8s.new", reader.baseName())) {
  // Both steps use packetName_, which is built from at most 8 characters of the base name:
  // "LONGPACKET" gives "LONGPACK.new".
  keepPacketInfo();
  loadReplies();
}

BlueWaveReplyDriver::~BlueWaveReplyDriver() = default;

void BlueWaveReplyDriver::keepPacketInfo() {
  const std::string infwork = context_.options.infwork;
  const std::string& base = reader_.baseName();
  copyFile(reader_.infPath(), joinPath(infwork, formatted("%.8s.inf", base)));
  createEmptyFile(infwork, formatted("%.8s.mix", base));
  createEmptyFile(infwork, formatted("%.8s.fti", base));
  createEmptyFile(infwork, formatted("%.8s.dat", base));
  context_.unpacker.recordPacket(fileTime(reader_.infPath()), packetName_,
                                 context_.session.systemName);
}

// Reads the records first, from the .upl file if it is usable and otherwise from the older files,
// and takes the texts only when all records are in.
void BlueWaveReplyDriver::loadReplies() {
  std::unique_ptr<DirListing> upwork = tools_->bringReplyPacket(packetName_);
  if (!upwork) {
    // No earlier replies: nothing of another packet may be packed with ours.
    clearDirectory(context_.options.upwork);
    return;
  }
  const std::string dir = upwork->directory();
  auto pathOf = [&](const char* ending) -> std::string {
    const char* name = upwork->find(ending);
    return name ? joinPath(dir, name) : std::string();
  };
  const std::string upl = pathOf(".upl"), upi = pathOf(".upi"), net = pathOf(".net");
  // A damaged reply packet is said, naming it; the packet is not opened
  // and the reply packet stays as it is.
  auto damaged = [&](const char* text) {
    fail(tools_->damagedReply(text, packetName_));
    clearDirectory(dir);
  };

  bool loaded = false;
  if (!upl.empty()) {
    platform::FilePtr f = platform::openFile(upl, "rb");
    unsigned char head[BW_UPL_HEADER_SIZE];
    if (f && std::fread(head, 1, sizeof head, f.get()) == sizeof head) {
      long headerLength = readLE16(head + 112);
      long recordLength = readLE16(head + 114);
      long size = fileSize(upl);
      // A record length of 0 would be divided by below; such a file counts as not loaded and the
      // older files are tried.
      if (recordLength > 0) {
        long count = size > headerLength ? (size - headerLength) / recordLength : 0;
        // Reads no further than the declared record length, so bytes of the next record never get
        // into this one; the record is told how many bytes it was given.
        size_t used = recordLength < BW_UPL_RECORD_SIZE ? static_cast<size_t>(recordLength)
                                                        : BW_UPL_RECORD_SIZE;
        unsigned char rec[BW_UPL_RECORD_SIZE];
        for (long i = 0; i < count; ++i) {
          long long pos = headerLength + static_cast<long long>(i) * recordLength;
          if (platform::readAt(f.get(), pos, rec, used) != used)
            return damaged("Could not get reply.");
          replies_.add({BwUploadRecord(rec, used), std::string(), 0});
        }
        // Set even when there are no records: a sound but empty .upl file does not send the loader
        // on to the older files.
        loaded = true;
      }
    }
  }
  if (!loaded) {
    // An older reply packet: the netmail of the .net file first, then the
    // ordinary replies of the .upi file.
    platform::FilePtr fi = upi.empty() ? nullptr : platform::openFile(upi, "rb");
    // In the older form the .upi file has to be there, while a missing .net file only means there
    // is no netmail.
    if (!fi) return damaged("Could not open reply file.");
    if (!net.empty()) {
      platform::FilePtr fn = platform::openFile(net, "rb");
      if (!fn) return damaged("Could not get reply.");
      long count = fileSize(net) / BW_NET_RECORD_SIZE;
      unsigned char rec[BW_NET_RECORD_SIZE];
      for (long i = 0; i < count; ++i) {
        long long pos = static_cast<long long>(i) * BW_NET_RECORD_SIZE;
        if (platform::readAt(fn.get(), pos, rec, sizeof rec) != sizeof rec)
          return damaged("Could not get reply.");
        replies_.add({BwUploadRecord::fromNet(rec), std::string(), 0});
      }
    }
    long size = fileSize(upi);
    // Counts whole records after the header; a file no longer than its header has none.
    long count = size > BW_UPI_HEADER_SIZE ? (size - BW_UPI_HEADER_SIZE) / BW_UPI_RECORD_SIZE : 0;
    unsigned char rec[BW_UPI_RECORD_SIZE];
    for (long i = 0; i < count; ++i) {
      long long pos = BW_UPI_HEADER_SIZE + static_cast<long long>(i) * BW_UPI_RECORD_SIZE;
      if (platform::readAt(fi.get(), pos, rec, sizeof rec) != sizeof rec)
        return damaged("Could not get reply.");
      replies_.add({BwUploadRecord::fromUpi(rec), std::string(), 0});
    }
  }

  // The texts are taken in place, so each reply gets its file and length here. One missing text
  // makes the whole packet count as damaged.
  for (Reply& r : replies_.all())
    if (!takeText(r)) return damaged("Could not get reply.");
  // Nothing of the earlier packet is packed again: what the next save packs
  // is only what it writes itself.
  clearDirectory(dir);
}

// Moves one reply's text from "upwork" to the work directory, changing its line ends on the way,
// and notes its new path and length.
bool BlueWaveReplyDriver::takeText(Reply& reply) {
  // The name comes from the reply packet: it must name a file of "upwork".
  const std::string name = reply.record.fileName();
  const std::string upwork = context_.options.upwork;
  std::optional<std::string> stored;
  // The stored file may differ from the record in letter case, so its real name is looked up; the
  // copy in the work directory takes the record's spelling.
  if (bwIsPlainFileName(name)) stored = platform::findNameNoCase(upwork, name);
  std::string raw;
  if (!stored || !readWholeFile(joinPath(upwork, *stored), &raw)) return false;
  std::string text = packetTextToLines(raw);
  // A reply written in UTF-8 is one again; its mark is written anew.
  if (text.compare(0, sizeof kUtf8Line - 1, kUtf8Line) == 0) {
    // The size is one less than the array's because the closing zero is not part of the text. The
    // mark must go, or the next packing would put a second one before it.
    text.erase(0, sizeof kUtf8Line - 1);
    reply.utf8 = true;
    reply.from = reply.record.from();
    reply.to = reply.record.to();
    reply.subject = reply.record.subject();
  }
  std::string path = joinPath(context_.options.work, name);
  // The copy is written before the original is removed, so a failed write loses nothing. As the
  // original is then gone, a second record naming the same file fails in the lookup above.
  if (!platform::writeFile(path, text)) return false;
  if (!platform::removeFile(joinPath(upwork, *stored))) return false;
  reply.textFile = path;
  // Counted after the line ends were changed and the mark removed, which is the form letterBody
  // and writePacketFiles measure.
  reply.textLength = static_cast<long>(text.size());
  return true;
}

std::unique_ptr<AreaInfo> BlueWaveReplyDriver::areaInfo(int area) {
  if (area != 0) return nullptr;
  return tools_->replyAreaInfo("Blue Wave Replies", replies_.count());
}

// Builds the list entry from the upload record. The area is looked up by the tag in the record, as
// the record holds no area number.
LetterInfo BlueWaveReplyDriver::replyLetter(int n) {
  const BwUploadRecord& r = replies_.at(n).record;
  const int area = context_.areas.areaNamed(r.areaTag());
  unsigned attributes = r.netAttributes() | (r.isPrivate() ? ATTR_PRIVATE : 0u);
  NetAddress address;
  if (r.isNetmail()) {
    address.set(r.destZone(), r.destNet(), r.destNode(), r.destPoint());
    // When an Internet address is present it replaces the node address set just above.
    std::string internet = r.internetAddress();
    if (!internet.empty()) address.parse(internet);
  }
  const Reply& reply = replies_.at(n);
  // UTF-8 replies show the fields kept beside the record, because those in the record may have
  // been cut to fit or turned into code page 437.
  const std::string from = reply.utf8 ? reply.from : r.from();
  const std::string to = reply.utf8 ? reply.to : r.to();
  const std::string subject = reply.utf8 ? reply.subject : r.subject();
  const std::string date = DriverTools::dateText(static_cast<std::time_t>(r.time()));
  LetterFields f = context_.letterFields();
  f.coding = reply.utf8 ? TextCoding::Utf8 : TextCoding::Cp437;
  f.index = n;
  f.area = area;
  f.number = n;
  f.replyTo = static_cast<int>(r.replyTo());
  f.attributes = attributes;
  f.from = from;
  f.to = to;
  f.subject = subject;
  f.date = date;
  f.address = r.isNetmail() ? &address : nullptr;
  return LetterInfo(f);
}

LetterBody BlueWaveReplyDriver::letterBody(const LetterInfo& info) {
  LetterBody out{std::string(), info.coding(), std::nullopt};
  const int letter = info.index();
  // Replies count from 1, so 0 is out of range and the last valid number equals the count.
  if (letter < 1 || letter > replies_.count()) return out;
  const Reply& r = replies_.at(letter);
  std::string raw;
  if (!readWholeFile(r.textFile, &raw)) return out;
  std::string& text = out.text;
  text = textModeOf(raw);
  // Never shows more than the length noted for the reply; then one closing line feed is removed,
  // so an empty last line before it remains.
  if (text.size() > static_cast<size_t>(r.textLength))
    text.resize(static_cast<size_t>(r.textLength));
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return out;
}

// Fills the upload record from the header and the area. The text file is only noted here and is
// read when the packet is written, so it must stay in place and unchanged until then.
void BlueWaveReplyDriver::addReply(const LetterInfo& header, const AreaInfo& area,
                                   const std::string& textFile, long textLength) {
  BwUploadRecord r;
  const bool utf8 = header.coding() == TextCoding::Utf8;
  const std::string from(header.from()), to(header.to()), subject(header.subject());
  // A UTF-8 field is cut here at a character's start to the room the record has for it: 35 bytes
  // for names, 71 for the subject.
  r.setFrom(utf8 ? utf8Bytes(from, 35) : from);
  r.setTo(utf8 ? utf8Bytes(to, 35) : to);
  r.setSubject(utf8 ? utf8Bytes(subject, 71) : subject);
  r.setTime(static_cast<uint32_t>(std::time(nullptr)));
  unsigned flags = 0;
  // A number of 0 means the letter answers nothing, so neither the number nor the flag is set.
  if (header.replyTo() != 0) {
    r.setReplyTo(static_cast<uint32_t>(header.replyTo()));
    flags |= BW_REPLY_ANSWER;
  }
  r.setAreaTag(area.name());
  const bool internet = (area.flags() & AREA_INTERNET) != 0;
  if (area.flags() & AREA_NETMAIL) {
    flags |= BW_REPLY_NETMAIL;
    const NetAddress& a = header.netAddress();
    // Netmail carries one kind of address: an Internet area gets it as text, empty if it cannot be
    // formatted, and other areas get the four numbers with the netmail attributes.
    if (internet) {
      r.setInternetAddress(a.format(true).value_or(std::string()));
    } else {
      r.setDestination(a.zone(), a.net(), a.node(), a.point());
      r.setNetAttributes(header.attributes() & BW_NETMAIL_ATTRIBUTES);
    }
  }
  if (header.attributes() & ATTR_PRIVATE) flags |= BW_REPLY_PRIVATE;
  r.setReplyFlags(flags);
  if (internet) r.setNetworkType(1);
  // The whole fields are kept for a UTF-8 reply, so that writePacketFiles can convert them uncut
  // and decide on the coding again.
  if (utf8)
    replies_.add({r, textFile, textLength, true, from, to, subject});
  else
    replies_.add({r, textFile, textLength});
}

// New replies follow the coding of the packet's own letters, whichever area they are for. The
// reader searches its .dat file on the first call only.
TextCoding BlueWaveReplyDriver::replyCoding(int) const {
  return reader_.lettersInUtf8() ? TextCoding::Utf8 : TextCoding::Cp437;
}

// Writes each text into "upwork" while gathering the records in memory, and writes the record
// files last. A text that fails therefore ends the work before any record file is written.
bool BlueWaveReplyDriver::writePacketFiles(std::string* reason) {
  const std::string upwork = context_.options.upwork;
  const std::string& base = reader_.baseName();
  auto bytes = [](const unsigned char* p, size_t n) {
    return std::string(reinterpret_cast<const char*>(p), n);
  };
  unsigned char uplHead[BW_UPL_HEADER_SIZE];
  unsigned char upiHead[BW_UPI_HEADER_SIZE];
  bwEncodeUplHeader(uplHead, context_.session.loginName, context_.session.aliasName);
  bwEncodeUpiHeader(upiHead);
  std::string upl = bytes(uplHead, sizeof uplHead);
  std::string upi = bytes(upiHead, sizeof upiHead);
  std::string net;  // the netmail records; no .net file without netmail

  for (Reply& reply : replies_.all()) {
    std::string raw;
    if (!readWholeFile(reply.textFile, &raw, reason)) return false;
    std::string text = textModeOf(raw);
    // The text must still have the length noted when the reply was added or loaded; a file changed
    // since then is not packed.
    if (static_cast<long>(text.size()) != reply.textLength) return false;
    if (reply.utf8) {
      // Code page 437 where it holds the whole letter, as every reader
      // expects; else UTF-8, and the text says so.
      if (utf8FitsCharset(text, false) && utf8FitsCharset(reply.from, false) &&
          utf8FitsCharset(reply.to, false) && utf8FitsCharset(reply.subject, false)) {
        // Text, names and subject share one coding, so all four have to fit: a single character in
        // the subject that does not fit keeps the whole letter in UTF-8. Only the record and this
        // copy of the text change, so a later save can choose anew.
        text = utf8ToCharset(text, false);
        reply.record.setFrom(utf8ToCharset(reply.from, false));
        reply.record.setTo(utf8ToCharset(reply.to, false));
        reply.record.setSubject(utf8ToCharset(reply.subject, false));
      } else {
        // The mark goes only into the packed copy; the work file and textLength stay without it,
        // and takeText removes it when the packet is loaded again.
        text = kUtf8Line + text;
        reply.record.setFrom(utf8Bytes(reply.from, 35));
        reply.record.setTo(utf8Bytes(reply.to, 35));
        reply.record.setSubject(utf8Bytes(reply.subject, 71));
      }
    }
    // The same shortened name goes to the file and into the record, as takeText finds the text by
    // the record's name.
    std::string name = splitPath(reply.textFile, true).substr(0, 12);
    std::string packetText;
    packetText.reserve(text.size() + text.size() / 16);
    for (char c : text) {
      // "a\nb" is packed as "a\r\nb"; packetTextToLines undoes this on loading by turning the
      // carriage return into the line end and dropping the line feed.
      if (c == '\n') packetText += '\r';
      packetText += c;
    }
    if (!platform::writeFile(joinPath(upwork, name), packetText, reason)) return false;
    reply.record.setFileName(name);
    // A reply goes into the .upl file and also into the older .net or .upi file. loadReplies reads
    // just one of the two forms, so no reply is loaded twice.
    upl += bytes(reply.record.bytes().data(), BW_UPL_RECORD_SIZE);
    if (reply.record.isNetmail()) {
      unsigned char rec[BW_NET_RECORD_SIZE];
      // The sender's net and node come from the packet's .inf header, by way of the reader.
      reply.record.encodeNet(rec, DriverTools::dateText(reply.record.time()), reader_.userNet(),
                             reader_.userNode());
      net += bytes(rec, sizeof rec);
    } else {
      unsigned char rec[BW_UPI_RECORD_SIZE];
      reply.record.encodeUpi(rec);
      upi += bytes(rec, sizeof rec);
    }
  }
  // Stops at the first file that cannot be written. The .net file is made only when there is
  // netmail, and loading accepts its absence.
  return platform::writeFile(joinPath(upwork, formatted("%.8s.upl", base)), upl, reason) &&
         platform::writeFile(joinPath(upwork, formatted("%.8s.upi", base)), upi, reason) &&
         (net.empty() ||
          platform::writeFile(joinPath(upwork, formatted("%.8s.net", base)), net, reason));
}

// Hands over writePacketFiles as a callback, together with whether there are any replies at all.
Status BlueWaveReplyDriver::makeReplyPacket() {
  return tools_->storeReplyPacket(packetName_, replies_.empty(),
                                  [this](std::string* reason) { return writePacketFiles(reason); });
}

}  // namespace orv
