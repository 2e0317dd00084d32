// Orvandel - config/Config.cc
// The rc file's values by slot.

#include "config/Config.h"

#include "config/WorkDirectory.h"
#include "core/FileUtil.h"

namespace orv {

// Keeps an optional text per slot, so that an unset slot stays distinct from one holding an empty
// text, and answers for the work directory with empty paths until one is made.
Config::Config() = default;

// Defined here because the unique_ptr needs the complete WorkDirectory type to delete it.
Config::~Config() = default;

const char* Config::get(int n) const {
  if (n < 0 || n >= SLOT_COUNT || !slots_[n]) return nullptr;
  return slots_[n]->c_str();
}

std::string Config::text(int n, const char* fallback) const {
  const char* value = get(n);
  return value ? value : fallback;
}

void Config::set(int n, const char* text) {
  if (n < 0 || n >= SLOT_COUNT) return;
  // The temporary copies text before the slot changes, so text may point into this slot's own
  // string.
  if (text)
    slots_[n] = std::string(text);
  else
    slots_[n].reset();
}

void Config::setDefault(int n, const char* name) {
  if (n < 0 || n >= SLOT_COUNT || slots_[n]) return;
  // Slot 9 has to be set before this call, or name is joined to an empty directory.
  const char* data = get(SLOT_ORVND);
  set(n, joinPath(data ? data : "", name));
}

void Config::clear() {
  for (auto& s : slots_) s.reset();
}

const char* Config::keyName(int n) { return optionSlot(n).key; }

std::string Config::downwork() const { return work_ ? work_->downwork() : std::string(); }
std::string Config::upwork() const { return work_ ? work_->upwork() : std::string(); }
std::string Config::infwork() const { return work_ ? work_->infwork() : std::string(); }

}  // namespace orv
