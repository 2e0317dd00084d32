// Orvandel - core/Status.h
// The result of an operation that can fail: OK, or a kind and a message that
// names the file concerned. Returned, never thrown; the screens show the
// message in the error box.

#pragma once

#include <string>

namespace orv {

class Status {
 public:
  enum class Kind {
    Ok,
    Corruption,  // the data of a file is damaged or cut short
    IOError,     // a file could not be opened, read, written or replaced
    Refused,     // the input is of a kind the reader will not touch (a FIFO,
                 // a device, a packet too large to unpack, a locked home)
    NotFound,    // nothing the reader knows was found (no packet format)
  };

  // OK.
  Status() = default;
  static Status OK() { return Status(); }
  // text is the message in the reader's own words ("Could not get reply.");
  // file, when not empty, is added in parentheses: "Could not get reply.
  // (MYBBS.rep)".
  static Status Corruption(const std::string& text, const std::string& file = std::string()) {
    return Status(Kind::Corruption, text, file);
  }
  static Status IOError(const std::string& text, const std::string& file = std::string()) {
    return Status(Kind::IOError, text, file);
  }
  static Status Refused(const std::string& text, const std::string& file = std::string()) {
    return Status(Kind::Refused, text, file);
  }
  static Status NotFound(const std::string& text, const std::string& file = std::string()) {
    return Status(Kind::NotFound, text, file);
  }

  bool ok() const { return kind_ == Kind::Ok; }
  Kind kind() const { return kind_; }
  // The whole message; empty when OK.
  const std::string& message() const { return message_; }
  // The message without the file part.
  const std::string& text() const { return text_; }
  // The file the message names; may be empty.
  const std::string& file() const { return file_; }

 private:
  Status(Kind kind, const std::string& text, const std::string& file);

  Kind kind_ = Kind::Ok;
  std::string text_;
  std::string file_;
  std::string message_;
};

}  // namespace orv
