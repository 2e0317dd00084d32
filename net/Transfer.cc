// Orvandel - net/Transfer.cc

#include "net/Transfer.h"

#include <curl/curl.h>

#include <cctype>
#include <cstring>

#include "core/Version.h"

namespace orv {

namespace {

// Bounds memory_ in onWrite, so that a long response cannot fill the memory.
const size_t kMemoryLimit = 64 * 1024;

// libcurl is set up once for the whole program.
void initCurl() {
  // A function-local static is initialised once, even when several threads arrive together, so
  // later calls cost nothing.
  static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)done;
}

// Takes the size because the data libcurl hands to a header callback does not end in a zero byte.
std::string trimmedLine(const char* data, size_t size) {
  std::string line(data, size);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

// Header names are compared without regard to case, so "retry-after:" matches as well.
bool startsNoCase(const std::string& s, const char* prefix) {
  const size_t n = std::strlen(prefix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

}  // namespace

// Sets what holds for every request; login, header, the upload and post methods and downloadTo add
// to it before TransferSession::start. Without an easy handle it returns early, and start then
// finishes the transfer with an error code.
Transfer::Transfer(const BbsEntry& bbs, const std::string& url) {
  initCurl();
  easy_ = curl_easy_init();
  // Made before the early return, so that finish can read an empty text even without a handle.
  // libcurl keeps the pointer, so the buffer must not be resized while the handle lives.
  errorBuffer_.assign(CURL_ERROR_SIZE + 1, '\0');
  if (!easy_) return;
  std::string full = url;
  // ftpes:// is FTP with AUTH TLS on the control port.
  if (bbs.kind == BbsKind::FtpExplicit && full.compare(0, 8, "ftpes://") == 0)
    full = "ftp://" + full.substr(8);
  // libcurl copies string options such as this one, so the local strings may go when the
  // constructor ends.
  curl_easy_setopt(easy_, CURLOPT_URL, full.c_str());
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "ftp,ftps,http,https");
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_.data());
  curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT, 30L);
  // libcurl does not look into .netrc by itself; a login gets in through login().
  curl_easy_setopt(easy_, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
  const std::string agent = versionText(true, std::string());
  curl_easy_setopt(easy_, CURLOPT_USERAGENT, agent.c_str());
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Transfer::onWrite);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
  curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy_, CURLOPT_DEBUGFUNCTION, &Transfer::onDebug);
  curl_easy_setopt(easy_, CURLOPT_DEBUGDATA, this);
  // libcurl calls the debug function only in verbose mode. Without this, asked() and loggingIn()
  // would stay false.
  curl_easy_setopt(easy_, CURLOPT_VERBOSE, 1L);
  if (bbs.kind == BbsKind::FtpExplicit)
    curl_easy_setopt(easy_, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  // A BBS builds the packet when it is asked for: there is nothing to ask
  // the SIZE of before.
  if (bbs.kind == BbsKind::Ftp || bbs.kind == BbsKind::FtpExplicit ||
      bbs.kind == BbsKind::FtpImplicit)
    curl_easy_setopt(easy_, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
  // An FTPS server may take a data connection only when it resumes the TLS
  // session of the control connection; a TLS 1.3 session ticket may come
  // after the data connection is opened, a TLS 1.2 session is there from
  // the handshake on.
  if (bbs.kind == BbsKind::FtpExplicit || bbs.kind == BbsKind::FtpImplicit)
    curl_easy_setopt(easy_, CURLOPT_SSLVERSION,
                     static_cast<long>(CURL_SSLVERSION_TLSv1_2 | CURL_SSLVERSION_MAX_TLSv1_2));
  // With a pin, the comparison of the public key takes the place of the certificate chain and host
  // name checks. Without one, libcurl's defaults stay and make both checks.
  if (!bbs.pin.empty()) {
    // A certificate of the BBS's own: its key is what is trusted.
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 0L);
    curl_easy_setopt(easy_, CURLOPT_PINNEDPUBLICKEY, bbs.pin.c_str());
  }
  allowSilence(bbs.timeout);
}

Transfer::~Transfer() {
  // The handle goes first, as it still points to the header list, which libcurl does not copy.
  if (easy_) curl_easy_cleanup(easy_);
  if (headers_) curl_slist_free_all(headers_);
}

