// Orvandel - drivers/unixmail/Maildir.h
// A Maildir folder (the directories cur/, new/ and tmp/, one file per
// letter) seen as a list of letters, oldest delivery first. It is only
// read: a letter whose file name carries the flag S (":2,...S...") is read.

#pragma once

#include <string>
#include <vector>

#include "drivers/unixmail/MailFolder.h"

namespace orv {

class Maildir : public MailFolder {
 public:
  // True when directory has the subdirectories cur and new.
  static bool isMaildir(const std::string& directory);

  // Lists the letters of cur/ and new/ of directory.
  explicit Maildir(const std::string& directory);

  int count() const override { return static_cast<int>(letters_.size()); }
  bool isRead(int i) const override { return letters_[i].read; }
  // The key of the file's unique name (the part before ':'), which stays
  // the same when a program moves the file to cur/ or changes its flags.
  uint64_t key(int i) const override;
  std::vector<std::string> headerLines(int i) const override;
  // The address of its Return-Path header.
  std::string envelopeSender(int i) const override;
  std::string text(int i) const override;
  std::string bytes(int i) const override;

 private:
  struct Letter {
    std::string path;    // the file
    std::string unique;  // its name up to ':'
    bool read = false;
  };
  // The file of letter i; with headOnly only up to and including its first
  // empty line (all of it, when it has none).
  std::string read(int i, bool headOnly) const;

  std::vector<Letter> letters_;
};

}  // namespace orv
