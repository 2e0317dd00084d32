// Orvandel - tests/support/TempHome.h
// A throw-away home directory for one test: made fresh, removed with the
// object. Point ORVND (and HOME) at it and write the rc file the test needs.

#pragma once

#include <string>

class TempHome {
 public:
  TempHome();   // a new directory under TMPDIR (or /tmp)
  ~TempHome();  // removes it with everything in it
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::string& path() const { return path_; }
  // path() joined with a relative name.
  std::string file(const std::string& name) const;
  // Writes a file below the home (directories on the way are made).
  void writeFile(const std::string& name, const std::string& content) const;
  // Writes orvnd.rc; "" gives an rc file that sets nothing.
  void writeRc(const std::string& content) const;
  // The content of a file below the home ("" when it cannot be read).
  std::string readFile(const std::string& name) const;

 private:
  std::string path_;
};
