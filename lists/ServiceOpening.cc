// Orvandel - lists/ServiceOpening.cc

#include "lists/ServiceOpening.h"

#include "mail/MailCore.h"

namespace orv {

Action openedService(MailCore& core, const Status& opened, const char* fallback) {
  if (opened.ok()) return Action::serviceOpened();
  // A failed open leaves nothing open: the list the user came from is shown.
  core.close();
  return Action::error(opened.message().empty() ? fallback : opened.message(), true);
}

}  // namespace orv
