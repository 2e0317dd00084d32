// Orvandel - drivers/hudson/HudsonDriver.cc

#include "drivers/hudson/HudsonDriver.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <utility>

#include "config/Options.h"
#include "core/AreaInfo.h"
#include "core/FileUtil.h"
#include "core/LetterInfo.h"
#include "core/MailFlags.h"
#include "core/Session.h"
#include "drivers/DirListing.h"
#include "drivers/DriverSet.h"
#include "drivers/DriverTools.h"
#include "drivers/LetterText.h"
#include "drivers/hudson/AreasBbs.h"
#include "drivers/hudson/HudsonText.h"
#include "platform/ReadAt.h"
#include "platform/Signals.h"
#include "status/CharsetHints.h"
#include "status/LetterStatusFile.h"

namespace orv {

namespace {

// Leaves the file at its start, so callers can read from there at once. A size that cannot be
// found counts as 0, which makes the file look empty.
long sizeOf(std::FILE* f) {
  if (fseeko(f, 0, SEEK_END) != 0) return 0;
  long size = static_cast<long>(ftello(f));
  std::rewind(f);
  return size < 0 ? 0 : size;
}

}  // namespace

// The order of the steps matters. buildAreas fills boardArea_, which scanHeaders needs to pass
// over boards without an area. The letter tables come after scanHeaders because the personal
// area's size is the number of letters it found. Any failed step returns early and leaves the
// later members unset.
HudsonDriver::HudsonDriver(const DriverContext& context)
    : context_(context), tools_(std::make_unique<DriverTools>(context_, *this)) {
  const Options& options = context.options;
  userName_ = options.userName;
  context.session.loginName = userName_;
  context.session.aliasName = userName_;
  context.session.sysopName = userName_;
  context.session.systemName = "Hudson Message Base";

  // Each step notes the damage it meets; the base is then not opened.
  if (!readInfo()) return;
  personalArea_ = options.personalArea && context.session.kind != ServiceKind::Reply;
  hdr_ = openPart("hdr");
  if (!hdr_) return;
  // The division drops an incomplete record at the end of the file. activeCount uses the result as
  // its upper bound.
  headerRecords_ = sizeOf(hdr_.get()) / static_cast<long>(HUDSON_HDR_SIZE);
  // msgidx.bbs is read by readLetterStatus; it must be there from the start.
  if (!openPart("idx")) return;
  if (!buildAreas()) return;
  scanHeaders();
  letterTables_.resize(areas_.size());
  for (size_t a = 0; a < areas_.size(); ++a)
    letterTables_[a].assign(static_cast<size_t>(activeCount(static_cast<int>(a))), TextRef());
  txt_ = openPart("txt");
  if (!txt_) return;
  textSize_ = sizeOf(txt_.get());
  // The base is only read; what the user read and marked in it is kept in
  // the reader's own status file, for a base opened as itself.
  if (context.session.kind == ServiceKind::File && context.listing)
    status_ = std::make_unique<LetterStatusFile>(options.inf, context.listing->directory());
}

// Defined here because the header only declares DriverTools and LetterStatusFile, whose complete
// types the unique_ptr members need.
HudsonDriver::~HudsonDriver() = default;

// A missing listing is treated like a missing file. The failure is noted here, so callers only
// have to stop.
platform::FilePtr HudsonDriver::openPart(const char* part) {
  char name[16];
  std::snprintf(name, sizeof name, "msg%s.bbs", part);
  DirListing* listing = context_.listing;
  platform::FilePtr f = listing ? listing->openFound(name, "rb") : nullptr;
  if (!f) fail(tools_->damaged(std::string("Could not open ") + part + " file."));
  return f;
}

bool HudsonDriver::readInfo() {
  platform::FilePtr f = openPart("info");
  if (!f) return false;
  if (std::fread(info_, 1, HUDSON_INFO_SIZE, f.get()) != HUDSON_INFO_SIZE) {
    fail(tools_->damaged("Could not read info file."));
    return false;
  }
  return true;
}

// One area per accepted line of areas.bbs, or the 200 boards when there is
// no such file; the personal area, when on, comes first.
bool HudsonDriver::buildAreas() {
  // When present, the personal area is area 0 and the boards move up by one. An area number is
  // therefore not a board number; boardArea_ translates between them.
  if (personalArea_) areas_.push_back({kPersonalBoard, "PERS", "", 0, 0});
  std::string path;
  if (context_.session.kind == ServiceKind::Reply) {
    path = "areas.bbs";
  } else if (const std::optional<std::string>& option = context_.options.areasBbs) {
    path = expandHome(*option);
  }
  std::vector<AreasBbsEntry> lines;
  if (!path.empty() && readAreasBbs(path, lines)) {
    // An areas.bbs that was read but names no board is damage, unless the personal area still
    // gives something to show. A file that cannot be opened leads to the full list of boards
    // instead.
    if (lines.empty() && !personalArea_) {
      fail(tools_->damaged("Could not read any area."));
      return false;
    }
    // Boards are kept counted from 0 but shown counted from 1: the line for board 5 gives board 4
    // with the number "5".
    for (const AreasBbsEntry& e : lines)
      areas_.push_back({e.board - 1, std::to_string(e.board), e.name, 0, 0});
  } else {
    for (int b = 1; b <= HUDSON_BOARDS; ++b)
      areas_.push_back({b - 1, std::to_string(b), "unavailable", 0, 0});
  }
  // The reverse of areas_, from board to area. The personal area must be left out, as
  // kPersonalBoard (255) would index past the end of the array.
  std::fill(std::begin(boardArea_), std::end(boardArea_), -1);
  for (size_t a = 0; a < areas_.size(); ++a)
    if (areas_[a].board != kPersonalBoard) boardArea_[areas_[a].board] = static_cast<int>(a);
  readLastRead();
  return true;
}

// The first user record of lastread.bbs: one word per board.
void HudsonDriver::readLastRead() {
  // Without the file, or when it is too short for a board, lastRead stays 0, and lastReadWord then
  // reports messages from number 1 on as unread.
  DirListing* listing = context_.listing;
  platform::FilePtr f = listing ? listing->openFound("lastread.bbs", "rb") : nullptr;
  if (!f) return;
  long size = sizeOf(f.get());
  for (Area& a : areas_) {
    if (a.board == kPersonalBoard) continue;
    // Two bytes per board: board 5, kept as 4, has its word at byte 8.
    long at = 2L * a.board;
    unsigned char word[2];
    if (at + 2 > size || fseeko(f.get(), at, SEEK_SET) != 0 || std::fread(word, 1, 2, f.get()) != 2)
      continue;
    a.lastRead = readLE16(word);
  }
}

// Marks the netmail boards and lists the letters addressed to the user
// (with or without the personal area: the boards count them and their status
// carries the personal bit either way). Letters in boards that no area shows
// are not listed: they could never be opened, and would make the personal
// list disagree with msgidx.bbs.
void HudsonDriver::scanHeaders() {
  HudsonHeader h;
  seekHeader(0);
  boardRecords_.assign(HUDSON_BOARDS, {});
  while (readHeader(h)) {
    if (platform::terminationRequested()) break;  // the reader ends
    if (h.board < 1 || h.board > HUDSON_BOARDS) continue;
    // readHeader has already stepped past the record it returned, hence the 1 taken off.
    boardRecords_[static_cast<size_t>(h.board - 1)].push_back(nextRecord_ - 1);
    // Set before the tests below, so that netmail boards are known even without a user name.
    if (h.isNetmail()) netmailBoard_[h.board - 1] = true;
    if (userName_.empty() || boardArea_[h.board - 1] < 0) continue;
    // The sizes are compared first because strcasecmp stops at a NUL, which a counted name may
    // contain. Area and position of the new entry stay -1 until readLetterStatus meets the same
    // number in msgidx.bbs.
    if (h.to.size() == userName_.size() && strcasecmp(h.to.c_str(), userName_.c_str()) == 0)
      personal_.push_back({h.number});
  }
  // Back to the first record, where a new letter list begins to read.
  seekHeader(0);
}

// nextRecord_ has to match the position of hdr_ at all times, since listLetter trusts it when
// deciding whether to seek. Move hdr_ only through here or readHeader.
void HudsonDriver::seekHeader(long record) {
  if (record == 0)
    std::rewind(hdr_.get());
  else
    std::fseek(hdr_.get(), record * static_cast<long>(HUDSON_HDR_SIZE), SEEK_SET);
  nextRecord_ = record;
}

bool HudsonDriver::readHeader(HudsonHeader& out) {
  unsigned char rec[HUDSON_HDR_SIZE];
  while (std::fread(rec, 1, HUDSON_HDR_SIZE, hdr_.get()) == HUDSON_HDR_SIZE) {
    // Deleted records are counted too, because nextRecord_ is a place in the file and not a count
    // of letters. If record 0 is deleted and record 1 is not, the call returns record 1 and leaves
    // nextRecord_ at 2.
    ++nextRecord_;
    out = HudsonHeader::parse(rec);
    if (!out.isDeleted()) return true;
  }
  return false;
}

int HudsonDriver::activeCount(int a) const {
  const Area& area = areas_[a];
  if (area.board == kPersonalBoard) return static_cast<int>(personal_.size());
  // The counts in msginfo.bbs are two-byte words from byte 6 on, so board 3, kept as 2, is read at
  // byte 10. The limit keeps a wrong count from promising more letters than there are headers.
  long n = readLE16(info_ + 6 + 2 * area.board);
  return static_cast<int>(n < headerRecords_ ? n : headerRecords_);
}

int HudsonDriver::areaCount() { return static_cast<int>(areas_.size()); }

std::unique_ptr<AreaInfo> HudsonDriver::areaInfo(int a) {
  if (a < 0 || a >= areaCount()) return nullptr;
  const Area& area = areas_[a];
  const int local = a;
  int count = activeCount(a);
  if (area.board == kPersonalBoard) {
    unsigned flags = AREA_PERSONAL | AREA_READONLY | (count > 0 ? AREA_ACTIVE : 0u);
    return std::make_unique<AreaInfo>(context_.driver, local, "PERS", "PERSONAL",
                                      "Letters addressed to you", "Hudson Personal", flags, count,
                                      count, 35, 72);
  }
  unsigned flags = (count > 0 ? AREA_ACTIVE : 0u) | (netmailBoard_[area.board] ? AREA_NETMAIL : 0u);
  // area.personal is 0 until readLetterStatus has counted the personal letters of the board.
  return std::make_unique<AreaInfo>(context_.driver, local, area.number.c_str(),
                                    area.number.c_str(), area.title.c_str(), "Hudson", flags, count,
                                    area.personal, 35, 72);
}

int HudsonDriver::letterCount(int area) {
  if (area < 0 || area >= areaCount()) return 0;
  return activeCount(area);
}

std::unique_ptr<LetterIterator> HudsonDriver::letters(int area) {
  long from = 0;  // the record the list goes on from
  // The lambda owns its copy of from, so each list keeps its own place although all of them share
  // hdr_. listLetter seeks back when another list has moved the file.
  return std::make_unique<IndexedLetters>(
      letterCount(area), [this, area, from](int i) mutable { return listLetter(area, i, &from); });
}

// The one place that checks area and position, so a Personal entry still at -1 gives nullptr here.
// The pointer goes into a vector and is meant for use at once.
HudsonDriver::TextRef* HudsonDriver::textRef(int area, int position) {
  if (area < 0 || area >= areaCount() || position < 0 || position >= activeCount(area))
    return nullptr;
  std::vector<TextRef>& table = letterTables_[area];
  if (table.size() <= static_cast<size_t>(position)) table.resize(position + 1);
  return &table[position];
}

std::optional<LetterInfo> HudsonDriver::listLetter(int a, int i, long* from) {
  const Area& selected = areas_[a];
  bool personal = selected.board == kPersonalBoard;
  int area = a;
  int position = i;
  unsigned wanted = 0;
  // A personal letter is a second view of a board's letter. Its area and position are replaced by
  // those of the board, so that text and status are found under one place from either list.
  if (personal) {
    const Personal& p = personal_[i];
    area = p.area;
    position = p.position;
    wanted = p.number;
  }
  // Another list, or the scan, may have left hdr_ elsewhere.
  if (nextRecord_ != *from) seekHeader(*from);
  HudsonHeader h;
  if (!personal && selected.board >= 0 &&
      static_cast<size_t>(selected.board) < boardRecords_.size()) {
    // Straight to the board's next header; past the last one it goes on
    // from there as before.
    const std::vector<long>& records = boardRecords_[static_cast<size_t>(selected.board)];
    // With headers of this board at records 3 and 7, letter 1 is asked for while nextRecord_ is 4;
    // the seek to 7 skips the headers of other boards in between.
    if (static_cast<size_t>(i) < records.size() && records[static_cast<size_t>(i)] != nextRecord_)
      seekHeader(records[static_cast<size_t>(i)]);
  }
  for (;;) {
    if (!readHeader(h)) {
      fail(tools_->damaged("Header file corrupt."));
      return std::nullopt;
    }
    // Personal letters are matched by message number, going forward only. That works because
    // personal_ is in msghdr.bbs order and the list is read from its start; a letter before *from
    // would not be met.
    if (personal ? h.number == wanted : h.board == selected.board + 1) break;
  }
  *from = nextRecord_;
  // What letterBody and threadIds read later depends on this: until a letter was listed its offset
  // is -1, and both return without text.
  if (TextRef* ref = textRef(area, position)) {
    ref->offset = h.textOffset();
    ref->limit = h.textLimit();
  }
  NetAddress address;
  if (h.origZone != 0) address.set(h.origZone, h.origNet, h.origNode, 0);
  // Names or a subject beyond ASCII: the text's charset hint is looked up
  // now, so the list shows them as the viewer will.
  TextCoding coding = TextCoding::Cp437;
  std::string text;
  std::string subject = skipReplyPrefix(h.subject);
  // The first field with a high character decides for all of them, so the text is read at most
  // once. If it cannot be read, the coding stays Cp437.
  for (const std::string* field : {&h.from, &h.to, &h.subject}) {
    bool high = false;
    for (unsigned char c : *field) high = high || c >= 0x80;
    if (high) {
      TextRef ref{h.textOffset(), h.textLimit()};
      if (readText(ref, &text))
        coding = hasLatin1Hint(text, '\x01')
                     ? TextCoding::Latin1
                     : ftnFieldsCoding(namedCharset(text), coding, {&h.from, &h.to, &subject});
      break;
    }
  }
  LetterFields f = context_.letterFields();
  // Position and area are those of the board, also in the personal list, and letterBody passes
  // them back to textRef.
  f.index = position;
  f.area = area;
  f.number = static_cast<int>(h.number);
  f.replyTo = static_cast<int>(h.replyTo);
  f.attributes = h.attributes();
  f.coding = coding;
  f.from = h.from;
  f.to = h.to;
  f.subject = subject;
  f.writtenSubject = h.subject;
  f.date = h.date;
  f.address = h.origZone != 0 ? &address : nullptr;
  return LetterInfo(f);
}

// The limit counts text characters, 255 to a block, and is turned back into blocks to get the
// bytes on disk: 510 stands for 2 blocks. Each block is then decoded by itself and appended.
bool HudsonDriver::readText(const TextRef& ref, std::string* out) const {
  out->clear();
  long blocks = ref.limit / static_cast<long>(HUDSON_BLOCK_TEXT);
  long bytes = blocks * static_cast<long>(HUDSON_BLOCK_SIZE);
  // Checked before the buffer is made, so a header pointing past the end of msgtxt.bbs costs
  // neither memory nor a read.
  if (ref.offset < 0 || ref.offset + bytes > textSize_) return false;
  std::vector<unsigned char> raw(static_cast<size_t>(bytes));
  if (platform::readAt(txt_.get(), ref.offset, raw.data(), raw.size()) != raw.size()) return false;
  out->reserve(static_cast<size_t>(ref.limit));
  for (long b = 0; b < blocks; ++b) appendHudsonBlock(*out, raw.data() + b * HUDSON_BLOCK_SIZE);
  trimLetterEnd(*out);
  return true;
}

// Answers with empty ids for a letter that was not listed yet or whose text cannot be read,
// without noting a failure. There is one parent at most.
MailDriver::ThreadIds HudsonDriver::threadIds(int area, int letter) {
  ThreadIds out;
  const TextRef* ref = textRef(area, letter);
  std::string text;
  if (ref == nullptr || ref->offset < 0 || !readText(*ref, &text)) return out;
  std::string reply;
  ftnThreadIds(text, &out.id, &reply);
  if (!reply.empty()) out.parents.push_back(reply);
  return out;
}

LetterBody HudsonDriver::letterBody(const LetterInfo& info) {
  LetterBody out{std::string(), info.coding(), std::nullopt};
  out.colorCodes = true;  // BBS texts may carry Ctrl-A colour codes
  const TextRef* ref = textRef(info.area(), info.index());
  if (ref == nullptr || ref->offset < 0) return out;
  std::string& body = out.text;
  if (!readText(*ref, &body)) {
    body.clear();
    fail(tools_->damaged("Could not get next letter."));
    return out;
  }

  out.coding = ftnTextCoding(body, withLatin1(out.coding, false));
  // Begins with the address from the header, which readOriginAddress may replace. The FMPT point
  // is set last because it is added to whichever zone, net and node are then known: 2:1/2 with
  // "FMPT 7" gets point 7.
  NetAddress address = info.netAddress();
  bool learned = readOriginAddress(body, address);
  size_t fmpt = body.find(
      "\x01"
      "FMPT ");
  unsigned point;
  if (fmpt != std::string::npos && std::sscanf(body.c_str() + fmpt,
                                               "\x01"
                                               "FMPT %u\n",
                                               &point) == 1) {
    address.set(address.zone(), address.net(), address.node(), point);
    learned = true;
  }
  // An address is given only when the text added something to the one from the header.
  if (learned) out.address = address;
  return out;
}

void HudsonDriver::initLetterStatus(StatusTable&) {}

uint32_t HudsonDriver::lastReadWord(int a, unsigned number) const {
  // The last read message itself counts as read: with lastRead 50, message 50 is read and 51 is
  // not.
  return areas_[a].lastRead >= number ? STATUS_READ : 0u;
}

// Walks msgidx.bbs once, with a counter per area that gives each letter its position and k as the
// next personal letter awaited. This relies on msgidx.bbs and msghdr.bbs listing the messages in
// the same order. It also fills numbers_, which writeLetterStatus needs.
uint32_t HudsonDriver::readLetterStatus(StatusTable& table) {
  platform::FilePtr idx = openPart("idx");
  if (!idx) return STATUS_READ | STATUS_PERSONAL;
  std::vector<int> counter(areas_.size(), 0);
  numbers_.assign(areas_.size(), {});
  LetterStatusFile::Words kept;
  if (keepsLetterStatus()) kept = status_->load();
  if (status_ && !status_->problem().empty())
    context_.session.notices.push_back(status_->problem());
  const uint32_t bits = keepsLetterStatus() ? STATUS_READ | STATUS_MARKED : STATUS_READ;
  size_t k = 0;
  unsigned char rec[HUDSON_IDX_SIZE];
  while (std::fread(rec, 1, HUDSON_IDX_SIZE, idx.get()) == HUDSON_IDX_SIZE) {
    unsigned number = readLE16(rec);
    int board = rec[2];
    if (number == 0xFFFF || board < 1 || board > HUDSON_BOARDS) continue;
    int a = boardArea_[board - 1];
    // Keeps positions below activeCount, the same bound that textRef applies.
    if (a < 0 || counter[a] >= activeCount(a)) continue;
    // A stored word replaces the one from lastread.bbs altogether, even when it is 0. That is how
    // a letter set back to unread stays unread although lastRead is higher.
    const uint32_t* stored = LetterStatusFile::find(kept, number);
    uint32_t status = stored ? *stored & bits : lastReadWord(a, number);
    // Only the next awaited letter is compared. If one is missing from the index, k stops there
    // and the check after the loop reports the damage.
    if (k < personal_.size() && personal_[k].number == number) {
      personal_[k].area = a;
      personal_[k].position = counter[a];
      ++areas_[a].personal;
      status |= STATUS_PERSONAL;
      ++k;
    }
    // The word goes to the board's row, also for a personal letter; the row of the personal area
    // is not filled here.
    if (static_cast<size_t>(a) < table.size() && static_cast<size_t>(counter[a]) < table[a].size())
      table[a][counter[a]] = status;
    numbers_[a].push_back(number);
    ++counter[a];
  }
  if (k != personal_.size()) fail(tools_->damaged("Message Base corrupt."));
  return STATUS_READ | STATUS_PERSONAL | (bits & STATUS_MARKED);
}

StatusSave HudsonDriver::writeLetterStatus(const StatusTable& table) {
  if (!keepsLetterStatus()) return {};
  // The words that differ from what lastread.bbs says, by message number;
  // the personal area only repeats letters of the boards.
  LetterStatusFile::Words words;
  // readLetterStatus must have run before: with numbers_ still empty no word is collected, and an
  // empty set would be saved.
  for (size_t a = 0; a < areas_.size() && a < table.size() && a < numbers_.size(); ++a) {
    if (areas_[a].board == kPersonalBoard) continue;
    for (size_t i = 0; i < table[a].size() && i < numbers_[a].size(); ++i) {
      uint32_t word = table[a][i] & (STATUS_READ | STATUS_MARKED);
      if (word & STATUS_MARKED) word |= STATUS_MARKED;
      // With lastRead 50, message 40 left read and unmarked is not stored, but set to unread it is
      // stored as 0. Message 60 is stored once it is read or marked.
      if (word != lastReadWord(static_cast<int>(a), numbers_[a][i]))
        words.emplace_back(numbers_[a][i], word);
    }
  }
  if (!status_->save(std::move(words)))
    return {Status::IOError("Could not write the status file", status_->path()), std::string()};
  return {};
}

// False without a status file object, as for reply information, and also when the object reports
// that it cannot be used.
bool HudsonDriver::keepsLetterStatus() const { return status_ && status_->usable(); }

}  // namespace orv
