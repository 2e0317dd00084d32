// Orvandel - core/LetterInfo.cc

#include "core/LetterInfo.h"

#include "config/Options.h"
#include "core/FileUtil.h"
#include "core/MailCore.h"
#include "core/MailFlags.h"
#include "drivers/DriverSet.h"
#include "status/StatusStore.h"

LetterInfo::LetterInfo(MailCore& core, int index, const char* from, const char* to,
                       const char* subject, const char* date, int number, int replyTo, int area,
                       unsigned attributes, bool latin1, const NetAddress* netAddress,
                       MailDriver* driver)
    : core_(&core),
      driver_(driver),
      from_(from ? from : ""),
      to_(to ? to : ""),
      subject_(subject ? subject : ""),
      date_(date ? date : ""),
      index_(index),
      number_(number),
      replyTo_(replyTo),
      area_(area),
      attributes_(attributes),
      coding_(latin1 ? TextCoding::Latin1 : TextCoding::Cp437) {
  if (netAddress) netAddress_ = *netAddress;
}

int LetterInfo::globalArea() const {
  DriverSet* drivers = core_->drivers();
  return (drivers ? drivers->firstAreaOf(driver_) : 0) + area_;
}

std::string LetterInfo::attributeText() const { return ::attributeText(attributes_); }

StatusStore* LetterInfo::statusStore() const {
  DriverSet* drivers = core_->drivers();
  return drivers ? drivers->statusStoreOf(driver_) : nullptr;
}

bool LetterInfo::isPersonal() const {
  DriverSet* drivers = core_->drivers();
  if (drivers && drivers->marksPersonal()) {
    StatusStore* store = statusStore();
    return store && (store->getStatus(area_, index_) & STATUS_PERSONAL) != 0;
  }
  const Session& session = core_->session();
  return sameNoCase(to_, session.loginName) || sameNoCase(to_, session.aliasName);
}
