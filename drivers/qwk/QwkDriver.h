// Orvandel - drivers/qwk/QwkDriver.h
// The reading driver of QWK packets: the conferences of control.dat as areas
// (after a personal area of the letters addressed to the user, when there is
// one), letters found through the .ndx files or by scanning messages.dat,
// headers and texts read from messages.dat when they are asked for.

#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/TextCoding.h"
#include "drivers/DriverContext.h"
#include "drivers/MailDriver.h"
#include "drivers/qwk/QwkControl.h"
#include "drivers/qwk/QwkHeader.h"
#include "drivers/qwk/QwkHeadersDat.h"
#include "drivers/qwk/QwkToReader.h"
#include "drivers/qwk/QwkVoting.h"
#include "drivers/qwk/QwkTopLines.h"
#include "platform/FileWindow.h"
#include "platform/Files.h"

namespace orv {

class DriverTools;

class QwkDriver : public MailDriver {
 public:
  // Reads control.dat, opens messages.dat (kept open) and builds the letter
  // tables from the files of context.listing. A missing control.dat or
  // messages.dat, or an index that cannot be read, is noted as the driver's
  // failure (status()): the service does not open.
  explicit QwkDriver(const DriverContext& context);
  ~QwkDriver() override;

  // Global number of the driver's area 0.
  int firstArea() const { return context_.firstArea; }

  int areaCount() override;
  std::unique_ptr<AreaInfo> areaInfo(int area) override;
  int letterCount(int area) override;
  std::unique_ptr<LetterIterator> letters(int area) override;
  LetterBody letterBody(const LetterInfo& letter) override;
  // A letter of the e-mail conference 0 whose subject names a file of the
  // packet (the subject, or each word of it) has that file attached, as
  // Synchronet packs a letter's attached file under the name its subject
  // gives. The files of the packet itself are never attachments.
  std::vector<Attachment> attachments(const LetterInfo& letter) override;
  Status attachmentData(const LetterInfo& letter, int k, std::string* data) override;
  // @MSGID and @REPLY at the top of the text, else the Message-ID and
  // In-Reply-To of HEADERS.DAT.
  ThreadIds threadIds(int area, int letter) override;
  void initLetterStatus(StatusTable& table) override;
  uint32_t readLetterStatus(StatusTable& table) override;
  StatusSave writeLetterStatus(const StatusTable& table) override;

  // The BBS identifier of control.dat, as the packet gives it (<= 8 bytes).
  const std::string& bbsId() const { return control_.bbsId(); }
  // The base name of the files named after the BBS (BBSID.rep, BBSID.msg,
  // BBSID.xti): the identifier made safe to use as a file name in a
  // directory (see QwkDriver.cc), never empty.
  const std::string& fileStem() const { return fileStem_; }
  // The packet date of control.dat, when it gives one.
  const std::optional<std::time_t>& packetTime() const { return control_.packetTime(); }
  // True when area 0 is the personal area.
  bool hasPersonalArea() const { return personal_; }
  // The area (driver-relative) of a conference number: the first conference
  // area with that number; conference -1 stands for the personal area (area 0,
  // when there is one). -1 when no area has the number.
  int findArea(int conference) const;

  // What the packet shows of its BBS. It understands long header fields when
  // the packet came with headers.dat or toreader.ext, or a letter begins with
  // QWKE lines (looked for in the first letters, and in every letter read);
  // its letters then take To and Subject of up to 71 characters.
  bool longHeaders();
  // Some letter's text begins with QWKE lines (all letters looked at once).
  bool usesQwkeLines();
  // Whether the first letters (a sample, QWKE_SAMPLE in QwkDriver.cc) begin
  // with QWKE lines, without looking at the others.
  bool qwkeLinesSeen();
  // The BBS writes UTF-8: some section of headers.dat says "Utf8: true", or
  // a letter was found to be UTF-8 without a word (as some BBS programs
  // write them): the first letters are looked at for it, and every letter
  // read.
  bool writesUtf8();
  // How headers.dat names the sender (the key replies are to use).
  QwkHeadersDat::Dialect dialect() const { return dialect_; }
  // A reply packet of this BBS showed the same (the reply driver tells).
  void noteLongHeaders() { longHeaders_ = true; }
  void noteUtf8() { utf8Bbs_ = true; }
  void noteQwkeLines() { qwkeFound_ = true; }
  // The dialect of a reply packet's headers.dat, where the packet's own
  // says none.
  void noteDialect(QwkHeadersDat::Dialect d) {
    if (dialect_ == QwkHeadersDat::Dialect::Both) dialect_ = d;
  }

  // The message id of a letter: its "@MSGID:" kludge line (kludge true), or
  // else the Message-ID of its headers.dat section; empty when it has none.
  struct MessageId {
    std::string id;
    bool kludge = false;
  };
  // The id of the letter numbered `number`, looked for in the area of
  // conference first, then in every area. Empty when no letter has it.
  MessageId messageIdOf(int conference, int number);

  // The base name for files of a packet whose identifier is id, with
  // packetName (the packet file's name) as the fall-back.
  static std::string makeFileStem(const std::string& id, const std::string& packetName);

 private:
  struct Entry {
    long position = 0;      // offset in messages.dat of the block after the header;
                            // below 0 for a poll (see pollOf)
    long textLength = -1;   // bytes of text; -1 until the header has been read
    int qwkeAgreeing = -1;  // QwkTopLines::agreeing of its text; -1 until listed
    signed char utf8 = -1;  // its text is UTF-8 (1) or not (0); -1 until read
  };
  struct Area {
    std::string numberText;  // the conference number as text; "" in the personal area
    int conference = 0;      // conference number
    std::string name;        // conference name
    std::vector<Entry> letters;
    std::unordered_map<long, int> byPosition;  // position -> index in letters
    // The letters lie far apart in messages.dat (conferences mixed in the
    // file, or the personal area): a list reads them piece by piece.
    bool sparse = false;
  };

