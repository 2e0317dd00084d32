// Orvandel - drivers/demo/DemoDriver.h
// The reading driver of the Demo service: one test area of 51 letters (and
// the personal area when PersonalArea is set), all made from constants.

#pragma once

#include <memory>
#include <string>

#include "drivers/DriverContext.h"
#include "drivers/MailDriver.h"

namespace orv {

class DriverTools;

class DemoDriver : public MailDriver {
 public:
  // Sets the system, sysop, login and alias slots. The personal area exists
  // when PersonalArea is set, never for a packet reopened as a reply packet.
  explicit DemoDriver(const DriverContext& context);
  ~DemoDriver() override;

  int areaCount() override;
  std::unique_ptr<AreaInfo> areaInfo(int area) override;
  int letterCount(int area) override;
  std::unique_ptr<LetterIterator> letters(int area) override;
  LetterBody letterBody(const LetterInfo& letter) override;
  void initLetterStatus(StatusTable& table) override;
  uint32_t readLetterStatus(StatusTable& table) override;
  StatusSave writeLetterStatus(const StatusTable& table) override;

  // True when area 0 is the personal area.
  bool hasPersonalArea() const { return personal_; }
  // The driver-relative number of the test area.
  int testArea() const { return personal_ ? 1 : 0; }

  static constexpr int kTestLetters = 51;  // letters of the test area

 private:
  bool isPersonalArea(int area) const { return personal_ && area == 0; }
  // Letter i of area "area" as the list shows it.
  LetterInfo listLetter(int area, int i);

  DriverContext context_;
  std::unique_ptr<DriverTools> tools_;
  bool personal_;  // the personal area exists
};

}  // namespace orv
