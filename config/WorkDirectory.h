// Orvandel - config/WorkDirectory.h
// The private work directory of one run, with the subdirectories into which
// packets are unpacked and replies are assembled. It lives exactly as long as
// the program: removed when this object goes or when the program ends early.

#pragma once

#include <string>

#include "platform/ExitCleanup.h"

namespace orv {

// The record file of a home's work directories, in its data directory.
constexpr const char* kWorkRecordName = ".workdirs";

class WorkDirectory {
 public:
  // Makes a new owner-only directory "ov" + six unique characters inside
  // parent (empty: the first of TMPDIR, TEMP, TMP that is set, else /tmp),
  // then its subdirectories "downwork", "upwork" and "infwork". When any of
  // them cannot be made ("Could not create work subdir."), ok() is false and
  // what was made is removed again at once.
  //
  // With a record file, as recordIn(recordFile) right after it is made.
  explicit WorkDirectory(const std::string& parent, const std::string& recordFile = "");
  // Removes the directory (see remove).
  ~WorkDirectory() = default;
  WorkDirectory(const WorkDirectory&) = delete;
  WorkDirectory& operator=(const WorkDirectory&) = delete;

  bool ok() const { return ok_; }
  const std::string& path() const { return path_; }
  const std::string& downwork() const { return downwork_; }
  const std::string& upwork() const { return upwork_; }
  const std::string& infwork() const { return infwork_; }

  // Records the directory in recordFile (a file of the home), with the
  // process that made it: first every directory recorded there by a process
  // that is gone (a reader that was killed) is removed, then this one is
  // recorded; its record goes with it. A directory that is not recorded
  // there is never removed, nor one whose name is not the form above or that
  // is no directory of the user's own. Once only; nothing for a directory
  // that was not made.
  void recordIn(const std::string& recordFile);

 private:
  // Deletes the entries of the subdirectories and of the work directory
  // itself whose names do not begin with "." and removes the subdirectories
  // and the work directory; what cannot be removed stays, silently.
  void remove();

  // Removes what dead processes left (see the constructor) and keeps the
  // records of the living in the record file.
  void sweep();
  // Adds (add) or drops this directory's record.
  void record(bool add);

  std::string recordFile_;
  std::string path_;
  std::string downwork_;
  std::string upwork_;
  std::string infwork_;
  bool ok_ = false;
  ExitCleanup cleanup_;  // declared last: runs while the paths still exist
};

}  // namespace orv
