// Orvandel - letters/LetterFile.cc

#include "letters/LetterFile.h"

#include <cstdio>

#include "app/FatalError.h"
#include "config/RunCommand.h"
#include "core/FileUtil.h"
#include "core/SafeName.h"
#include "platform/Files.h"
#include "status/DisplayCharset.h"

namespace {

bool readAll(const std::string& path, std::string* out) {
  platform::FilePtr file = platform::openFile(path, "rb");
  if (!file) return false;
  std::string data;
  char buf[65534];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, file.get())) > 0) data.append(buf, n);
  bool ok = !std::ferror(file.get());
  *out = std::move(data);
  return ok;
}

bool writeAll(std::FILE* file, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

}  // namespace

std::string newReplyFile(const std::string& dir, const std::string& areaNumber) {
  const std::string base = safeFileName(areaNumber.substr(0, 8));
  for (int i = 1; i <= 999; ++i) {
    char ext[8];
    std::snprintf(ext, sizeof ext, ".%03d", i);
    std::string path = joinPath(dir, base + ext);
    if (platform::createPrivateFile(path)) return path;
  }
  fatalError("Out of reply filenames.");
}

int runEditor(const std::string& editor, const std::string& path) {
  return runCommand(platform::CommandLine::editor(editor.substr(0, 255), dosPath(path)));
}

FileSnapshot snapshotFile(const std::string& path) {
  FileSnapshot s;
  platform::FileStatus status;
  if (!platform::statFile(path, &status)) return s;
  s.exists = true;
  s.mtime = status.mtime;
  readAll(path, &s.content);
  return s;
}

bool changedSince(const std::string& path, const FileSnapshot& before) {
  FileSnapshot now = snapshotFile(path);
  return now.exists != before.exists || now.mtime != before.mtime || now.content != before.content;
}

long convertFile(const std::string& path, bool saving, const DisplayCharset& charset,
                 bool latin1) {
  platform::FileStatus status;
  if (!platform::statFile(path, &status)) return 0;
  std::string text;
  if (!readAll(path, &text)) return 0;

  // Text mode: a CR before a line feed is dropped.
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) plain += text[i];
  if (saving)
    charset.toStorage(plain);
  else
    charset.toDisplay(plain, latin1);

  // The new text goes to a file of its own beside the letter, which then
  // takes the letter's place; like the letter it is readable by the owner
  // only.
  std::string temp;
  bool created = false;
  for (int i = 0; i < 100 && !created; ++i) {
    temp = path + ".$" + std::to_string(i);
    created = platform::createPrivateFile(temp);
    if (!created) {
      platform::FileStatus existing;
      if (!platform::statFile(temp, &existing)) return 0;  // not a collision
    }
  }
  if (!created) fatalError("Out of temporary filenames.");
  platform::FilePtr out = platform::openFile(temp, "wb");
  if (!out) {
    platform::removeFile(temp);
    return 0;
  }
  bool ok = writeAll(out.get(), plain);
  ok = std::fclose(out.release()) == 0 && ok;
  if (!ok || !platform::renameFile(temp, path)) {
    platform::removeFile(temp);
    return 0;
  }
  setFileTime(path, status.mtime);
  return static_cast<long>(plain.size());
}

std::optional<std::string> readSignature(const char* path) {
  if (!path || !*path) return std::nullopt;
  std::string text;
  if (!readAll(path, &text)) return std::nullopt;
  return text;
}

bool wantsTagline(bool internet, bool netmail, bool hasSignature) {
  return internet ? !hasSignature : !netmail;
}

std::string endingsText(bool internet, bool netmail, bool tearLine,
                        const std::optional<std::string>& signature,
                        const std::optional<std::string>& tagline, const std::string& version) {
  std::string out;
  bool taglineWritten = false;
  if (internet && signature) {
    out += "\n-- \n" + *signature;
  } else if (wantsTagline(internet, netmail, false) && tagline) {
    out += internet ? "\n-- \n" + *tagline + "\n" : "\n... " + *tagline + "\n";
    taglineWritten = true;
  }
  if (tearLine && !netmail && !internet) {
    if (!taglineWritten) out += "\n";
    out += "--- " + version + "\n";
  }
  return out;
}

bool appendToFile(const std::string& path, const std::string& text) {
  platform::FilePtr file = platform::openFile(path, "ab");
  if (!file) return false;
  bool ok = writeAll(file.get(), text);
  return std::fclose(file.release()) == 0 && ok;
}
