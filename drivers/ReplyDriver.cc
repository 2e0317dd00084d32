// Orvandel - drivers/ReplyDriver.cc

#include "drivers/ReplyDriver.h"

#include "core/FileUtil.h"

namespace orv {

std::unique_ptr<LetterIterator> ReplyDriver::letters(int area) {
  // The iterator counts positions from 0 but replies count from 1, hence i + 1. The count is taken
  // once, here.
  return std::make_unique<IndexedLetters>(letterCount(area),
                                          [this](int i) { return replyLetter(i + 1); });
}

void ReplyDriver::killReply(int n) {
  // An earlier failure not yet taken stays in place of this one.
  if (!replies().kill(n)) fail(Status::Corruption("Could not kill letter."));
}

std::string ReplyDriver::savedIn(const std::string& replyDirectory) const {
  return joinPath(replyDirectory, replyPacketName());
}

}  // namespace orv
