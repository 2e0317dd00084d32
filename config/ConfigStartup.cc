// Orvandel - config/ConfigStartup.cc
// Building the configuration of a run: defaults, the rc file (with the
// new-user dialogue), the data directories and the work directory.

#include <cstdio>
#include <optional>

#include "config/Config.h"

#include "config/BbsListExample.h"
#include "config/Directories.h"
#include "config/Options.h"
#include "config/RcReader.h"
#include "config/RcTemplate.h"
#include "config/RunCommand.h"
#include "config/WorkDirectory.h"
#include "core/FatalError.h"
#include "core/FileUtil.h"
#include "platform/AtomicFile.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/OwnFile.h"

namespace orv {

const char* const Config::kWelcomeText =
    "\nWelcome new user!\n\n"
    "A new (empty) orvnd.rc has been created. If you continue by pressing <ENTER>\n"
    "now, Orvandel will use the default values. If you wish to edit your orvnd.rc\n"
    "first, say 'E' at the prompt. Say 'Q' to quit (don't start Orvandel).\n\n"
    "The options that matter most:\n"
    "  UserName  your name, for message bases and mailboxes\n"
    "  packet    the directory your packets are in (default: down in orvnd)\n"
    "  editor    the program letters are written in (default: $EDITOR, else vi)\n\n"
    "Your choice? (<ENTER>/e/q) ";

namespace {

// The value of an environment variable; an empty value counts as unset.
std::optional<std::string> environment(const char* name) {
  std::optional<std::string> v = platform::environmentValue(name);
  if (v && v->empty()) return std::nullopt;
  return v;
}

// Writes the template to path, which must not exist yet.
bool writeTemplate(const std::string& path) {
  // Complete or not at all: a half-written rc file would be read next time.
  platform::FileStatus status;
  if (platform::statFile(path, &status)) return false;
  return platform::replaceFile(path, rcTemplate());
}

// The first character of the answer line ('\n' for an empty line or when
// standard input has ended); the rest of the line is read and dropped.
int readAnswer() {
  int first = std::getchar();
  int c = first;
  while (c != '\n' && c != EOF) c = std::getchar();
  return first == EOF ? '\n' : first;
}

}  // namespace

std::unique_ptr<Config> Config::readHome(const std::string& startDirectory, bool askNewUser,
                                         std::string* error) {
  auto config = std::make_unique<Config>();
  config->setBuiltInDefaults();
  std::optional<std::string> home = environment("ORVND");
  if (!home) home = environment("HOME");
  config->set(SLOT_HOME, absolutePath(markDirPath(home ? *home : startDirectory), startDirectory));
  *error = config->readRcFile(joinPath(config->get(SLOT_HOME), "orvnd.rc"), askNewUser);
  // The archivers run in the work directory, where a relative path of the rc
  // file would name another file: every path is taken from where the reader
  // was started.
  if (error->empty()) config->makePathsAbsolute(startDirectory);
  return config;
}

std::unique_ptr<Config> Config::startUp(const std::string& startDirectory, Status* failure) {
  std::string error;
  std::unique_ptr<Config> config = readHome(startDirectory, true, &error);
  if (error.empty()) error = config->makeDirectories();
  if (error.empty()) return config;
  if (failure) *failure = Status::IOError(error);
  return nullptr;
}

std::unique_ptr<Config> Config::forReading(const std::string& startDirectory, Status* failure) {
  std::string error;
  std::unique_ptr<Config> config = readHome(startDirectory, false, &error);
  if (error.empty()) {
    config->setDataDefaults();
    error = config->makeWorkDirectory();
  }
  if (error.empty()) return config;
  if (failure) *failure = Status::IOError(error);
  return nullptr;
}

void Config::setBuiltInDefaults() {
  set(SLOT_USER_NAME, "");
  set(SLOT_QUOTE_HEADER, "-=> @O wrote to @R <=-@N@N");
  set(SLOT_TO_ALL, "All");
  set(SLOT_ARJ_UNCOMPRESS, Options::kDefaultUncompress[1]);
  set(SLOT_ARJ_COMPRESS, Options::kDefaultCompress[1]);
  set(SLOT_ZIP_UNCOMPRESS, Options::kDefaultUncompress[2]);
  set(SLOT_ZIP_COMPRESS, Options::kDefaultCompress[2]);
  set(SLOT_LHA_UNCOMPRESS, Options::kDefaultUncompress[3]);
  set(SLOT_LHA_COMPRESS, Options::kDefaultCompress[3]);
  std::optional<std::string> editor = environment("EDITOR");
  set(SLOT_EDITOR, editor ? *editor : std::string("vi"));
}

std::string Config::readRcFile(const std::string& rcPath, bool askNewUser) {
  platform::OwnFileCheck check;
  platform::FilePtr file = platform::openOwnFile(rcPath, kRcFileLimit, &check);
  if (!file) {
    // Only a missing file makes a new user: one that is there but cannot be
    // read is never replaced by the template.
    if (check.kind == platform::OwnFileCheck::NotRegular ||
        check.kind == platform::OwnFileCheck::TooLarge)
      return platform::ownFileMessage(dosPath(rcPath), check);
    platform::FileStatus status;
    if (check.kind != platform::OwnFileCheck::Missing || platform::statFile(rcPath, &status))
      return "Could not open orvnd.rc";
    if (!askNewUser) return std::string();  // the defaults, and nothing written
    std::printf("Creating %s...\n", dosPath(rcPath).c_str());
    std::fflush(stdout);
    if (!writeTemplate(rcPath)) return "Could not open orvnd.rc";
    newUser_ = true;
    std::fputs(kWelcomeText, stdout);
    std::fflush(stdout);
    int answer = readAnswer();
    if (answer == 'e' || answer == 'E') {
      // No screen yet: the editor runs on the console as it is.
      runCommand(platform::CommandLine::editor(get(SLOT_EDITOR), dosPath(rcPath)),
                 consoleTerminal());
    } else if (answer == 'q' || answer == 'Q') {
      clear();
      endProgram(1);
    }
    file = platform::openOwnFile(rcPath, kRcFileLimit, &check);
    if (!file) return "Could not open orvnd.rc";
  }
  RcReader reader(*this);
  std::string error = reader.readFile(file.get());
  file.reset();
  return error;
}

void Config::makePathsAbsolute(const std::string& base) {
  for (int n = 0; n < SLOT_COUNT; ++n) {
    const char* value = get(n);
    if (!value) continue;
    const OptionKind kind = optionSlot(n).kind;
    if (kind == OptionKind::Path) {
      set(n, absolutePath(value, base));
    } else if (kind == OptionKind::Command && n != SLOT_EDITOR) {
      // A program named by a relative path (bin/unzip); a bare name is
      // searched in PATH and stays as it is.
      std::string command = value;
      size_t start = command.find_first_not_of(" \t");
      if (start == std::string::npos) continue;
      size_t end = command.find_first_of(" \t", start);
      if (end == std::string::npos) end = command.size();
      std::string program = command.substr(start, end - start);
      if (program.find('/') == std::string::npos) continue;
      set(n, command.substr(0, start) + absolutePath(program, base) + command.substr(end));
    }
  }
}

void Config::setDataDefaults() {
  if (!get(SLOT_ORVND)) set(SLOT_ORVND, joinPath(get(SLOT_HOME), "orvnd"));
  setDefault(SLOT_PACKET, "down");
  setDefault(SLOT_REPLY, "up");
  setDefault(SLOT_SAVE, "save");
  setDefault(SLOT_INF, "inf");
  setDefault(SLOT_ADDRESSBOOK, "address.bk");
  setDefault(SLOT_TAGLINES, "taglines");
  setDefault(SLOT_STATISTICS, "stats");
}

std::string Config::makeDirectories() {
  setDataDefaults();
  bool ok = true;
  for (int slot : {SLOT_ORVND, SLOT_PACKET, SLOT_REPLY, SLOT_SAVE, SLOT_INF}) {
    ok = ensureDir(get(slot), true);
    if (!ok) break;
  }
  if (!ok || !ensureTaglines(get(SLOT_TAGLINES))) return "Unable to access data directories.";
  // A new user's mail directory gets the BBS list's example too.
  if (newUser_) writeBbsListExample(joinPath(get(SLOT_ORVND), "bbs.lst"), true);
  return makeWorkDirectory();
}

std::string Config::makeWorkDirectory() {
  const char* parent = get(SLOT_WORK);
  work_ = std::make_unique<WorkDirectory>(parent ? parent : "");
  if (!work_->ok()) {
    work_.reset();
    return "Could not create work subdir.";
  }
  set(SLOT_WORK, work_->path());
  return std::string();
}

void Config::recordWorkDirectory() {
  const char* data = get(SLOT_ORVND);
  if (work_ && data) work_->recordIn(joinPath(data, kWorkRecordName));
}

}  // namespace orv
