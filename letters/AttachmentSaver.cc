// Orvandel - letters/AttachmentSaver.cc

#include "letters/AttachmentSaver.h"

#include "config/Options.h"
#include "config/RunCommand.h"
#include "core/FileUtil.h"
#include "core/SafeName.h"
#include "core/Utf8Text.h"
#include "drivers/LetterText.h"
#include "letters/SavedLetter.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "platform/Files.h"
#include "screen/ScreenHost.h"
#include "screen/TextPrompt.h"
#include "status/DisplayCharset.h"

namespace orv {

namespace {

constexpr int kNameMax = 255;  // a file name or command typed

}  // namespace

AttachmentSaver::AttachmentSaver(MailCore& core, ScreenHost& host) : core_(core), host_(host) {}

std::string AttachmentSaver::freeName(const std::string& dir, const std::string& name) {
  const std::string base = saveFilePath(name, dir);
  std::string path = base;
  for (int n = 1; platform::pathExists(path); ++n) path = base + "." + std::to_string(n);
  return path;
}

bool AttachmentSaver::data(int k, std::string* bytes, Action* failure) {
  LetterSet* letters = core_.letters();
  if (!letters || letters->count() == 0) return false;
  const Status read = letters->attachmentData(k, bytes);
  if (read.ok()) return true;
  *failure = Action::error(read.text(), false);
  return false;
}

Action AttachmentSaver::save(int k) {
  LetterSet* letters = core_.letters();
  if (!letters) return Action();
  const std::vector<Attachment> list = letters->attachments();
  if (k < 0 || k >= static_cast<int>(list.size())) return Action();
  const std::string& saveDir = core_.options().save;
  const DisplayCharset& charset = host_.charset();
  const bool utf8 = charset.unicodeTerminal();
  // The name offered as the terminal types it: a mail letter's names are
  // UTF-8, a packet's are its own bytes.
  std::string name = attachmentFileName(list[static_cast<size_t>(k)].name);
  const bool nameUtf8 = letters->coding() == TextCoding::Utf8;
  if (utf8 && !nameUtf8) name = consoleToUtf8(name, letters->latin1());
  if (!utf8 && nameUtf8) name = utf8ToConsole(name, charset.consoleLatin1());
  name = splitPath(freeName(saveDir, name), true);
  if (!askText("Save attachment as:", name, kNameMax, utf8, core_.options().pos1Input))
    return Action();
  std::string bytes;
  Action failure;
  if (!data(k, &bytes, &failure)) return failure;
  // Never over a file that is there: a taken name is made free, and the
  // file is made anew (it fails if one appeared meanwhile).
  const std::string path = freeName(saveDir, name);
  std::string reason;
  if (!platform::createPrivateFile(path) || !platform::writeFile(path, bytes, &reason)) {
    if (reason.empty()) reason = platform::ioErrorText();
    return Action::error("Could not save the attachment (" + path + ": " + reason + ")", false);
  }
  return Action::notice("Saved as " + path, 2);
}

Action AttachmentSaver::pipe(int k) {
  LetterSet* letters = core_.letters();
  if (!letters || k < 0 || k >= static_cast<int>(letters->attachments().size())) return Action();
  const bool utf8 = host_.charset().unicodeTerminal();
  std::string command = command_;
  if (!askText("Pipe to command:", command, kNameMax, utf8, core_.options().pos1Input))
    return Action::redisplay();
  command_ = command;
  std::string bytes;
  Action failure;
  if (!data(k, &bytes, &failure)) return failure;
  // The bytes go to the command through a private file of the work
  // directory; its name is never part of the command.
  std::string input;
  for (int n = 0; n < 1000 && input.empty(); ++n) {
    const std::string path = joinPath(core_.options().work, "pipe." + std::to_string(n));
    if (platform::createPrivateFile(path)) input = path;
  }
  std::string reason;
  if (input.empty() || !platform::writeFile(input, bytes, &reason)) {
    if (!input.empty()) platform::removeFile(input);
    return Action::error("Could not hand the attachment over", false);
  }
  runFilter(command, input, core_.terminal());
  platform::removeFile(input);
  return Action::redisplay();
}

std::string attachmentLines(const std::vector<Attachment>& attachments) {
  std::string out;
  for (const Attachment& a : attachments) {
    if (a.listedInText) continue;
    out += out.empty() ? "\n\n" : "\n";
    out += "[Attachment: " + a.name + ", " + attachmentSize(static_cast<std::size_t>(a.size)) + "]";
  }
  return out;
}

}  // namespace orv
