// Orvandel - core/LetterInfo.h
// The header of one letter, made by a driver and owned by the LetterSet.
// Kept small, as an area may list hundreds of thousands of letters: the
// texts (sender, recipient, subject, date, an address that is not an FTN
// one) lie one after the other in one block, the record's own or, once a
// letter set has taken it, a piece of the set's text pool, and the record
// holds their ends.

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/MailFlags.h"
#include "core/NetAddress.h"
#include "core/TextCoding.h"

namespace orv {

// Blocks of texts that stay where they are until the pool goes: the texts
// of the letters of one set.
class TextPool {
 public:
  // A copy of the n bytes at data; stays valid as long as the pool.
  const char* add(const char* data, std::size_t n);
  void clear() {
    chunks_.clear();
    used_ = size_ = 0;
  }

 private:
  static constexpr std::size_t kChunk = std::size_t{64} << 10;
  std::vector<std::unique_ptr<char[]>> chunks_;
  std::size_t used_ = 0;  // bytes used of the last chunk
  std::size_t size_ = 0;  // size of the last chunk
};

// What a driver makes a letter's record of.
struct LetterFields {
  int driver = 0;     // the driver that made it, numbered as the DriverSet numbers them
  int firstArea = 0;  // the global number of the driver's area 0
  int index = 0;      // position within its area in driver order (from 1 for replies)
  // Driver-relative for a reading driver; for a reply driver the global
  // area the reply is meant for (0 = none).
  int area = 0;
  int number = 0;           // the letter number shown to the user
  int replyTo = 0;          // number of the letter answered, 0 = none
  unsigned attributes = 0;  // netmail attribute bits
  TextCoding coding = TextCoding::Cp437;
  std::string_view from, to, subject, date;
  // The subject as the letter has it, when subject is it without its reply
  // prefix ("Re: "); empty: subject is as written.
  std::string_view writtenSubject;
  const NetAddress* address = nullptr;  // the origin or destination address; nullptr: none
};

class LetterInfo {
 public:
  // The record of fields; the texts and the address are copied, a text cut
  // to 12,000 bytes.
  explicit LetterInfo(const LetterFields& fields);
  ~LetterInfo();
  // Copies own their texts; moves keep them where they are.
  LetterInfo(const LetterInfo& other);
  LetterInfo& operator=(const LetterInfo& other);
  LetterInfo(LetterInfo&& other) noexcept;
  LetterInfo& operator=(LetterInfo&& other) noexcept;

  // The driver that made the letter (see LetterFields::driver).
  int driver() const { return driver_; }
  std::string_view from() const { return text(0); }
  std::string_view to() const { return text(1); }
  // The subject without a reply prefix, as lists sort and threads compare it.
  std::string_view subject() const { return text(2).substr(prefix_); }
  // The subject as the letter has it (its "Re: " too), as the viewer shows it.
  std::string_view writtenSubject() const { return text(2); }
  std::string_view date() const { return text(3); }
  int index() const { return index_; }
  int number() const { return number_; }
  int replyTo() const { return replyTo_; }
  // See LetterFields::area.
  int area() const { return area_; }
  unsigned attributes() const { return attributes_; }
  bool latin1() const { return coding_ == TextCoding::Latin1; }
  bool utf8() const { return coding_ == TextCoding::Utf8; }
  // The set the fields and the text are held in.
  TextCoding coding() const { return coding_; }
  void setCoding(TextCoding coding) { coding_ = coding; }
  // The origin (read netmail) or destination (reply) address; a driver
  // that learns it from the text sets it.
  NetAddress netAddress() const;
  void setNetAddress(const NetAddress& address);

  // The letter's global area: the driver's first area plus area().
  int globalArea() const { return firstArea_ + area_; }
  // ATTR_PRIVATE is set.
  bool isPrivate() const { return (attributes_ & ATTR_PRIVATE) != 0; }
  // The display text of the netmail attributes.
  std::string attributeText() const;

  // Puts the texts into pool (the record's own block is given back); the
  // record must not outlive the pool afterwards.
  void moveTextsInto(TextPool& pool);

 private:
  enum : int { kTexts = 5 };  // from, to, subject, date, address text
  std::string_view text(int k) const {
    const std::size_t start = k == 0 ? 0 : ends_[k - 1];
    return std::string_view(texts_ + start, ends_[k] - start);
  }
  // Makes texts_ an own block holding the texts.
  void setTexts(const std::string_view (&texts)[kTexts]);
  void release();
  // Everything but the texts' block, ends included.
  void copyFields(const LetterInfo& other);

  const char* texts_ = "";                              // the texts one after the other
  int firstArea_;                                       // global number of the driver's area 0
  int index_;                                           // position in its area, driver order
  int number_;                                          // letter number shown to the user
  int replyTo_;                                         // number of the letter answered, 0 = none
  int area_;                                            // see LetterFields::area
  unsigned attributes_;                                 // netmail attribute bits
  unsigned zone_ = 0, net_ = 0, node_ = 0, point_ = 0;  // FTN address
  std::uint16_t ends_[kTexts] = {0, 0, 0, 0, 0};        // end of each text in texts_
  TextCoding coding_;                                   // the set of the fields and the text
  bool owned_ = false;                                  // texts_ is the record's own block
  unsigned char driver_ = 0;                            // see LetterFields::driver
  unsigned char prefix_ = 0;  // bytes of the written subject's reply prefix
};

}  // namespace orv
