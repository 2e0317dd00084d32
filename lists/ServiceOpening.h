// Orvandel - lists/ServiceOpening.h
// What Enter answers on a list that opens a service.

#pragma once

#include "core/Status.h"
#include "screen/Action.h"

namespace orv {

class MailCore;

// opened: how the opening went. Its area list when it went well; else the
// core is closed again and the error box tells why (fallback when the
// status gives no message), the list shown again below.
Action openedService(MailCore& core, const Status& opened, const char* fallback);

}  // namespace orv
