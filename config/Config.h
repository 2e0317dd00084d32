// Orvandel - config/Config.h
// The rc file's values of a run: one text per slot of the option table, as
// the file gave them (or the built-in defaults), and the work directory made
// at start-up. The program reads the typed Options made from it.

#pragma once

#include "core/Status.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "config/OptionTable.h"

namespace orv {

class WorkDirectory;

class Config {
 public:
  // An empty table: every slot unset; no directories are made.
  Config();
  // The configuration of a run: built-in defaults, the rc file of the home
  // directory (ORVND, else HOME, else startDirectory), created from the
  // template after the new-user dialogue on the console when it does not
  // exist yet; then the defaults of the data paths, the data directories and
  // the taglines file, and a new work directory with its subdirectories
  // (slot 14 names it afterwards; downwork, upwork and infwork). A failure (a bad rc file, a data directory that
  // cannot be made) gives nullptr with *failure saying why in the reader's
  // words; the caller ends the program with it. The new user's "Q" ends it
  // with status 1.
  static std::unique_ptr<Config> startUp(const std::string& startDirectory, Status* failure);
  // The configuration of a tool that only reads (orvdump): as startUp, but
  // nothing is written into the home directory: a missing rc file leaves the
  // defaults (no template, no question), and the data directories are named
  // but not made. Only the work directory is made.
  static std::unique_ptr<Config> forReading(const std::string& startDirectory, Status* failure);
  // Removes the work directory when this configuration made one.
  virtual ~Config();
  Config(const Config&) = delete;
  Config& operator=(const Config&) = delete;

  // The text of slot n, or nullptr when unset or n is out of range.
  // The pointer stays valid until the slot is set again.
  const char* get(int n) const;
  // The text of slot n as a string; fallback when it is unset.
  std::string text(int n, const char* fallback = "") const;
  // Stores a copy of text in slot n (nullptr unsets); ignored out of range.
  void set(int n, const char* text);
  void set(int n, const std::string& text) { set(n, text.c_str()); }
  // When slot n is unset: sets it to the data directory (slot 9) joined with name.
  void setDefault(int n, const char* name);
  // Unsets every slot.
  void clear();

  // The rc key of slot n ("" for the slots 0-7 and out of range).
  static const char* keyName(int n);

  // Records the work directory in the home's record of work directories,
  // so that the next start removes it when this run is killed, and removes
  // what killed runs left (WorkDirectory::recordIn). Only for the reader
  // that holds the home: nothing else writes there.
  void recordWorkDirectory();

  // The work subdirectories made by startUp (empty before).
  std::string downwork() const;
  std::string upwork() const;
  std::string infwork() const;

  // The text of the question asked when a new rc file was made.
  static const char* const kWelcomeText;

  // The largest rc file read: far more than every option takes.
  static constexpr long long kRcFileLimit = 1 << 20;

 private:
  void setBuiltInDefaults();
  // Each answers why it failed; an empty text when it did not.
  // With askNewUser false a missing file is no failure and nothing is made.
  std::string readRcFile(const std::string& rcPath, bool askNewUser = true);
  // The data paths that are not set, below the data directory.
  void setDataDefaults();
  std::string makeDirectories();
  std::string makeWorkDirectory();
  // The defaults, the home directory and its rc file, the paths made
  // absolute: what startUp and forReading share.
  static std::unique_ptr<Config> readHome(const std::string& startDirectory, bool askNewUser,
                                          std::string* error);
  // Makes the path options and the programs of the archiver commands that
  // do not begin at the root start at base.
  void makePathsAbsolute(const std::string& base);

  std::array<std::optional<std::string>, SLOT_COUNT> slots_;
  bool newUser_ = false;                 // the rc file was made from the template
  std::unique_ptr<WorkDirectory> work_;  // declared last: removed first
};

}  // namespace orv
