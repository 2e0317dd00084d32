// Orvandel - drivers/qwk/QwkHeadersDat.h
// headers.dat, which some BBS programs add to a QWK packet: for a letter of
// messages.dat the full To, From and Subject texts, which the 25-character
// fields of the header block cannot hold.

#pragma once

#include <map>
#include <string>

class QwkHeadersDat {
 public:
  struct Fields {
    std::string to;
    std::string from;
    std::string subject;
  };

  // Reads sections of the form "[hex offset]" (the offset of the letter's
  // header block in messages.dat) followed by "Key: value" lines; keys are
  // compared without regard to letter case, other keys are ignored.
  void parse(const std::string& data);

  // The fields given for the header block at that offset, or nullptr.
  const Fields* find(long offset) const;

  // The longer text for a header field: `full` when it is not empty and the
  // header field is a prefix of it (letter case ignored), else `field`.
  static std::string prefer(const std::string& field, const std::string& full);

 private:
  std::map<long, Fields> sections_;
};
