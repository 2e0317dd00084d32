// Orvandel - mail/LetterSearch.cc

#include "mail/LetterSearch.h"

#include "core/ColorCodes.h"

#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"

namespace orv {

// Searches the header fields of a letter first and its text only when they fail, over one set or
// through all areas, going round to the beginning at the end. The old text must be compared before
// it is overwritten, as only a different text drops the place from which a repeated search goes
// on. The searches select letters and areas on the way, and put the earlier selection back before
// they return.
void LetterSearch::setText(const std::string& utf8) {
  if (utf8 != text_) last_ = Place{};
  text_ = utf8;
  finder_ = TextFinder(utf8);
}

bool LetterSearch::holds(LetterSet& set, int i) const {
  if (text_.empty() || i < 0 || i >= set.count()) return false;
  const LetterInfo& info = set.info(i);
  TextCoding coding = info.coding();
  if (finder_.foundIn(info.from(), coding) || finder_.foundIn(info.to(), coding) ||
      finder_.foundIn(info.subject(), coding))
    return true;
  if (!set.textMayHold(i, finder_)) return false;
  const std::string& body = set.body(i);
  // Reading the text may have told its set (a Latin-1 or UTF-8 letter).
  coding = set.info(i).coding();
  // Colour codes are not what the text says: they are looked through.
  if (set.lastBody().colorCodes) return finder_.foundIn(withoutColorCodes(body), coding, true);
  return finder_.foundIn(body, coding, true);
}

int LetterSearch::findInSet(LetterSet& set, int after) const {
  const int n = set.count();
  if (text_.empty() || n == 0) return -1;
  if (after < -1 || after >= n) after = -1;
  for (int step = 1; step <= n; ++step) {
    // With 5 letters and after 3 the order is 4, 0, 1, 2, 3; after -1 starts at 0.
    const int i = (after + step) % n;
    if (holds(set, i)) return i;
  }
  return -1;
}

LetterSearch::Place LetterSearch::findInAreas(MailCore& core, Place after) const {
  AreaSet* areas = core.areas();
  if (text_.empty() || !areas || areas->count() == 0) return Place{};
  const int count = areas->count();
  const bool fromStart = after.area < 0 || after.area >= count;
  const int first = fromStart ? 0 : after.area;
  Place out;
  // The first area once from its letter after "after", every other one
  // whole, and the first area again up to that letter.
  for (int step = 0; step <= count && out.area < 0; ++step) {
    const int a = (first + step) % count;
    if (step == count && fromStart) break;
    if (areas->isPersonalArea(a) || areas->letterCount(a) == 0) continue;
    LetterSet set(core, a, areas->isReplyArea(a) ? LetterSet::MODE_REPLY : 0);
    for (int i = 0; i < set.count(); ++i) {
      const int index = set.info(i).index();
      if (!fromStart && step == 0 && index <= after.index) continue;
      if (!fromStart && step == count && index > after.index) break;
      if (holds(set, i)) {
        out = Place{a, index};
        break;
      }
    }
  }
  return out;
}

}  // namespace orv
