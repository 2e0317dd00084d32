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

#include "drivers/MailDriver.h"
#include "drivers/qwk/QwkControl.h"
#include "drivers/qwk/QwkHeader.h"
#include "drivers/qwk/QwkHeadersDat.h"
#include "platform/FileWindow.h"
#include "platform/Files.h"

class DriverTools;
class MailCore;

class QwkDriver : public MailDriver {
 public:
  // Reads control.dat, opens messages.dat (kept open) and builds the letter
  // tables from the files of core.listing(). A missing control.dat or
  // messages.dat, or an index that cannot be read, is fatal.
  explicit QwkDriver(MailCore& core);
  ~QwkDriver() override;

  int getAreaCount() override;
  std::unique_ptr<AreaInfo> getNextArea() override;
  void selectArea(int area) override;
  int getLetterCount() override;
  std::unique_ptr<LetterInfo> getNextLetter() override;
  const std::string& getLetterBody(int area, int letter, LetterInfo& info) override;
  void rewindLetters() override;
  void initLetterStatus(StatusTable& table) override;
  uint32_t readLetterStatus(StatusTable& table) override;
  std::optional<std::string> writeLetterStatus(const StatusTable& table) override;

  // The BBS identifier of control.dat, as the packet gives it (<= 8 bytes).
  const std::string& bbsId() const { return control_.bbsId(); }
  // The base name of the files named after the BBS (BBSID.rep, BBSID.msg,
  // BBSID.xti): the identifier made safe to use as a file name in a
  // directory (see QwkDriver.cc), never empty.
  const std::string& fileStem() const { return fileStem_; }
  // True when area 0 is the personal area.
  bool hasPersonalArea() const { return personal_; }
  // The area (driver-relative) of a conference number: the first conference
  // area with that number; conference -1 stands for the personal area (area 0,
  // when there is one). -1 when no area has the number.
  int findArea(int conference) const;

  // The base name for files of a packet whose identifier is id, with
  // packetName (the packet file's name) as the fall-back.
  static std::string makeFileStem(const std::string& id, const std::string& packetName);

 private:
  struct Entry {
    long position = 0;     // offset in messages.dat of the block after the header
    long textLength = -1;  // bytes of text; -1 until the header has been read
  };
  struct Area {
    std::string numberText;  // the conference number as text; "" in the personal area
    int conference = 0;      // conference number
    std::string name;        // conference name
    std::vector<Entry> letters;
    std::unordered_map<long, int> byPosition;  // position -> index in letters
  };

  // Reads the whole file of the listing that matches name; false when absent.
  bool readListed(const char* name, std::string* data);
  // Adds a letter at position to area a unless the area already lists it.
  void addLetter(int a, long position);
  void buildFromIndexes();
  void buildByScanning();
  // Reads the header block before position; false when it cannot be read.
  bool readHeader(long position, QwkHeader* out);
  // The text length of a letter at position whose header is h, within the file.
  long textLength(const QwkHeader& h, long position) const;

  MailCore& core_;
  std::unique_ptr<DriverTools> tools_;
  int areaCounter_ = 0;
  int cursor_ = 0;
  int selected_ = 0;
  std::string body_;          // text of the last getLetterBody
  bool personal_ = false;     // area 0 is the personal area
  platform::FilePtr messages_;  // messages.dat, open for the driver's life
  std::unique_ptr<platform::FileWindow> window_;  // headers and texts are read through it
  long messagesSize_ = 0;
  QwkControl control_;
  QwkHeadersDat headersDat_;  // long header texts, when the packet has headers.dat
  std::string fileStem_;
  std::vector<Area> areas_;
};
