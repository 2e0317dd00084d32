// Orvandel - letters/LetterFile.cc

#include "letters/LetterFile.h"

#include <cstdio>

#include "config/RunCommand.h"
#include "core/FileUtil.h"
#include "core/Glyphs.h"
#include "core/SafeName.h"
#include "core/Utf8.h"
#include "core/Utf8Text.h"
#include "platform/Files.h"
#include "platform/OwnFile.h"
#include "screen/Screen.h"
#include "status/DisplayCharset.h"

namespace orv {

namespace {

bool writeAll(std::FILE* file, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

// Gives the file at path the new text: the text goes to a file of its own
// beside it, which then takes its place; like the letter it is readable by
// the owner only. False, and the file as it was, when that fails.
bool replaceContent(const std::string& path, const std::string& text) {
  std::string temp;
  bool created = false;
  for (int i = 0; i < 100 && !created; ++i) {
    temp = path + ".$" + std::to_string(i);
    created = platform::createPrivateFile(temp);
    if (!created) {
      platform::FileStatus existing;
      if (!platform::statFile(temp, &existing)) return false;  // not a collision
    }
  }
  if (!created) return false;  // out of temporary names: the file stays as it was
  platform::FilePtr out = platform::openFile(temp, "wb");
  if (!out) {
    platform::removeFile(temp);
    return false;
  }
  bool ok = writeAll(out.get(), text);
  ok = std::fclose(out.release()) == 0 && ok;
  if (!ok || !platform::renameFile(temp, path)) {
    platform::removeFile(temp);
    return false;
  }
  return true;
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
  return std::string();
}

std::string letterFileText(const std::string& text, TextCoding coding, TextCoding fileCoding,
                           const DisplayCharset& charset) {
  std::string out = text;
  if (fileCoding != TextCoding::Utf8) {
    if (coding == TextCoding::Utf8) return utf8ToCharset(text, charset.consoleLatin1());
    return charset.toDisplay(out, coding == TextCoding::Latin1);
  }
  if (coding == TextCoding::Utf8) return sanitizedUtf8(text);
  return consoleToUtf8(text, coding == TextCoding::Latin1 || charset.translationToggle());
}

int runEditor(TerminalHandover& terminal, const std::string& editor, const std::string& path) {
  return runEditor(terminal, editor, path, Screen::unicode(), Screen::consoleLatin1());
}

int runEditor(TerminalHandover& terminal, const std::string& editor, const std::string& path,
              TextCoding fileCoding) {
  return runEditor(terminal, editor, path, fileCoding, LostCharacters());
}

int runEditor(TerminalHandover& terminal, const std::string& editor, const std::string& path,
              TextCoding fileCoding, const LostCharacters& ask) {
  if (fileCoding == TextCoding::Utf8) return runEditor(terminal, editor, path, false, false);
  return runEditor(terminal, editor, path, Screen::unicode(), Screen::consoleLatin1(), ask);
}

int runEditor(TerminalHandover& terminal, const std::string& editor, const std::string& path,
              bool utf8, bool latin1) {
  return runEditor(terminal, editor, path, utf8, latin1, LostCharacters());
}

std::u32string charactersOutsideConsole(const std::string& text, bool latin1) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    char32_t ch = 0;
    const std::size_t n = decodeUtf8(text, i, &ch);
    if (n == 0) {  // not UTF-8: a byte that comes back as itself
      ++i;
      continue;
    }
    i += n;
    if (ch < 0x80 || glyphByte(static_cast<wchar_t>(ch), latin1) >= 0) continue;
    if (out.find(ch) == std::u32string::npos) out += ch;
  }
  return out;
}

std::string unsendableQuestion(const std::u32string& characters) {
  std::string codes;
  for (std::size_t i = 0; i < characters.size() && i < 3; ++i) {
    char code[16];
    std::snprintf(code, sizeof code, "%sU+%04X", i ? " " : "",
                  static_cast<unsigned>(characters[i]));
    codes += code;
  }
  if (characters.size() > 3) codes += "...";
  return codes + " cannot be sent in this area. Send with ? instead?";
}

int runEditor(TerminalHandover& terminal, const std::string& editor, const std::string& path,
              bool utf8, bool latin1, const LostCharacters& ask) {
  const auto run = [&] {
    return runCommand(platform::CommandLine::editor(editor.substr(0, 255), dosPath(path)),
                      terminal);
  };
  if (!utf8) return run();

  // The editor works in the terminal's UTF-8: it gets the letter in UTF-8,
  // and what it leaves is brought back into the console's bytes. The file's
  // time goes along, so an editor that changes nothing leaves the file as
  // it was, time included.
  const FileSnapshot before = snapshotFile(path);
  const std::string handed = consoleToUtf8(before.content, latin1);
  if (before.exists && handed != before.content) {
    // Without its UTF-8 copy the editor gets the bytes as they are, and
    // what it leaves is not read as UTF-8 either.
    if (!replaceContent(path, handed)) return run();
    setFileTime(path, before.mtime);
  }
  const FileSnapshot given = snapshotFile(path);
  int result = run();
  if (!changedSince(path, given)) {
    if (given.content != before.content && replaceContent(path, before.content))
      setFileTime(path, before.mtime);
    return result;
  }
  FileSnapshot edited = snapshotFile(path);
  if (!edited.exists) return result;
  // Characters the letter's set lacks: the user decides before they go.
  while (ask) {
    const std::u32string lost = charactersOutsideConsole(edited.content, latin1);
    if (lost.empty() || ask(lost)) break;
    result = run();
    edited = snapshotFile(path);
    if (!edited.exists) return result;
  }
  const std::string back = utf8ToConsole(edited.content, latin1);
  if (back != edited.content && replaceContent(path, back)) setFileTime(path, edited.mtime);
  return result;
}

FileSnapshot snapshotFile(const std::string& path) {
  FileSnapshot s;
  platform::FileStatus status;
  if (!platform::statFile(path, &status)) return s;
  s.exists = true;
  s.mtime = status.mtime;
  readWholeFile(path, &s.content);
  return s;
}

bool changedSince(const std::string& path, const FileSnapshot& before) {
  FileSnapshot now = snapshotFile(path);
  return now.exists != before.exists || now.mtime != before.mtime || now.content != before.content;
}

namespace {

// Rewrites the file at path with convert applied to its text (CR LF made
// LF), keeping its time; the characters written, 0 on failure.
template <typename Convert>
long rewriteFile(const std::string& path, Convert convert) {
  platform::FileStatus status;
  if (!platform::statFile(path, &status)) return 0;
  std::string text;
  if (!readWholeFile(path, &text)) return 0;

  std::string plain = textModeOf(text);
  convert(plain);

  if (!replaceContent(path, plain)) return 0;
  setFileTime(path, status.mtime);
  return static_cast<long>(plain.size());
}

}  // namespace

long convertFile(const std::string& path, bool saving, const DisplayCharset& charset, bool latin1) {
  return rewriteFile(path, [&](std::string& plain) {
    if (saving)
      charset.toStorage(plain);
    else
      charset.toDisplay(plain, latin1);
  });
}

long convertFile(const std::string& path, bool saving, const DisplayCharset& charset,
                 TextCoding coding) {
  if (coding != TextCoding::Utf8)
    return convertFile(path, saving, charset, coding == TextCoding::Latin1);
  return rewriteFile(path, [&](std::string& plain) {
    plain = saving ? utf8WithConsoleBytes(plain, charset.consoleLatin1()) : sanitizedUtf8(plain);
  });
}

std::optional<std::string> readSignature(const char* path) {
  if (!path || !*path) return std::nullopt;
  std::string text;
  // A signature that is no file, or is far too large, is not used.
  if (!platform::readOwnFile(path, kSignatureLimit, &text).ready()) return std::nullopt;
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

}  // namespace orv
