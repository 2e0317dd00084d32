// Orvandel - drivers/ReplyList.h
// The user's replies as a reply driver keeps them, in the order they were
// written: one record of the format's own a reply, each with the file in
// the work directory that holds its text. The list owns the files: a file
// goes with its reply, and the files of the replies left go with the list.

#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Files.h"

namespace orv {

// What the reply driver's own code asks of any reply list.
class ReplyTexts {
 public:
  virtual ~ReplyTexts() = default;
  ReplyTexts(const ReplyTexts&) = delete;
  ReplyTexts& operator=(const ReplyTexts&) = delete;

  virtual int count() const = 0;
  bool empty() const { return count() == 0; }
  // The text file of reply n (from 1), empty when there is no reply n; a
  // newLength >= 0 becomes the length of its text (the file was edited).
  virtual std::string textFile(int n, long newLength) = 0;
  // Removes reply n and its text file; false when there is no reply n.
  virtual bool kill(int n) = 0;

  // A new empty file in dir for the text of a reply read from a reply
  // packet, named by format (a printf format taking one int: "%08d") with
  // the first number from 1 whose name is not taken; empty when no file
  // can be made.
  static std::string newTextFile(const std::string& dir, const char* format);

 protected:
  ReplyTexts() = default;
};

// The list of a format whose record is Reply: a type with the members
// "std::string textFile" (the path of the text file) and "long textLength".
template <typename Reply>
class ReplyList : public ReplyTexts {
 public:
  ReplyList() = default;
  ~ReplyList() override {
    for (const Reply& r : replies_) platform::removeFile(r.textFile);
  }

  int count() const override { return static_cast<int>(replies_.size()); }
  // Reply n, from 1; REQUIRES: 1 <= n <= count().
  const Reply& at(int n) const { return replies_[static_cast<size_t>(n - 1)]; }
  Reply& at(int n) { return replies_[static_cast<size_t>(n - 1)]; }
  // Every reply, in list order.
  const std::vector<Reply>& all() const { return replies_; }
  std::vector<Reply>& all() { return replies_; }

  // Adds a reply at the end; the list takes over its text file.
  void add(Reply reply) { replies_.push_back(std::move(reply)); }

  std::string textFile(int n, long newLength) override {
    if (n < 1 || n > count()) return std::string();
    Reply& r = at(n);
    if (newLength >= 0) r.textLength = newLength;
    return r.textFile;
  }
  bool kill(int n) override { return take(n).has_value(); }
  // Removes reply n and its text file, and hands its record back; none
  // when there is no reply n.
  std::optional<Reply> take(int n) {
    if (n < 1 || n > count()) return std::nullopt;
    Reply r = std::move(at(n));
    replies_.erase(replies_.begin() + (n - 1));
    platform::removeFile(r.textFile);
    return r;
  }

 private:
  std::vector<Reply> replies_;
};

}  // namespace orv