void Transfer::login(const std::string& user, const std::string& password) {
  curl_easy_setopt(easy_, CURLOPT_USERNAME, user.c_str());
  curl_easy_setopt(easy_, CURLOPT_PASSWORD, password.c_str());
  curl_easy_setopt(easy_, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
}

void Transfer::header(const std::string& line) {
  // Append returns the head of the list, which the handle must be given again, since the first
  // header creates the list.
  headers_ = curl_slist_append(headers_, line.c_str());
  curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
}

bool Transfer::uploadFile(const std::string& path) {
  in_ = platform::openRegularFile(path, "rb");
  if (!in_) return false;
  platform::FileStatus status;
  platform::statFile(path, &status);
  curl_easy_setopt(easy_, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(easy_, CURLOPT_READFUNCTION, &Transfer::onRead);
  curl_easy_setopt(easy_, CURLOPT_READDATA, this);
  // The size is taken now and tells libcurl how much to send, so the file should not change until
  // the transfer is done.
  curl_easy_setopt(easy_, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(status.size));
  return true;
}

bool Transfer::postFile(const std::string& path, const std::string& contentType) {
  in_ = platform::openRegularFile(path, "rb");
  if (!in_) return false;
  platform::FileStatus status;
  platform::statFile(path, &status);
  curl_easy_setopt(easy_, CURLOPT_POST, 1L);
  curl_easy_setopt(easy_, CURLOPT_READFUNCTION, &Transfer::onRead);
  curl_easy_setopt(easy_, CURLOPT_READDATA, this);
  curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(status.size));
  header("Content-Type: " + contentType);
  // A header name without a value takes the header out: libcurl then does not send "Expect:
  // 100-continue" and wait for the answer before the body.
  header("Expect:");
  return true;
}

void Transfer::postBody(const std::string& body, const std::string& contentType) {
  // libcurl does not copy POSTFIELDS, so the body is kept in a member until the request is over.
  // The size is given separately, which lets the body hold zero bytes.
  postBody_ = body;
  curl_easy_setopt(easy_, CURLOPT_POST, 1L);
  curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, postBody_.c_str());
  curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody_.size()));
  header("Content-Type: " + contentType);
}

bool Transfer::downloadTo(const std::string& path, std::string* reason) {
  // Large reads: a packet of many megabytes comes in fewer, larger writes.
  curl_easy_setopt(easy_, CURLOPT_BUFFERSIZE, 512L * 1024L);
  // The "x" makes the open fail when the file already exists, so an earlier download is not
  // overwritten.
  out_ = platform::openFile(path, "wxb", reason);
  return out_ != nullptr;
}

void Transfer::allowSilence(int seconds) {
  curl_easy_setopt(easy_, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(seconds));
  // Less than 1 byte a second for the whole time counts as a stall. With 60 seconds, a slow but
  // steady transfer may run for hours, while one minute of silence ends it. The response timeout
  // covers the wait for a server's reply.
  curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, static_cast<long>(seconds));
}

bool Transfer::closeDownload(std::string* reason) {
  // Nothing to close is a success, so a second call or a transfer kept in memory gives true.
  if (!out_) return true;
  const bool ok = platform::finishWriting(out_.get(), reason);
  // release() hands the stream over, so that the smart pointer does not close it again. The close
  // is made even when finishing failed, and its error is reported only where no earlier reason
  // stands.
  const bool closed = std::fclose(out_.release()) == 0;
  if (!closed && reason && reason->empty()) *reason = platform::ioErrorText();
  return ok && closed;
}

long long Transfer::received() const {
  curl_off_t n = 0;
  if (easy_) curl_easy_getinfo(easy_, CURLINFO_SIZE_DOWNLOAD_T, &n);
  return n;
}

long long Transfer::sent() const {
  curl_off_t n = 0;
  if (easy_) curl_easy_getinfo(easy_, CURLINFO_SIZE_UPLOAD_T, &n);
  return n;
}

long long Transfer::expected() const {
  // Stays -1 when there is no handle, the same value libcurl gives for an unknown length.
  curl_off_t n = -1;
  if (easy_) curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &n);
  return n;
}

void Transfer::finish(int code) {
  // A code of 0 or more marks the transfer as done; pump and stop go by this.
  code_ = code;
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response_);
  error_ = errorBuffer_.data();
}

size_t Transfer::onWrite(char* data, size_t size, size_t count, void* self) {
  Transfer& t = *static_cast<Transfer*>(self);
  const size_t n = size * count;
  if (t.out_) {
    // Returning fewer bytes than were offered makes libcurl end the transfer with a write error.
    // The system's reason is kept in writeFailure_, as curl's own text does not tell it.
    if (std::fwrite(data, 1, n, t.out_.get()) != n) {
      std::string reason;
      platform::finishWriting(t.out_.get(), &reason);
      t.writeFailure_ = reason.empty() ? platform::ioErrorText() : reason;
      return 0;
    }
    return n;
  }
  // What exceeds the limit is dropped but reported as taken, so the transfer goes on. With 65000
  // bytes held and 1000 coming, 536 are kept and 1000 returned.
  if (t.memory_.size() < kMemoryLimit)
    t.memory_.append(data, std::min(n, kMemoryLimit - t.memory_.size()));
  return n;
}

