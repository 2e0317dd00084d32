// Orvandel - letters/LetterSaver.cc

#include "letters/LetterSaver.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "config/Options.h"
#include "letters/BodyLines.h"
#include "letters/FileLines.h"
#include "letters/LetterFile.h"
#include "letters/LetterWindow.h"
#include "letters/SavedLetter.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "platform/Files.h"
#include "screen/ScreenHost.h"
#include "screen/TextPrompt.h"
#include "status/DisplayCharset.h"
#include "status/StatusStore.h"

namespace orv {

namespace {

constexpr int kSaveWidth = 78;  // width of the lines of a saved or forwarded letter
// Limit passed to the file name prompt in saveLetters.
constexpr int kFileNameMax = 54;

// Listed, and any value without a case of its own, comes out as "Listed". The capital is lowered
// again where saveLetters builds its message.
const char* choiceName(SaveChoice choice) {
  switch (choice) {
    case SaveChoice::This: return "This";
    case SaveChoice::Personal: return "Personal";
    case SaveChoice::Marked: return "Marked";
    default: return "Listed";
  }
}

// True only when every byte was accepted; an empty text counts as written. The callers here drop
// the result, so saveLetters learns of a failure from finishWriting.
bool writeText(std::FILE* file, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

}  // namespace

LetterSaver::LetterSaver(MailCore& core, ScreenHost& host, LetterWindow& viewer)
    : core_(core), host_(host), viewer_(viewer) {}

void LetterSaver::writeForward(const std::string& path, TextCoding fileCoding) {
  LetterSet* letters = core_.letters();
  AreaSet* areas = core_.areas();
  // These checks come before the open because "wb" empties the file: with no letter to forward,
  // its old content survives.
  if (!letters || letters->count() == 0 || !areas) return;
  platform::FilePtr file = platform::openFile(path, "wb");
  if (!file) return;
  DisplayCharset& charset = host_.charset();
  const TextCoding coding = letters->coding();
  auto shown = [&](const std::string& text) {
    return letterFileText(text, coding, fileCoding, charset);
  };
  const int area = letters->globalArea();
  // An area title has a coding of its own, which may differ from the letter's, so it is converted
  // separately and not through shown. Header and text all end up in fileCoding.
  ForwardHeader header{letterFileText(areas->title(area), areas->coding(area), fileCoding, charset),
                       shown(letters->date()), shown(letters->from()), shown(letters->to()),
                       shown(letters->subject())};
  if (areas->isNetmail(-1))
    header.from += addressSuffix(letters->netAddress(), areas->isInternet(letters->globalArea()));
  std::string lines =
      bodyLinesText(fileLines(core_, host_, viewer_, kSaveWidth, fileCoding), false, "");
  writeText(file.get(), forwardText(header, lines));
}

void LetterSaver::writeSavedLetter(std::FILE* file) {
  LetterSet* letters = core_.letters();
  AreaSet* areas = core_.areas();
  if (!letters || letters->count() == 0 || !areas) return;
  DisplayCharset& charset = host_.charset();
  // On a terminal that shows Unicode every letter is saved in UTF-8, so that
  // one file never mixes sets; elsewhere a UTF-8 letter is saved with its
  // characters (the block around it in UTF-8 as well), every other letter
  // in the console's bytes.
  const TextCoding coding = letters->coding();
  // The whole || expression is the condition of ?:. A Latin-1 letter on a terminal without Unicode
  // therefore gets Cp437, which letterFileText treats as the console's bytes.
  const TextCoding fileCoding = coding == TextCoding::Utf8 || charset.unicodeTerminal()
                                    ? TextCoding::Utf8
                                    : TextCoding::Cp437;
  std::string lines =
      bodyLinesText(fileLines(core_, host_, viewer_, kSaveWidth, fileCoding), false, "");
  auto shown = [&](const std::string& text) {
    return letterFileText(text, coding, fileCoding, charset);
  };
  const int area = letters->globalArea();
  const bool reply = areas->isReplyArea();
  std::string bbs = core_.session().systemName;

  SavedLetterHeader header;
  header.bbs = letterFileText(bbs, TextCoding::Cp437, fileCoding, charset);
  // The suffix is plain ASCII, the same in either coding, so it can be added after the conversion.
  header.area = letterFileText(areas->title(area), areas->coding(area), fileCoding, charset) +
                (reply ? " (Reply)" : "");
  header.date = shown(letters->date());
  header.from = shown(letters->from());
  // The letter's one net address goes with the other party: the sender in a netmail area, the
  // recipient in the reply area, where it is added whatever the area's type.
  if (!reply && areas->isNetmail(area))
    header.from += addressSuffix(letters->netAddress(), areas->isInternet(area));
  header.to = shown(letters->to());
  if (reply) header.to += addressSuffix(letters->netAddress(), areas->isInternet(area));
  header.subject = shown(letters->writtenSubject());
  header.stat = savedLetterStat(letters->attributes());
  writeText(file, savedLetterText(header, lines));
}

Action LetterSaver::saveLetters(SaveChoice choice, bool* written) {
  if (written) *written = false;
  LetterSet* letters = core_.letters();
  if (!letters || !core_.areas() || choice < SaveChoice::Listed || choice > SaveChoice::This)
    return Action();
  const EditResult result = editTextInBox(host_, "Append to file:", fileName_, kFileNameMax, false,
                                          core_.options().pos1Input);
  if (result == EditResult::Escape) return Action();

  // Looked up before the open, since "ab" creates a missing file; existed later decides whether an
  // empty file may be removed.
  const std::string path = saveFilePath(fileName_, core_.options().save);
  platform::FileStatus before;
  const bool existed = platform::statFile(path, &before);
  std::string reason;
  // An empty name is never opened; reason then stays empty, and the message leaves out path and
  // reason.
  platform::FilePtr file = fileName_.empty() ? nullptr : platform::openFile(path, "ab", &reason);
  if (!file) {
    // The path and the system's reason, when there is a name to open.
    const std::string message = fileName_.empty()
                                    ? std::string("Could not append to file")
                                    : "Could not append to file (" + path + ": " + reason + ")";
    return Action::error(message, false);
  }

  // The letters of the choice, as positions in the letter set.
  const int original = letters->current();
  std::vector<int> chosen;
  if (choice == SaveChoice::This) {
    chosen.push_back(letters->current());
  } else if (choice == SaveChoice::Listed) {
    for (int k = 0; k < letters->visibleCount(); ++k) chosen.push_back(letters->visibleLetter(k));
  } else {
    // Personal and marked letters are written by their index and not in the order of the set:
    // indexes 7, 3, 5 at positions 0, 1, 2 give the order 1, 2, 0. The stable sort leaves letters
    // with equal indexes in set order.
    std::vector<int> order(letters->count());
    for (int i = 0; i < letters->count(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return letters->info(a).index() < letters->info(b).index();
    });
    for (int i : order) {
      bool match = choice == SaveChoice::Personal ? letters->isPersonal(i)
                                                  : (letters->status(i) & STATUS_MARKED) != 0;
      if (match) chosen.push_back(i);
    }
  }

  int count = 0;
  for (int i : chosen) {
    // A negative position stands for no letter; it is neither written nor counted.
    if (i < 0) continue;
    // writeSavedLetter takes the set's current letter, so each one must be selected first.
    letters->select(i);
    writeSavedLetter(file.get());
    ++count;
  }
  // Asked while the file is still open, as the single check on all the writes above. release()
  // then gives up ownership, so that the file is closed only once.
  const bool complete = platform::finishWriting(file.get(), &reason);
  std::fclose(file.release());
  // *written stays false here, even if some of the letters reached the file.
  if (!complete) {
    const std::string message = "Could not append to file (" + path + ": " + reason + ")";
    return Action::error(message, true);
  }

  if (count == 0) {
    letters->select(original);
    std::string message = std::string("No ") + choiceName(choice) + " message found";
    // "No " fills positions 0 to 2, so position 3 is the capital of the choice: "No Marked"
    // becomes "No marked". The cast is needed because tolower is undefined for negative char
    // values.
    message[3] = static_cast<char>(std::tolower(static_cast<unsigned char>(message[3])));
    platform::FileStatus after;
    // Only a file this call created, and that is still empty, is removed; one that was there
    // before stays, even with size 0.
    if (!existed && platform::statFile(path, &after) && after.size == 0) platform::removeFile(path);
    return Action::error(message, true);
  }
  if (written) *written = true;
  return Action();
}

}  // namespace orv
