// Orvandel - drivers/bluewave/BlueWaveDriver.cc

#include "drivers/bluewave/BlueWaveDriver.h"

#include <cstring>

#include "config/Options.h"
#include "core/AreaInfo.h"
#include "core/FileUtil.h"
#include "core/LetterInfo.h"
#include "core/MailFlags.h"
#include "core/Session.h"
#include "drivers/DirListing.h"
#include "drivers/DriverSet.h"
#include "drivers/LetterText.h"
#include "drivers/bluewave/BlueWaveFields.h"
#include "drivers/bluewave/BlueWaveText.h"
#include "platform/ReadAt.h"
#include "status/CharsetHints.h"

namespace orv {

namespace {

std::string cannotOpen(const char* ext) { return std::string("Could not open ") + ext + " file."; }

}  // namespace

BlueWaveDriver::BlueWaveDriver(const DriverContext& context)
    : context_(context), tools_(std::make_unique<DriverTools>(context_, *this)) {
  // Settled before readInf, which sizes the per-area tables by it. A reply service never has a
  // personal area, whatever the option says.
  personalArea_ = context.options.personalArea && context.session.kind != ServiceKind::Reply;
  DirListing& listing = *context.listing;
  directory_ = listing.directory();
  const char* inf = listing.find(".inf");
  if (inf == nullptr) {
    fail(tools_->damaged(cannotOpen("inf")));
    return;
  }
  std::string infName = inf;
  // Drops the four characters of the ending, so "board.inf" gives "board". readInf may still
  // replace this with the packet's own id.
  baseName_ = infName.substr(0, infName.size() - 4);
  infPath_ = joinPath(directory_, infName);
  if (!readInf()) return;
  // Has to be open before readMix, which checks its ranges against ftiSize_ and reads the headers
  // through ftiWindow_.
  fti_ = openPacketFile("fti", &ftiSize_);
  if (!fti_) return;
  ftiWindow_ = std::make_unique<platform::FileWindow>(fti_.get());
  if (!readMix()) return;
  dat_ = openPacketFile("dat", &datSize_);
  if (!dat_) return;
  datWindow_ = std::make_unique<platform::FileWindow>(dat_.get());
}

BlueWaveDriver::~BlueWaveDriver() = default;

// Looks the file up by baseName_, so it can be called only after readInf has settled that name.
// *size is set only on success.
platform::FilePtr BlueWaveDriver::openPacketFile(const char* ext, long* size) {
  DirListing& listing = *context_.listing;
  const char* found = listing.find(baseName_ + "." + ext);
  platform::FilePtr f;
  platform::FileStatus st;
  if (found) {
    std::string path = joinPath(directory_, found);
    f = platform::openFile(path, "rb");
    // A file whose size cannot be learned counts as not opened, since the range checks elsewhere
    // rest on that size.
    if (f && !platform::statFile(path, &st)) f.reset();
  }
  if (!f) {
    fail(tools_->damaged(cannotOpen(ext)));
    return nullptr;
  }
  *size = st.size;
  return f;
}

// Fills header_ and areas_ and sizes the per-area tables that readMix and ftiBytes index. The file
// is needed only here and closes on return.
bool BlueWaveDriver::readInf() {
  platform::FilePtr f = platform::openFile(infPath_, "rb");
  platform::FileStatus st;
  if (!f || !platform::statFile(infPath_, &st)) {
    fail(tools_->damaged(cannotOpen("inf")));
    return false;
  }
  unsigned char head[BW_INF_HEADER_SIZE];
  // The decoder reads at fixed offsets without a length check, so a file shorter than the header
  // has to be refused first.
  if (std::fread(head, 1, sizeof head, f.get()) != sizeof head) {
    fail(tools_->damaged("Could not read inf file."));
    return false;
  }
  header_ = BwInfHeader::decode(head);
  context_.session.loginName = header_.loginName;
  context_.session.aliasName = header_.aliasName;
  context_.session.sysopName = header_.sysopName;
  context_.session.systemName = header_.systemName;
  // The packet's own name for its files, unless it could name a file
  // outside the service's directory.
  if (bwIsPlainFileName(header_.packetId)) baseName_ = header_.packetId;

  // Only whole records count: with a header of 1230 bytes and records of 80, a file of 1400 bytes
  // holds 170 / 80 = 2 areas. The decoder raises the record length to at least 80, so the division
  // never meets zero.
  long count = st.size > header_.headerLength
                   ? (st.size - header_.headerLength) / header_.areaRecordLength
                   : 0;
  areas_.reserve(static_cast<size_t>(count));
  unsigned char rec[BW_AREA_RECORD_SIZE];
  for (long i = 0; i < count; ++i) {
    // Steps by the declared record length but reads only the bytes the decoder uses, so longer
    // records are read properly and their extra bytes skipped.
    long long pos = header_.headerLength + static_cast<long long>(i) * header_.areaRecordLength;
    if (platform::readAt(f.get(), pos, rec, sizeof rec) != sizeof rec) {
      fail(tools_->damaged("Could not read area information."));
      return false;
    }
    areas_.push_back(BwAreaRecord::decode(rec));
  }
  // Both tables are indexed by driver area, so the personal area has a slot too: five packet areas
  // with a personal area make six entries. The -1 stands until readMix finds a record for the
  // area.
  int areaCount = static_cast<int>(areas_.size()) + (personalArea_ ? 1 : 0);
  mixIndex_.assign(static_cast<size_t>(areaCount), -1);
  texts_.assign(static_cast<size_t>(areaCount), {});
  return true;
}

// Loads the index, ties its records to areas, then scans the headers. personal_ is filled by
// rising area and, within it, rising letter; initLetterStatus depends on that order.
bool BlueWaveDriver::readMix() {
  long size = 0;
  platform::FilePtr f = openPacketFile("mix", &size);
  if (!f) return false;
  long count = size / header_.mixRecordLength;
  unsigned char rec[BW_MIX_RECORD_SIZE];
  for (long i = 0; i < count; ++i) {
    long long pos = static_cast<long long>(i) * header_.mixRecordLength;
    if (platform::readAt(f.get(), pos, rec, sizeof rec) != sizeof rec) {
      fail(tools_->damaged("Could not read mix file."));
      return false;
    }
    mix_.push_back(BwMixRecord::decode(rec));
  }
  const int first = personalArea_ ? 1 : 0;
  // A MIX record goes to the first area with its number. When two records carry the same number,
  // the later one takes the area; a record that matches no area is not used.
  for (size_t m = 0; m < mix_.size(); ++m) {
    for (size_t a = 0; a < areas_.size(); ++a) {
      if (areas_[a].hasNumber(mix_[m].number)) {
        mixIndex_[a + first] = static_cast<int>(m);
        break;
      }
    }
  }

  // Every header is read once here, to find the letters addressed to the user.
  const std::string& login = header_.loginName;
  const std::string& alias = header_.aliasName;
  for (int a = first; a < areaCount(); ++a) {
    if (mixIndex_[a] < 0) continue;
    BwMixRecord& m = mix_[static_cast<size_t>(mixIndex_[a])];
    // One past the last header slot. The last header needs only its first 186 bytes, so the check
    // takes one declared length off and adds 186: three letters at offset 0 with records of 200
    // bytes need 600 - 200 + 186 = 586 bytes.
    long long end = m.ftiOffset + static_cast<long long>(m.letterCount) * header_.ftiRecordLength;
    if (m.letterCount > 0 && end - header_.ftiRecordLength + BW_FTI_RECORD_SIZE > ftiSize_) {
      fail(tools_->damaged("Could not read fti file."));
      return false;
    }
    // The row must have its full size before ftiBytes is called, because that writes the text
    // place of each letter into it.
    texts_[a].assign(m.letterCount, TextPlace());
    unsigned found = 0;
    for (int i = 0; i < static_cast<int>(m.letterCount); ++i) {
      // Only the recipient is needed here.
      const unsigned char* rec = ftiBytes(a, i);
      if (rec == nullptr) {
        fail(tools_->damaged("Could not read fti file."));
        return false;
      }
      std::string to = bwCleanFieldText(rec + BW_FTI_TO, BW_FTI_NAME_SIZE);
      // One test for both names, so a letter that matches the login name and the alias is still
      // listed once.
      if (bwIsAddressedTo(to, login) || bwIsAddressedTo(to, alias)) {
        personal_.push_back({a, i});
        ++found;
      }
    }
    // The count stored in the packet gives way to the number found here, so the area list agrees
    // with personal_.
    m.personalCount = found;
  }
  return true;
}

// With a personal area, driver area 3 is areas_[2]; without one it is areas_[3].
const BwAreaRecord& BlueWaveDriver::areaRecord(int a) const {
  return areas_[static_cast<size_t>(a - (personalArea_ ? 1 : 0))];
}

// The personal area's slot stays -1, so it has no record here and callers must treat it on their
// own, as lettersIn does.
const BwMixRecord* BlueWaveDriver::mixOf(int a) const {
  if (a < 0 || a >= static_cast<int>(mixIndex_.size()) || mixIndex_[a] < 0) return nullptr;
  return &mix_[static_cast<size_t>(mixIndex_[a])];
}

int BlueWaveDriver::lettersIn(int a) const {
  if (personalArea_ && a == 0) return static_cast<int>(personal_.size());
  const BwMixRecord* m = mixOf(a);
  return m ? static_cast<int>(m->letterCount) : 0;
}

// Finds the record by counting from the area's first header: with an offset of 1000 and records of
// 186 bytes, letter 2 starts at 1000 + 2 * 186 = 1372. The check against letterCount also keeps
// the index into texts_ in range, as readMix sized the row by the same count.
const unsigned char* BlueWaveDriver::ftiBytes(int a, int letter) {
  const BwMixRecord* m = mixOf(a);
  if (m == nullptr || letter < 0 || letter >= static_cast<int>(m->letterCount)) return nullptr;
  long long pos = m->ftiOffset + static_cast<long long>(letter) * header_.ftiRecordLength;
  size_t got = 0;
  const unsigned char* rec = ftiWindow_->view(pos, BW_FTI_RECORD_SIZE, &got);
  // A partly read record fails before its text place is noted, so a place marked known always
  // comes from a whole header.
  if (rec == nullptr || got != BW_FTI_RECORD_SIZE) return nullptr;
  TextPlace& place = texts_[static_cast<size_t>(a)][static_cast<size_t>(letter)];
  place.known = true;
  place.offset = readLE32(rec + BW_FTI_TEXT_OFFSET);
  place.length = readLE32(rec + BW_FTI_TEXT_LENGTH);
  return rec;
}

// Decodes at once into strings of its own, so *out stays good after the window moves on. On
// failure *out is left as it was.
bool BlueWaveDriver::readFti(int a, int letter, BwFtiRecord* out) {
  const unsigned char* rec = ftiBytes(a, letter);
  if (rec == nullptr) return false;
  *out = BwFtiRecord::decode(rec);
  return true;
}

int BlueWaveDriver::areaCount() { return static_cast<int>(mixIndex_.size()); }

std::unique_ptr<AreaInfo> BlueWaveDriver::areaInfo(int a) {
  if (a < 0 || a >= areaCount()) return nullptr;
  const int local = a;
  const int nameLimit = header_.longestName;
  const int subjectLimit = header_.longestSubject;
  if (personalArea_ && a == 0) {
    int n = static_cast<int>(personal_.size());
    // Both counts given below are n, as each letter of this area is personal; the area is active
    // only when it has one.
    unsigned flags = AREA_PERSONAL | AREA_READONLY | (n > 0 ? AREA_ACTIVE : 0u);
    return std::make_unique<AreaInfo>(context_.driver, local, "PERS", "PERSONAL",
                                      "Letters addressed to you", "Blue Wave Personal", flags, n, n,
                                      nameLimit, subjectLimit);
  }
  const BwAreaRecord& r = areaRecord(a);
  const BwMixRecord* m = mixOf(a);
  // An area without a MIX record is still listed, with no letters and not active.
  int letters = m ? static_cast<int>(m->letterCount) : 0;
  int personal = m ? static_cast<int>(m->personalCount) : 0;
  unsigned flags = 0;
  if (letters > 0) flags |= AREA_ACTIVE;
  if (r.flags & BW_AREA_NETMAIL) flags |= AREA_NETMAIL;
  if (r.flags & BW_AREA_USE_ALIAS) flags |= AREA_ALIAS;
  if (r.isInternet()) flags |= AREA_INTERNET;
  if (!(r.flags & BW_AREA_POST)) flags |= AREA_READONLY;
  // When a record sets both bits, the ban on private letters wins and the other is ignored.
  if (r.flags & BW_AREA_NO_PRIVATE)
    flags |= AREA_NO_PRIVATE;
  else if (r.flags & BW_AREA_NO_PUBLIC)
    flags |= AREA_NO_PUBLIC;
  return std::make_unique<AreaInfo>(context_.driver, local, r.number.c_str(), r.tag.c_str(),
                                    r.title.c_str(), "Blue Wave", flags, letters, personal,
                                    nameLimit, subjectLimit);
}

int BlueWaveDriver::letterCount(int area) { return lettersIn(area); }

// The lambda holds a plain pointer to this driver, so the iterator must not be used once the
// driver is gone.
std::unique_ptr<LetterIterator> BlueWaveDriver::letters(int area) {
  return std::make_unique<IndexedLetters>(lettersIn(area),
                                          [this, area](int i) { return listLetter(area, i); });
}

std::optional<LetterInfo> BlueWaveDriver::listLetter(int a, int i) {
  int area = a;
  int letter = i;
  // An entry of the personal area is turned into the letter's real area and position, and these go
  // into the LetterInfo. letterBody and threadIds rely on it, since they answer nothing for the
  // personal area itself.
  if (personalArea_ && a == 0) {
    area = personal_[static_cast<size_t>(i)].area;
    letter = personal_[static_cast<size_t>(i)].letter;
  }
  BwFtiRecord h;
  if (!readFti(area, letter, &h)) {
    fail(tools_->damaged("Could not get next letter."));
    return std::nullopt;
  }
  NetAddress address;
  // Zone 0 means the header has no sender address; the field is then passed as nullptr further
  // down.
  if (h.origZone != 0) address.set(h.origZone, h.origNet, h.origNode, 0);
  TextCoding coding = areaRecord(area).isInternet() ? TextCoding::Latin1 : TextCoding::Cp437;
  std::string subject = skipReplyPrefix(h.subject);
  // Names or a subject beyond ASCII: the text's charset hint is looked up
  // now, so the list shows them as the viewer will.
  if (coding == TextCoding::Cp437) {
    for (const std::string* field : {&h.from, &h.to, &h.subject}) {
      bool high = false;
      for (unsigned char c : *field) high = high || c >= 0x80;
      if (high) {
        // The text is read only for letters with such bytes, so listing plain ASCII headers does
        // not touch the .dat file. readFti above has already noted the text place that readText
        // needs.
        const std::string text = readText(area, letter);
        coding = tools_->hasLatin1Hint(text, 0x01)
                     ? TextCoding::Latin1
                     : ftnFieldsCoding(namedCharset(text), coding, {&h.from, &h.to, &subject});
        // The coding holds for the whole letter, so the first field with a high byte settles it.
        break;
      }
    }
  }
  LetterFields f = context_.letterFields();
  f.index = letter;
  f.area = area;
  f.number = static_cast<int>(h.number);
  f.replyTo = static_cast<int>(h.replyTo);
  f.attributes = h.attributes;
  f.coding = coding;
  f.from = h.from;
  f.to = h.to;
  f.subject = subject;
  f.date = h.date;
  f.address = h.origZone != 0 ? &address : nullptr;
  return LetterInfo(f);
}

// The answer is stored as false before the search, so each way out leaves a result and the file is
// not searched again.
bool BlueWaveDriver::lettersInUtf8() {
  if (utf8Letters_) return *utf8Letters_;
  utf8Letters_ = false;
  if (!dat_) return false;
  // The .dat file in pieces that overlap by the length of the line sought.
  static const char* const kLines[] = {
      "\x01"
      "CHRS: UTF-8",
      "\x01"
      "CHARSET: UTF-8",
      "\x01"
      "CHRS: UTF8"};
  // The longest line sought has 15 bytes. One that starts at the last byte of a step, 65535, ends
  // before 65550 and so lies inside the 65552 bytes read. A longer line added to kLines may need a
  // larger overlap.
  constexpr std::size_t kPiece = std::size_t{1} << 16, kOverlap = 16;
  std::string piece(kPiece + kOverlap, '\0');
  for (long long at = 0; at < datSize_; at += static_cast<long long>(kPiece)) {
    const std::size_t n = platform::readAt(dat_.get(), at, &piece[0], piece.size());
    const std::string_view read(piece.data(), n);
    for (const char* line : kLines) {
      if (read.find(line) != std::string_view::npos) {
        utf8Letters_ = true;
        return true;
      }
    }
    if (n < piece.size()) break;
  }
  return false;
}

// Expects the real area and index that listLetter put into info. Gives the text, its coding and,
// when the text tells more than the header did, a better sender address.
LetterBody BlueWaveDriver::letterBody(const LetterInfo& info) {
  LetterBody out{std::string(), info.coding(), std::nullopt};
  out.colorCodes = true;  // BBS texts may carry Ctrl-A colour codes
  const int area = info.area(), letter = info.index();
  if (area < 0 || area >= areaCount() || (personalArea_ && area == 0)) return out;
  std::vector<TextPlace>& places = texts_[static_cast<size_t>(area)];
  if (letter < 0 || letter >= static_cast<int>(places.size())) return out;
  BwFtiRecord h;
  // The header is read here only for its side effect of noting the text place; h itself is not
  // used.
  if (!places[static_cast<size_t>(letter)].known && !readFti(area, letter, &h)) {
    fail(tools_->damaged("Could not get next letter."));
    return out;
  }
  out.text = readText(area, letter);
  const std::string& text = out.text;

  out.coding = ftnTextCoding(out.text, out.coding);
  std::optional<size_t> origin = tools_->originAddress(text);
  // Starts from the header's address, which stands unless the origin line or the point line below
  // changes it.
  NetAddress a = info.netAddress();
  bool learned = false;
  if (origin) {
    std::optional<std::string> address = bwOriginAddress(text, *origin);
    if (address) {
      a.parse(*address);
      learned = true;
    }
  }
  // Comes after the origin line so that the point is added to the final address: 1:2/3 with point
  // 4 becomes 1:2/3.4. The other way round, parsing the origin would replace it.
  if (std::optional<unsigned> point = bwFmptPoint(text)) {
    a.set(a.zone(), a.net(), a.node(), *point);
    learned = true;
  }
  if (learned) out.address = a;
  return out;
}

// Identifies the letter and its parent from the control lines of the text; out-of-range letters
// and the personal area give an empty answer.
MailDriver::ThreadIds BlueWaveDriver::threadIds(int area, int letter) {
  ThreadIds out;
  if (area < 0 || area >= areaCount() || (personalArea_ && area == 0)) return out;
  std::vector<TextPlace>& places = texts_[static_cast<size_t>(area)];
  if (letter < 0 || letter >= static_cast<int>(places.size())) return out;
  BwFtiRecord h;
  const bool header = readFti(area, letter, &h);
  // A header that cannot be read now does no harm to the ids if its text place was noted earlier;
  // only the subject test below is then left out.
  if (!places[static_cast<size_t>(letter)].known && !header) return out;
  std::string reply;
  ftnThreadIds(readText(area, letter), &out.id, &reply);
  if (!reply.empty()) out.parents.push_back(reply);
  // A subject that gets shorter when reply prefixes are skipped had one, which marks the letter as
  // an answer.
  out.answers = header && skipReplyPrefix(h.subject).size() != h.subject.size();
  return out;
}

std::string BlueWaveDriver::readText(int area, int letter) {
  const TextPlace& place = texts_[static_cast<size_t>(area)][static_cast<size_t>(letter)];
  // The blank that opens a text is no part of the letter: when it is there
  // (and the text is longer than it), the byte after the text takes its
  // place. A text that reaches past the end of the .dat file is cut at the end.
  long long available = datSize_ - static_cast<long long>(place.offset);
  // One byte more than the text is asked for, to stand in for an opening blank. The end of the
  // file limits it: a text of 100 bytes with 60 bytes left in the file wants 101 and gets 60.
  long long wanted = place.length > 1 ? static_cast<long long>(place.length) + 1 : place.length;
  size_t length = available <= 0 ? 0 : static_cast<size_t>(wanted < available ? wanted : available);
  // Only this letter's own bytes (and the one after them) are read.
  size_t got = 0;
  const unsigned char* raw = datWindow_->view(place.offset, length, &got);
  // Without an opening blank the extra byte belongs to something else and is dropped: of 101 bytes
  // read for a text of 100, only 100 are passed on.
  if (got > place.length && raw[0] != ' ') got = place.length;
  return bwLetterText(raw, got, context_.options.stripSoftCr);
}

// Walks the table and personal_ side by side with one cursor, which works only because both run by
// area, then letter. An entry out of order would stop the cursor and leave the later ones
// unmarked. The personal area's own row is not touched.
void BlueWaveDriver::initLetterStatus(StatusTable& table) {
  size_t next = 0;
  for (int a = personalArea_ ? 1 : 0; a < static_cast<int>(table.size()); ++a) {
    std::vector<uint32_t>& row = table[static_cast<size_t>(a)];
    for (int i = 0; i < static_cast<int>(row.size()); ++i) {
      bool mine =
          next < personal_.size() && personal_[next].area == a && personal_[next].letter == i;
      row[static_cast<size_t>(i)] = mine ? STATUS_PERSONAL : 0u;
      if (mine) ++next;
    }
  }
}

// Passes the same first area as writeLetterStatus does, 1 when area 0 is the personal area; the
// two must stay in step.
uint32_t BlueWaveDriver::readLetterStatus(StatusTable& table) {
  tools_->readStatusFile(table, personalArea_ ? 1 : 0);
  return STATUS_PACKET_BITS;
}

StatusSave BlueWaveDriver::writeLetterStatus(const StatusTable& table) {
  return tools_->writeStatusFile(table, personalArea_ ? 1 : 0, baseName_);
}

}  // namespace orv
