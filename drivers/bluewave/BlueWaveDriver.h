// Orvandel - drivers/bluewave/BlueWaveDriver.h
// The reading driver of a Blue Wave packet unpacked in the service's
// directory: areas from the .inf file, the .mix index, letter headers from
// the .fti file and letter texts from the .dat file.

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drivers/DriverContext.h"
#include "drivers/DriverTools.h"
#include "drivers/MailDriver.h"
#include "drivers/bluewave/BlueWaveRecords.h"
#include "platform/FileWindow.h"
#include "platform/Files.h"

namespace orv {

class BlueWaveDriver : public MailDriver {
 public:
  // Reads the .inf and .mix files of the packet in context.listing and finds
  // the letters addressed to the user. A missing or short packet file is
  // noted as the driver's failure (status()): the service does not open.
  // What context names must outlive the driver.
  explicit BlueWaveDriver(const DriverContext& context);
  ~BlueWaveDriver() override;

  int areaCount() override;
  std::unique_ptr<AreaInfo> areaInfo(int area) override;
  int letterCount(int area) override;
  std::unique_ptr<LetterIterator> letters(int area) override;
  LetterBody letterBody(const LetterInfo& letter) override;
  // The ^AMSGID and ^AREPLY lines of the text.
  ThreadIds threadIds(int area, int letter) override;
  void initLetterStatus(StatusTable& table) override;
  uint32_t readLetterStatus(StatusTable& table) override;
  StatusSave writeLetterStatus(const StatusTable& table) override;

  // What the reply driver takes from the packet.
  // The base name of the packet files; a plain file name (never a path).
  const std::string& baseName() const { return baseName_; }
  // Path of the packet's .inf file.
  const std::string& infPath() const { return infPath_; }
  unsigned userNet() const { return header_.userNet; }
  unsigned userNode() const { return header_.userNode; }
  bool hasPersonalArea() const { return personalArea_; }
  // True when the packet's letters use UTF-8: a text of the .dat file names
  // it in a CHRS or CHARSET line. Looked for once.
  bool lettersInUtf8();

 private:
  struct Personal {
    int area;    // driver-relative area of the letter
    int letter;  // its position in that area
  };
  struct TextPlace {
    bool known = false;  // the header has been read
    uint32_t offset = 0;
    uint32_t length = 0;
  };

  // Opens base + "." + ext of the service's directory (any letter case);
  // "Could not open <ext> file." when it is missing. *size gets its size.
  // Each of these notes the damage it meets (fail) and then answers
  // nullptr or false.
  platform::FilePtr openPacketFile(const char* ext, long* size);
  bool readInf();
  bool readMix();
  // The area record of driver area a (REQUIRES: not the personal area).
  const BwAreaRecord& areaRecord(int a) const;
  // The MIX record of driver area a, or nullptr when it has none.
  const BwMixRecord* mixOf(int a) const;
  int lettersIn(int a) const;
  // The header of letter i of area a, as the list shows it; none (the
  // damage noted) when it cannot be read.
  std::optional<LetterInfo> listLetter(int a, int i);
  // The bytes of the header of letter "letter" of area a (valid until the
  // next read of the .fti file), its text place noted; nullptr when short.
  const unsigned char* ftiBytes(int a, int letter);
  // Reads the header of letter "letter" of area a; false when it is short.
  bool readFti(int a, int letter, BwFtiRecord* out);
  // The text of letter "letter" of area a, whose place is known, as
  // letterBody gives it.
  std::string readText(int a, int letter);

  DriverContext context_;
  std::unique_ptr<DriverTools> tools_;
  std::vector<Personal> personal_;  // the letters addressed to the user, in order
  bool personalArea_ = false;       // area 0 is the personal area
  std::string baseName_;
  std::string directory_;  // the service's directory
  std::string infPath_;
  platform::FilePtr fti_;  // open for the life of the driver
  long ftiSize_ = 0;
  platform::FilePtr dat_;
  long datSize_ = 0;
  // Headers and texts are read through these windows of the two files.
  std::unique_ptr<platform::FileWindow> ftiWindow_;
  std::unique_ptr<platform::FileWindow> datWindow_;
  BwInfHeader header_;               // record lengths, limits, user data
  std::vector<BwAreaRecord> areas_;  // the .inf areas, without the personal area
  std::vector<int> mixIndex_;        // per driver area: its MIX record, -1 for none
  std::vector<BwMixRecord> mix_;
  std::vector<std::vector<TextPlace>> texts_;  // per driver area, filled as headers are read
  std::optional<bool> utf8Letters_;            // lettersInUtf8, once looked for
};

}  // namespace orv