  // One letter as the reader shows it: the header, the fields (the full
  // ones of headers.dat or the QWKE lines when there are) and the text, all
  // in the letter's set.
  struct View {
    QwkHeader header;
    std::string from, to, subject;
    TextCoding coding = TextCoding::Cp437;
    QwkTopLines top;
    const QwkHeadersDat::Fields* section = nullptr;
  };
  // Reads the letter at entry e into *view and its text into *text (only the
  // top of the text when text is nullptr; then "sparse" reads a short letter
  // in one piece, see Area::sparse). With text, a letter that has been
  // listed is read without its header (view->header and the fields stay
  // empty). False when the header cannot be read.
  bool viewLetter(Entry& e, View* view, std::string* text, bool sparse = false);
  // The header of letter i of area a, as the list shows it; none (the
  // damage noted) when it cannot be read.
  std::optional<LetterInfo> listLetter(int a, int i);
  // Marks the areas whose letters lie far apart.
  void markSparseAreas();
  // The area of a conference, made (numbered and named by the conference
  // number) when control.dat does not list it.
  int areaForConference(int conference);
  // True when a letter whose header is h, at position, is addressed to the
  // user (its To field or the To of headers.dat, letter case ignored).
  bool addressedToUser(const QwkHeader& h, long position) const;
  // The positions of the letters addressed to the user, by a scan of the
  // headers of messages.dat.
  std::vector<long> scanPersonal();
  // Looks at the first count letters of messages.dat (file order) for
  // QWKE lines and UTF-8 texts, from where the last look ended; with
  // untilQwke it stops at the first letter with QWKE lines.
  void lookAt(size_t count, bool untilQwke);
  // Calls visit(header, position) for every header block of messages.dat in
  // file order (the header's recipient read too), from block 1 on, while
  // visit answers true.
  template <typename Visit>
  void forEachHeader(Visit visit);
  // Puts the areas made for conferences control.dat lacks in number order.
  void sortExtraAreas();

  // The names of the files attached to a letter (see attachments), as the
  // work directory holds them.
  std::vector<std::string> attachedFiles(const LetterInfo& letter);
  // The poll of voting.dat an entry stands for (its position is -1 - the
  // poll's index), or nullptr for a letter of messages.dat.
  const QwkVoting::Poll* pollOf(const Entry& e) const;
  // The polls of voting.dat as letters of their conferences' areas, after
  // the letters of messages.dat, or the letters they are; the ballots that
  // are letters of messages.dat taken out of the tables.
  void addPolls();
  // The header of a poll's letter, as listLetter gives it.
  LetterInfo pollLetter(const QwkVoting::Poll& poll, int area, int index) const;
  // Reads the whole file of the listing that matches name; false when absent.
  bool readListed(const char* name, std::string* data);
  // Adds a letter at position to area a unless the area already lists it.
  void addLetter(int a, long position);
  // The letters the index files list. False, with what they gave still in
  // the tables, when an index is broken: an entry outside messages.dat, at
  // a block that is no plausible letter header (QwkHeader::plausible), or
  // (in a conference's index) at a letter of another conference.
  bool buildFromIndexes();
  // Whether the index entry at position is a letter header of conference
  // (-1: any), read into *out (its block count and conference).
  bool indexedHeader(long position, int conference, QwkHeader* out);
  // Empties the letter tables and removes the areas made for conferences
  // control.dat lacks.
  void dropLetters();
  void buildByScanning();
  // Reads the header block and the text of a letter of up to LIST_READ
  // bytes into listBuffer_, v->header and e.textLength; false (nothing set)
  // when it is longer or cannot be read.
  bool readListed(Entry& e, View* v);
  // Reads the header block before position; false when it cannot be read.
  bool readHeader(long position, QwkHeader* out);
  // The text length of a letter at position whose header is h, within the file.
  long textLength(const QwkHeader& h, long position) const;

  DriverContext context_;
  std::unique_ptr<DriverTools> tools_;
  bool personal_ = false;                         // area 0 is the personal area
  platform::FilePtr messages_;                    // messages.dat, open for the driver's life
  std::unique_ptr<platform::FileWindow> window_;  // headers and texts are read through it
  std::vector<unsigned char> listBuffer_;         // a header and its text, for a list
  long messagesSize_ = 0;
  QwkControl control_;
  QwkHeadersDat headersDat_;  // long header texts, when the packet has headers.dat
  QwkToReader toReader_;      // the areas' rules, when the packet has toreader.ext
  QwkVoting voting_;          // the polls, when the packet has voting.dat
  // The polls that are letters of messages.dat: position -> poll index.
  std::unordered_map<long, size_t> pollAt_;
  bool longHeaders_ = false;  // headers.dat or toreader.ext came with the packet
  bool utf8Bbs_ = false;      // some headers.dat section is UTF-8
  bool utf8Seen_ = false;     // a letter was read as UTF-8
  bool qwkeFound_ = false;    // a letter begins with QWKE lines
  size_t looked_ = 0;         // letters (file order) looked at for both
  QwkHeadersDat::Dialect dialect_ = QwkHeadersDat::Dialect::Both;
  size_t listedAreas_ = 0;  // areas_ up to here come from control.dat (and PERS)
  std::string fileStem_;
  std::vector<Area> areas_;
};

}  // namespace orv