size_t Transfer::onRead(char* data, size_t size, size_t count, void* self) {
  Transfer& t = *static_cast<Transfer*>(self);
  if (!t.in_) return 0;
  const size_t n = std::fread(data, 1, size * count, t.in_.get());
  // A read of 0 bytes means the end of the upload to libcurl, so a read error has to be told apart
  // and aborts instead.
  if (n == 0 && std::ferror(t.in_.get())) return CURL_READFUNC_ABORT;
  return n;
}

// Called once for each header line or FTP reply line; a later match replaces the earlier value.
size_t Transfer::onHeader(char* data, size_t size, size_t count, void* self) {
  Transfer& t = *static_cast<Transfer*>(self);
  const size_t n = size * count;
  const std::string line = trimmedLine(data, n);
  if (startsNoCase(line, "Retry-After:")) {
    t.retryAfter_ = line.substr(12);
    while (!t.retryAfter_.empty() && t.retryAfter_[0] == ' ') t.retryAfter_.erase(0, 1);
  } else if (startsNoCase(line, "Content-Disposition:")) {
    const size_t at = line.find("filename=");
    if (at != std::string::npos) {
      std::string name = line.substr(at + 9);
      if (const size_t semi = name.find(';'); semi != std::string::npos) name.erase(semi);
      // For "a.zip" in quotes the closing quote is at 6, so 5 characters are taken from position
      // 1. Without a closing quote the rest of the value is taken.
      if (!name.empty() && name[0] == '"') name = name.substr(1, name.find('"', 1) - 1);
      t.fileName_ = name;
    }
  } else if (line.size() >= 4 && std::isdigit(static_cast<unsigned char>(line[0])) &&
             std::isdigit(static_cast<unsigned char>(line[1])) &&
             std::isdigit(static_cast<unsigned char>(line[2])) &&
             (line[3] == ' ' || line[3] == '-')) {
    // An FTP reply (an HTTP header line never begins with three digits).
    t.lastReply_ = line;
  }
  return n;
}

int Transfer::onDebug(CURL*, int type, char* data, size_t size, void* self) {
  Transfer& t = *static_cast<Transfer*>(self);
  // Only the first word of what goes out is looked at: a PASS line, an
  // Authorization header or a login body is never kept.
  if (type == CURLINFO_HEADER_OUT && size >= 4) {
    // Four bytes are enough to tell the commands apart; "GET " and "PUT " include the space to
    // fill them.
    const std::string word(data, 4);
    if (word == "USER") t.loggingIn_ = true;
    if (word == "RETR" || word == "STOR" || word == "GET " || word == "POST" || word == "PUT ")
      t.asked_ = true;
  }
  return 0;
}

TransferSession::TransferSession() {
  initCurl();
  multi_ = curl_multi_init();
  share_ = curl_share_init();
  if (share_) {
    // Sharing has to be asked for each kind of data. No lock functions are set, so the share is
    // for use from one thread at a time.
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
  }
}

TransferSession::~TransferSession() {
  // The running handle must leave the multi handle before that is cleaned up.
  stop();
  if (multi_) curl_multi_cleanup(multi_);
  if (share_) curl_share_cleanup(share_);
}

// One transfer runs at a time: an earlier one still running is ended as aborted first.
void TransferSession::start(Transfer& transfer) {
  stop();
  running_ = &transfer;
  if (!multi_ || !transfer.handle()) {
    // The transfer stays in running_ with its code set, so the next pump reports it as done at
    // once.
    transfer.finish(CURLE_FAILED_INIT);
    return;
  }
  if (share_) curl_easy_setopt(transfer.handle(), CURLOPT_SHARE, share_);
  curl_multi_add_handle(multi_, transfer.handle());
}

// Meant to be called again and again until it gives true. With nothing running it gives true as
// well, so a loop around it ends after stop().
bool TransferSession::pump(int waitMs, int wakeFd) {
  if (!running_) return true;
  if (running_->code() >= 0) return true;
  int active = 0;
  curl_multi_perform(multi_, &active);
  // Waits only while something is still active; a transfer that the first perform completed is
  // reported without delay. The second perform handles what the wait brought in.
  if (active > 0 && waitMs > 0) {
    curl_waitfd wake{wakeFd, CURL_WAIT_POLLIN, 0};
    curl_multi_poll(multi_, wakeFd >= 0 ? &wake : nullptr, wakeFd >= 0 ? 1 : 0, waitMs, nullptr);
    curl_multi_perform(multi_, &active);
  }
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE || message->easy_handle != running_->handle()) continue;
    Transfer* done = running_;
    curl_multi_remove_handle(multi_, done->handle());
    running_ = nullptr;
    done->finish(message->data.result);
    return true;
  }
  return false;
}

void TransferSession::stop() {
  if (!running_) return;
  // A code below 0 means the handle is still in the multi handle. One that failed at the start
  // already has its result, which is kept.
  if (running_->code() < 0) {
    curl_multi_remove_handle(multi_, running_->handle());
    running_->finish(CURLE_ABORTED_BY_CALLBACK);
  }
  running_ = nullptr;
}

}  // namespace orv
