// Orvandel - net/Transfer.h
// One request to a BBS through libcurl: the address, the login, what is
// sent and where what comes goes, the TLS rules of the BBS's line (the
// system's certificates, or its pinned key), and afterwards what came of
// it. Transfers run inside a TransferSession, which drives them without
// waiting longer than its caller allows.

#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "net/BbsList.h"
#include "platform/Files.h"

typedef void CURL;
typedef void CURLM;
typedef void CURLSH;
struct curl_slist;

namespace orv {

class Transfer {
 public:
  // A request to url by the TLS and time rules of bbs (copied).
  Transfer(const BbsEntry& bbs, const std::string& url);
  ~Transfer();
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  // The FTP or Basic login.
  void login(const std::string& user, const std::string& password);
  // A header line of the request ("Authorization: Bearer ...").
  void header(const std::string& line);
  // Uploads the file at path (FTP STOR); false when it cannot be opened.
  bool uploadFile(const std::string& path);
  // A POST with the file at path, or with body, as its content.
  bool postFile(const std::string& path, const std::string& contentType);
  void postBody(const std::string& body, const std::string& contentType);
  // What comes goes into the file at path, which is created (nothing there
  // before); else it is kept in memory, cut at 64 KiB.
  bool downloadTo(const std::string& path, std::string* reason);
  // Stall rule: the server may be silent this many seconds (packing the
  // mail) before the transfer is given up.
  void allowSilence(int seconds);

  CURL* handle() const { return easy_; }

  // Afterwards.
  int code() const { return code_; }                           // the CURLcode
  long response() const { return response_; }                  // HTTP status or last FTP reply code
  long long received() const;                                  // body bytes so far
  long long sent() const;                                      // upload bytes so far
  long long expected() const;                                  // the length announced; -1 unknown
  const std::string& body() const { return memory_; }          // what came in memory
  const std::string& lastReply() const { return lastReply_; }  // the server's last FTP reply line
  const std::string& curlError() const { return error_; }      // curl's own words
  const std::string& retryAfter() const { return retryAfter_; }  // Retry-After, as sent
  const std::string& fileName() const { return fileName_; }      // Content-Disposition filename
  const std::string& writeFailure() const {
    return writeFailure_;
  }  // why the file could not be written
  // The server has been asked (the request or FTP command is out).
  bool asked() const { return asked_; }
  // The FTP login started (USER went out).
  bool loggingIn() const { return loggingIn_; }
  // Ends the file written; false when it could not be finished.
  bool closeDownload(std::string* reason);

  // TransferSession: the result once it is done.
  void finish(int code);

 private:
  static size_t onWrite(char* data, size_t size, size_t count, void* self);
  static size_t onRead(char* data, size_t size, size_t count, void* self);
  static size_t onHeader(char* data, size_t size, size_t count, void* self);
  static int onDebug(CURL*, int type, char* data, size_t size, void* self);

  CURL* easy_ = nullptr;
  ::curl_slist* headers_ = nullptr;
  platform::FilePtr out_;  // the download file
  platform::FilePtr in_;   // the upload file
  std::string memory_;     // the response body when not to a file
  std::string postBody_;   // a body from memory
  std::string error_;      // curl's error buffer, kept
  std::vector<char> errorBuffer_;
  std::string lastReply_;
  std::string retryAfter_;
  std::string fileName_;
  std::string writeFailure_;
  int code_ = -1;
  long response_ = 0;
  bool asked_ = false;
  bool loggingIn_ = false;
};

// The transfers of one BBS: one curl multi handle, so that the connection
// (and its TLS session) is used again from one transfer to the next.
class TransferSession {
 public:
  TransferSession();
  ~TransferSession();
  TransferSession(const TransferSession&) = delete;
  TransferSession& operator=(const TransferSession&) = delete;

  // Starts transfer, which must live until it is done or taken off.
  void start(Transfer& transfer);
  // Moves the running transfer on, waiting at most waitMs for the network
  // (or for wakeFd to be readable, when it is not -1: keys of the
  // terminal); true once it is done (its result is in it).
  bool pump(int waitMs, int wakeFd = -1);
  // Takes the running transfer off at once (a cancel).
  void stop();

 private:
  CURLM* multi_ = nullptr;
  CURLSH* share_ = nullptr;  // the TLS sessions: a data connection resumes the control one's
  Transfer* running_ = nullptr;
};

}  // namespace orv
