// Orvandel - core/Status.cc

#include "core/Status.h"

namespace orv {

// Joins text and file into the message at construction, so withFile builds a new status to name a
// file afterwards.
Status::Status(Kind kind, const std::string& text, const std::string& file)
    : kind_(kind), text_(text), file_(file) {
  message_ = file.empty() ? text : text + " (" + file + ")";
}

}  // namespace orv
