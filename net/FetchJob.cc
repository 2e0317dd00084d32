// Orvandel - net/FetchJob.cc

#include "net/FetchJob.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

#include "core/FileUtil.h"
#include "drivers/ArchiveNames.h"
#include "drivers/Unpacker.h"
#include "net/Transfer.h"
#include "platform/Files.h"
#include "platform/NoReplace.h"
#include "platform/Privacy.h"

namespace orv {

namespace {

// The largest reply packet a BBS's QWK API takes.
const long kApiReplyLimit = 16L << 20;

// The cast matters: toupper is undefined for negative values other than EOF, and bytes above 127
// are negative where char is signed.
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// 12345678 as "12,345,678".
std::string grouped(long long n) {
  std::string digits = std::to_string(n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the digits left are a multiple of three: 12345678 has 8 digits, so commas
    // fall at i = 2 and i = 5. The test i > 0 keeps one off the front of 123456.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// A text of the server as it may be shown: control characters made
// visible, cut at length characters.
std::string shownText(const std::string& text, size_t length = 60) {
  std::string s = text;
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  // Measured once trailing line ends and blanks are gone, so a text that is too long just because
  // of them gets no dots. The length counts raw bytes, and the dots come on top of it.
  const bool cut = s.size() > length;
  if (cut) s.resize(length);
  return visibleControls(s) + (cut ? "..." : "");
}

std::string jsonString(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
      out += buffer;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// The value of "key" in a flat JSON object: a string's content or a
// number's digits; empty when it is not there.
std::string jsonField(const std::string& json, const std::string& key) {
  const size_t at = json.find("\"" + key + "\"");
  if (at == std::string::npos) return std::string();
  // The search for the colon begins behind the key and its two quotes, hence the 2; for "token"
  // that is 7 characters on.
  size_t i = json.find(':', at + key.size() + 2);
  if (i == std::string::npos) return std::string();
  ++i;
  while (i < json.size() && std::isspace(static_cast<unsigned char>(json[i]))) ++i;
  std::string value;
  if (i < json.size() && json[i] == '"') {
    for (++i; i < json.size() && json[i] != '"'; ++i) {
      // The backslash is dropped and the character behind it taken as it is, so an escaped quote
      // does not end the value.
      if (json[i] == '\\' && i + 1 < json.size()) ++i;
      value += json[i];
    }
    return value;
  }
  // A value that is neither a string nor a number, such as true or null, yields an empty string,
  // which callers cannot tell from a missing key.
  while (i < json.size() && (std::isdigit(static_cast<unsigned char>(json[i])) || json[i] == '-'))
    value += json[i++];
  return value;
}

// Local time to the second. Two reply packets sent within one second get the same stamp, which is
// why afterReply adds a counter to a name that is taken.
std::string nowStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// The first bytes of the file at path (what came instead of a packet).
std::string headOf(const std::string& path) {
  platform::FilePtr file = platform::openFile(path, "rb");
  if (!file) return std::string();
  std::string head(4096, '\0');
  // Shrinks the buffer to what was read, so a short file brings no zero bytes along and an empty
  // one gives an empty string.
  head.resize(std::fread(&head[0], 1, head.size(), file.get()));
  return head;
}

// Letter case is ignored, so a name found free here does not collide on a file system that treats
// both cases as one.
bool taken(const std::string& dir, const std::string& name) {
  return platform::findNameNoCase(dir, name).has_value();
}

}  // namespace

std::string FetchOutcome::summary() const {
  std::string line = bbs + ": ";
  std::string parts;
  if (!sent.empty()) {
    parts = "sent";
    for (size_t i = 0; i < sent.size(); ++i) parts += (i ? ", " : " ") + sent[i];
    if (!replyNote.empty()) parts += " (" + replyNote + ")";
  }
  std::string rest;
  switch (kind) {
    case Kind::Received: rest = "received " + packet + " (" + grouped(size) + " bytes)"; break;
    case Kind::NoMail: rest = "no new mail"; break;
    case Kind::Cancelled: rest = "cancelled"; break;
    case Kind::Failed: rest = error; break;
  }
  // The job's error texts begin with the name of the BBS, which line already holds. For MYBBS the
  // first 7 characters, name, colon and blank, are compared and cut; an error shorter than that
  // just compares unequal.
  if (kind == Kind::Failed && error.compare(0, bbs.size() + 2, bbs + ": ") == 0)
    rest = error.substr(bbs.size() + 2);
  return line + (parts.empty() ? rest : parts + "; " + rest);
}

std::string FetchOutcome::shortResult() const {
  switch (kind) {
    case Kind::Received: return "received " + packet;
    case Kind::NoMail: return sent.empty() ? "no new mail" : "sent, no new mail";
    case Kind::Cancelled: return "cancelled";
    case Kind::Failed: break;
  }
  return error.compare(0, bbs.size() + 2, bbs + ": ") == 0 ? error.substr(bbs.size() + 2) : error;
}

FetchJob::FetchJob(const BbsEntry& bbs, const FetchPlaces& places, const std::string& user,
                   const std::string& password)
    : bbs_(bbs),
      places_(places),
      user_(user),
      password_(password),
      session_(std::make_unique<TransferSession>()) {
  // The entry may carry a password of its own. The job works with password_, so this second copy
  // is wiped now; finish() would not reach it.
  if (bbs_.password) platform::wipe(*bbs_.password);
  bbs_.password.reset();
  outcome_.bbs = bbs_.name;
  stepStart_ = std::chrono::steady_clock::now();
}

FetchJob::~FetchJob() {
  // A job dropped midway is cancelled first, so the session has let go of the transfer and the
  // partial file is gone before the members are destroyed.
  if (state_ != State::Done) cancel();
  platform::wipe(password_);
  platform::wipe(token_);
}

std::vector<std::string> FetchJob::replyPackets(const std::string& dir, const std::string& name) {
  std::vector<std::string> names, found;
  // A directory that cannot be listed counts as one without replies, and the job goes straight on
  // to the download.
  if (!platform::listDirectory(dir, &names)) return found;
  for (const std::string& n : names)
    if (sameNoCase(n, name + ".REP") || sameNoCase(n, name + ".NEW")) found.push_back(n);
  // The order of a directory listing is not fixed; sorting makes the order of sending so.
  // MYBBS.NEW goes before MYBBS.REP.
  std::sort(found.begin(), found.end());
  return found;
}

std::string FetchJob::freePacketName(const std::string& dir, const std::string& wanted) {
  if (!taken(dir, wanted)) return wanted;
  const size_t dot = wanted.rfind('.');
  const std::string stem = dot == std::string::npos ? wanted : wanted.substr(0, dot);
  const std::string ext = dot == std::string::npos ? "" : wanted.substr(dot + 1);
  std::vector<std::string> tries;
  // A QWK name has 99 alternatives, QW1 to QW9 and then Q10 to Q99, which keeps the extension at
  // three characters.
  if (sameNoCase(ext, "QWK")) {
    for (int i = 1; i <= 9; ++i) tries.push_back(stem + ".QW" + std::to_string(i));
    for (int i = 10; i <= 99; ++i) tries.push_back(stem + ".Q" + std::to_string(i));
  } else if (ext.size() == 3 && std::isdigit(static_cast<unsigned char>(ext[2]))) {
    // Counting begins one above the wanted digit: when MYBBS.SU7 is taken, SU8 and SU9 are tried.
    // After SU9 there is nothing left, and the result is empty.
    for (int i = ext[2] - '0' + 1; i <= 9; ++i)
      tries.push_back(stem + "." + ext.substr(0, 2) + std::to_string(i));
  }
  for (const std::string& name : tries)
    if (!taken(dir, name)) return name;
  return std::string();
}

std::string FetchJob::address(const std::string& tail) const {
  if (bbs_.kind == BbsKind::Web) return bbs_.url + tail;
  // The API's requests below its address; over FTP the files in the
  // directory the address names (the root when it names none).
  std::string base = bbs_.url;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/" + tail;
}

void FetchJob::start(std::unique_ptr<Transfer> transfer, const std::string& step) {
  // The transfer before this one is destroyed here. Whatever is needed from its answer, such as
  // the login token, has to be copied out before start() is called.
  transfer_ = std::move(transfer);
  step_ = step;
  stepStart_ = std::chrono::steady_clock::now();
  if (bbs_.kind == BbsKind::Api) {
    transfer_->header("X-V3-Client: Orvandel");
    // The login request itself goes out while token_ is still empty, so it carries no
    // Authorization header; the API requests after it do.
    if (!token_.empty()) transfer_->header("Authorization: Bearer " + token_);
  } else if (!user_.empty()) {
    transfer_->login(user_, password_);
  }
  session_->start(*transfer_);
}

// The first call lists the reply packets and starts the first transfer without waiting for it.
// Later calls pump the session, and once it reports the transfer over, the handler for the current
// state judges the result and either starts the next transfer or finishes. The state thus names
// the transfer under way, and a caller keeps calling while true comes back.
bool FetchJob::step(int waitMs, int wakeFd) {
  if (state_ == State::Done) return false;
  if (state_ == State::Start) {
    replies_ = replyPackets(places_.up, bbs_.name);
    next();
    return state_ != State::Done;
  }
  if (!session_->pump(waitMs, wakeFd)) return true;
  switch (state_) {
    case State::Login: afterLogin(); break;
    case State::Reply: afterReply(); break;
    case State::Download: afterDownload(); break;
    case State::Confirm: afterConfirm(); break;
    default: break;
  }
  return state_ != State::Done;
}

// What comes after the step just done.
void FetchJob::next() {
  // afterLogin sets the state back to Start and comes here again; the token it stored is what
  // prevents a second login. After that the replies go one by one, and the download begins when
  // replyIndex_ has reached the end of the list.
  if (state_ == State::Start && bbs_.kind == BbsKind::Api && token_.empty()) {
    beginLogin();
    return;
  }
  if (replyIndex_ < replies_.size()) {
    beginReply();
    return;
  }
  beginDownload();
}

void FetchJob::beginLogin() {
  state_ = State::Login;
  auto t = std::make_unique<Transfer>(bbs_, address("login"));
  t->postBody("{\"handle\":" + jsonString(user_) + ",\"password\":" + jsonString(password_) + "}",
              "application/json");
  start(std::move(t), "logging in");
}

void FetchJob::afterLogin() {
  Transfer& t = *transfer_;
  if (t.code() == CURLE_OK && t.response() == 200) {
    token_ = jsonField(t.body(), "token");
    // A status of 200 is not enough, since a wrong address can answer with some ordinary page.
    // Without a token the job ends here and quotes what came.
    if (!token_.empty()) {
      state_ = State::Start;
      next();
      return;
    }
    finish(FetchOutcome::Kind::Failed, bbs_.name + ": the BBS gave no login token: \"" +
                                           shownText(t.body()) +
                                           "\". Check the address in bbs.lst.");
    return;
  }
  finish(FetchOutcome::Kind::Failed, failureText(t, "logging in"));
}

void FetchJob::beginReply() {
  state_ = State::Reply;
  const std::string& name = replies_[replyIndex_];
  const std::string path = joinPath(places_.up, name);
  const bool blueWave = endsWithNoCase(name, ".NEW");
  std::unique_ptr<Transfer> t;
  switch (bbs_.kind) {
    case BbsKind::Ftp:
    case BbsKind::FtpExplicit:
    case BbsKind::FtpImplicit:
      // The remote name is built from the BBS's name and a lower-case extension, however the local
      // file is spelled: a waiting mybbs.Rep for MYBBS is stored as MYBBS.rep.
      t = std::make_unique<Transfer>(bbs_, address(bbs_.name + (blueWave ? ".new" : ".rep")));
      if (!t->uploadFile(path)) {
        finish(FetchOutcome::Kind::Failed,
               bbs_.name + ": the reply packet " + name + " cannot be read.");
        return;
      }
      break;
    case BbsKind::Web:
    case BbsKind::Api:
      // Checked before anything is sent. The limit is 16 times 1,048,576, or 16,777,216 bytes, and
      // a packet of exactly that size still goes out.
      if (bbs_.kind == BbsKind::Api && fileSize(path) > kApiReplyLimit) {
        finish(FetchOutcome::Kind::Failed,
               bbs_.name + ": the reply packet " + name +
                   " is larger than the 16 MiB the BBS takes; it stays in the reply directory.");
        return;
      }
      t = std::make_unique<Transfer>(bbs_, bbs_.kind == BbsKind::Api ? address("reply") : bbs_.url);
      if (!t->postFile(path, "application/octet-stream")) {
        finish(FetchOutcome::Kind::Failed,
               bbs_.name + ": the reply packet " + name + " cannot be read.");
        return;
      }
      break;
  }
  start(std::move(t), "sending " + name);
}

void FetchJob::afterReply() {
  Transfer& t = *transfer_;
  const std::string& name = replies_[replyIndex_];
  const bool ftp = bbs_.kind == BbsKind::Ftp || bbs_.kind == BbsKind::FtpExplicit ||
                   bbs_.kind == BbsKind::FtpImplicit;
  // For FTP libcurl's own result decides. Over HTTP a request can complete and still be turned
  // down, so the status must lie in 200 to 299 as well.
  const bool accepted =
      t.code() == CURLE_OK && (ftp || (t.response() >= 200 && t.response() < 300));
  if (!accepted) {
    // One refused reply ends the whole round: the replies behind it stay where they are, and no
    // packet is fetched.
    finish(FetchOutcome::Kind::Failed, failureText(t, "sending " + name));
    return;
  }
  if (bbs_.kind == BbsKind::Api) {
    std::string note;
    for (const char* key : {"posted", "skipped", "duplicate", "wrongBBS"}) {
      const std::string value = jsonField(t.body(), key);
      // Counts of zero are left out except for posted, so that a reply of which nothing was taken
      // still says so. With posted 0, skipped 2 and duplicate 0 the note reads "0 posted, 2
      // skipped".
      if (value.empty() || (value == "0" && std::string(key) != "posted")) continue;
      if (!note.empty()) note += ", ";
      note += value + " " + (std::string(key) == "wrongBBS" ? "for another BBS" : key);
    }
    if (!note.empty()) outcome_.replyNote = note;
  }
  // Kept, never deleted: up/sent/NAME-<date-time>.REP.
  const std::string sentDir = joinPath(places_.up, "sent");
  platform::makePrivateDirectory(sentDir);
  const size_t dot = name.rfind('.');
  const std::string ext = upper(dot == std::string::npos ? "REP" : name.substr(dot + 1));
  const std::string stamp = bbs_.name + "-" + nowStamp();
  bool moved = false;
  std::string reason;
  // The first try has the bare stamp, the next ones end in -2, -3 and so on up to -99. Another
  // name is tried just when the target exists; any other failure ends the loop with its reason.
  for (int n = 1; n < 100 && !moved; ++n) {
    const std::string target =
        joinPath(sentDir, stamp + (n > 1 ? "-" + std::to_string(n) : std::string()) + "." + ext);
    bool there = false;
    moved = platform::renameNoReplace(joinPath(places_.up, name), target, &there, &reason);
    if (!there) break;
  }
  // Noted before the move is judged, because the BBS has the packet either way and the summary
  // must list it even when the job then fails.
  outcome_.sent.push_back(name);
  if (!moved) {
    // Sent, but not moved: it would be sent again next time.
    finish(FetchOutcome::Kind::Failed,
           bbs_.name + ": " + name + " was sent but could not be moved to " + sentDir + " (" +
               reason + "); move it away before the next fetch, or it is sent again.");
    return;
  }
  // next() may replace transfer_, after which t refers to a destroyed object, so t must not be
  // used below this call.
  ++replyIndex_;
  next();
}

void FetchJob::beginDownload() {
  state_ = State::Download;
  std::string reason;
  std::unique_ptr<Transfer> t;
  switch (bbs_.kind) {
    case BbsKind::Ftp:
    case BbsKind::FtpExplicit:
    case BbsKind::FtpImplicit:
      t = std::make_unique<Transfer>(bbs_, address(lower(bbs_.name) + ".qwk"));
      break;
    case BbsKind::Web: t = std::make_unique<Transfer>(bbs_, bbs_.url); break;
    case BbsKind::Api: t = std::make_unique<Transfer>(bbs_, address("packet")); break;
  }
  // A temporary name the packet list does not show.
  for (int n = 0; n < 100; ++n) {
    partial_ = joinPath(places_.down, "." + bbs_.name + "-" + std::to_string(n) + ".part");
    if (t->downloadTo(partial_, &reason)) break;
    // Emptied after each failed try, so an empty partial_ behind the loop means that none of the
    // 100 names worked. It also keeps removePartial() from deleting a file this job did not make.
    partial_.clear();
  }
  if (partial_.empty()) {
    finish(FetchOutcome::Kind::Failed,
           bbs_.name + ": no file can be made in " + places_.down + " (" + reason + ").");
    return;
  }
  start(std::move(t), "waiting for the BBS to pack your mail");
}

void FetchJob::afterDownload() {
  Transfer& t = *transfer_;
  std::string reason;
  // Closed before the file is read, measured or renamed. The result is looked at further down,
  // since an answer of no mail or a failed transfer tells the user more than an error on closing.
  const bool closed = t.closeDownload(&reason);
  const bool ftp = bbs_.kind == BbsKind::Ftp || bbs_.kind == BbsKind::FtpExplicit ||
                   bbs_.kind == BbsKind::FtpImplicit;
  // Over FTP a missing packet file is how the BBS says there is no mail, so this code is caught
  // before failureText() would make an error of it.
  if (ftp && t.code() == CURLE_REMOTE_FILE_NOT_FOUND) {
    removePartial();
    finish(FetchOutcome::Kind::NoMail);
    return;
  }
  // 204 is HTTP's No Content, an answer that succeeds and has no body.
  if (!ftp && t.code() == CURLE_OK && t.response() == 204) {
    removePartial();
    finish(FetchOutcome::Kind::NoMail);
    return;
  }
  if (t.code() != CURLE_OK || (!ftp && t.response() != 200)) {
    // What the BBS said instead is in the partial file.
    std::string said = headOf(partial_);
    // The head has to be read before this. It is handed to failureText() because a download's
    // answer went to the file and not into the transfer's memory.
    removePartial();
    finish(FetchOutcome::Kind::Failed, failureText(t, "fetching the packet", &said));
    platform::wipe(said);
    return;
  }
  if (!closed) {
    removePartial();
    finish(FetchOutcome::Kind::Failed, bbs_.name + ": the packet could not be written in " +
                                           places_.down + " (" + reason +
                                           "). Make room on the disk and fetch again.");
    return;
  }
  platform::FileStatus status;
  platform::statFile(partial_, &status);
  outcome_.size = status.size;
  // A negative expected() means no size was announced, and the check is skipped. Otherwise a
  // single byte more or less rejects the file, so a cut packet does not reach the packet
  // directory.
  if (t.expected() >= 0 && t.expected() != status.size) {
    removePartial();
    finish(FetchOutcome::Kind::Failed, bbs_.name + ": the packet came with " +
                                           grouped(status.size) + " bytes of " +
                                           grouped(t.expected()) + " announced. Fetch again.");
    return;
  }
  // A packet: an archive the reader knows, holding a QWK or Blue Wave packet.
  const ArchiveType type = Unpacker::archiveType(partial_);
  const std::optional<std::vector<std::string>> names = archiveNames(partial_, type);
  // An archive whose names cannot be listed is treated like one that holds no packet.
  const PacketKind kind = names ? packetKindOf(*names) : PacketKind::None;
  if (kind == PacketKind::None) {
    const std::string came = headOf(partial_);
    removePartial();
    finish(FetchOutcome::Kind::Failed, bbs_.name + ": what came is not a packet: \"" +
                                           shownText(came) +
                                           "\". Check the address in bbs.lst, or ask the sysop.");
    return;
  }
  // A QWK packet is named after the BBS entry, whatever name the server gave it.
  std::string wanted = bbs_.name + ".QWK";
  if (kind == PacketKind::BlueWave) {
    std::string given = t.fileName();
    if (const size_t slash = given.find_last_of("/\\"); slash != std::string::npos)
      given = given.substr(slash + 1);
    // This name comes from outside and becomes a local file name, so it must have no leading dot
    // and consist of letters, digits, dots, dashes and underscores. "out/MYBBS.SU3" is cut to
    // MYBBS.SU3 and kept, while ".." or "MY BBS.SU3" gives way to the BBS's name with .SU0.
    bool plain = !given.empty() && given[0] != '.';
    for (char c : given)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_')
        plain = false;
    wanted = plain ? given : bbs_.name + ".SU0";
  }
  // Nothing in the packet directory is ever replaced.
  std::string name;
  bool placed = false;
  // Another program can take the name between the look and the rename. The rename then fails with
  // there set, and a new free name is sought; any other failure, or no free name at all, ends the
  // loop.
  for (int tries = 0; tries < 100 && !placed; ++tries) {
    name = freePacketName(places_.down, wanted);
    if (name.empty()) break;
    bool there = false;
    placed = platform::renameNoReplace(partial_, joinPath(places_.down, name), &there, &reason);
    if (!placed && !there) break;
  }
  if (!placed) {
    removePartial();
    finish(FetchOutcome::Kind::Failed,
           bbs_.name + ": the packet could not be put in " + places_.down +
               (name.empty() ? " (every name of " + wanted + " is taken)" : " (" + reason + ")") +
               ". Read or delete the packets there, then fetch again.");
    return;
  }
  // The file has its final name now. With partial_ empty, a cancel during the confirmation has
  // nothing to remove and the packet stays.
  partial_.clear();
  outcome_.packet = name;
  if (bbs_.kind == BbsKind::Web) {
    beginConfirm();
    return;
  }
  finish(FetchOutcome::Kind::Received);
}

void FetchJob::beginConfirm() {
  state_ = State::Confirm;
  // The size goes into the query, joined to one the URL may already have: 12345 bytes add
  // "?received=12345" to a plain URL and "&received=12345" to one with a question mark.
  const std::string url = bbs_.url + (bbs_.url.find('?') == std::string::npos ? "?" : "&") +
                          "received=" + std::to_string(outcome_.size);
  auto t = std::make_unique<Transfer>(bbs_, url);
  t->postBody("", "application/octet-stream");
  start(std::move(t), "confirming receipt");
}

void FetchJob::afterConfirm() {
  Transfer& t = *transfer_;
  if (t.code() == CURLE_OK && t.response() >= 200 && t.response() < 300) {
    finish(FetchOutcome::Kind::Received);
    return;
  }
  // The packet is here and good; the BBS may send it again next time.
  outcome_.kind = FetchOutcome::Kind::Received;
  // Both branches leave outcome_.packet set, so FetchHistory::record() still notes the time of the
  // packet although the round ends as Failed.
  if (t.code() == CURLE_OK && t.response() == 400)
    finish(FetchOutcome::Kind::Failed, bbs_.name + ": the BBS says the size of " + outcome_.packet +
                                           " does not match what it sent (size mismatch); the "
                                           "packet is kept, and the BBS sends it again next time.");
  else
    finish(FetchOutcome::Kind::Failed, failureText(t, "confirming receipt of " + outcome_.packet) +
                                           " The packet is kept; the BBS may send it again.");
}

// The one way into Done. The secrets are wiped here and not just in the destructor, because a
// finished job may live on while its outcome is shown. Texts that need the transfer are built by
// the callers beforehand.
void FetchJob::finish(FetchOutcome::Kind kind, const std::string& error) {
  outcome_.kind = kind;
  outcome_.error = error;
  state_ = State::Done;
  step_.clear();
  platform::wipe(password_);
  platform::wipe(token_);
}

void FetchJob::cancel() {
  if (state_ == State::Done) return;
  // The order counts: the session stops first so that no more data is written, then the file is
  // closed, and then it is removed, as some systems refuse to delete an open file.
  session_->stop();
  if (transfer_) transfer_->closeDownload(nullptr);
  removePartial();
  // A packet put in place and waiting for its confirmation stays.
  finish(FetchOutcome::Kind::Cancelled);
}

void FetchJob::removePartial() {
  if (partial_.empty()) return;
  platform::removeFile(partial_);
  // Makes a second call harmless, and the later steps of the job can rely on an empty partial_
  // meaning that no temporary file is left.
  partial_.clear();
}

FetchProgress FetchJob::progress() const {
  FetchProgress p;
  p.step = state_ == State::Start ? "connecting" : step_;
  // Before the first transfer and after the end there is nothing to measure, so bytes stays 0 and
  // total stays -1.
  if (!transfer_ || state_ == State::Done) return p;
  const Transfer& t = *transfer_;
  const bool sending = state_ == State::Reply;
  if (sending) {
    p.bytes = t.sent();
    // The size of a reply is read from the local file, as expected() serves for what comes in, not
    // for what goes out.
    platform::FileStatus status;
    if (replyIndex_ < replies_.size() &&
        platform::statFile(joinPath(places_.up, replies_[replyIndex_]), &status))
      p.total = status.size;
  } else {
    p.bytes = t.received();
    p.total = t.expected();
  }
  const bool ftp = bbs_.kind == BbsKind::Ftp || bbs_.kind == BbsKind::FtpExplicit ||
                   bbs_.kind == BbsKind::FtpImplicit;
  // Until the request has gone out, the text given to start() is replaced by the phase of the
  // connection. After that it shows, except that a download with its first bytes in reads
  // "receiving".
  if (!t.asked()) p.step = ftp && t.loggingIn() ? "logging in" : "connecting";
  if (state_ == State::Download && t.asked() && p.bytes > 0) p.step = "receiving";
  if (state_ == State::Login && t.asked()) p.step = "logging in";
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - stepStart_).count();
  // The average since the step began: 500,000 bytes after 2 seconds give 250,000. In the first 0.2
  // seconds it stays 0, because so small a divisor would make the figure jump.
  if (seconds > 0.2) p.rate = static_cast<long long>(static_cast<double>(p.bytes) / seconds);
  return p;
}

std::string FetchJob::failureText(const Transfer& t, const std::string& what,
                                  const std::string* body) const {
  const std::string& n = bbs_.name;
  const std::string hostPort =
      bbs_.host + (bbs_.port ? ":" + std::to_string(bbs_.port) : std::string());
  // libcurl's code is judged first, and each failure returns its text from this switch. Just
  // CURLE_OK leaves it, and then the HTTP status below is what went wrong.
  switch (t.code()) {
    case CURLE_OK: break;
    case CURLE_COULDNT_RESOLVE_HOST:
      return n + ": the host " + bbs_.host + " was not found. Check the address in bbs.lst.";
    case CURLE_COULDNT_CONNECT:
      return n + ": the connection to " + hostPort +
             " was refused. Check the address and port in bbs.lst, or try later.";
    case CURLE_OPERATION_TIMEDOUT:
      return n + ": timed out while " + what +
             ". Try again later, or give the BBS more time with timeout= in bbs.lst.";
    case CURLE_PEER_FAILED_VERIFICATION:
      return n + ": the certificate of " + bbs_.host +
             " is not trusted. If the BBS uses a certificate of its own, add its pin= to bbs.lst.";
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
      return n + ": the key of " + bbs_.host +
             " does not match the pin in bbs.lst. Ask the sysop whether it changed.";
    case CURLE_LOGIN_DENIED:
      return n + ": the BBS refused the login of " + user_ +
             ". Check the user in bbs.lst and the password.";
    case CURLE_USE_SSL_FAILED:
      return n +
             ": the BBS does not offer TLS (AUTH TLS). Use ftp:// with insecure=yes only if you "
             "accept that.";
    case CURLE_UPLOAD_FAILED:
      // Reply 553 is FTP's refusal of a file name. The name sent is made from the BBS's name, so
      // the advice is to check that and not the packet.
      if (t.response() == 553)
        return n + ": the BBS refused the reply packet's name (" + shownText(t.lastReply()) +
               "). Check that " + n + " is the BBS's QWK id.";
      return n + ": the BBS did not take the reply packet (" + shownText(t.lastReply()) +
             "). It stays in the reply directory.";
    case CURLE_REMOTE_FILE_NOT_FOUND:
      return n + ": the BBS has no such file (" + shownText(t.lastReply()) + ").";
    case CURLE_WRITE_ERROR:
      return n + ": the packet could not be written (" +
             (t.writeFailure().empty() ? platform::ioErrorText() : t.writeFailure()) +
             "). Make room on the disk and fetch again.";
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
      return n + ": the connection broke while " + what + " (" + shownText(t.curlError()) +
             "). Try again.";
    case CURLE_ABORTED_BY_CALLBACK: return n + ": cancelled.";
    default:
      if (t.code() >= CURLE_SSL_CONNECT_ERROR &&
          (t.code() == CURLE_SSL_CONNECT_ERROR || t.code() == CURLE_SSL_CERTPROBLEM ||
           t.code() == CURLE_SSL_CACERT_BADFILE))
        return n + ": the TLS connection failed (" + shownText(t.curlError()) + ").";
      return n + ": " + what + " failed (" + shownText(t.curlError()) + ").";
  }
  // An HTTP answer that is not the one hoped for.
  const long status = t.response();
  // An answer that went to a file is passed in as body; otherwise the one in the transfer's memory
  // is used. The final case below quotes it, or ends in a full stop when it is empty.
  const std::string said = shownText(body ? *body : t.body());
  switch (status) {
    case 401:
    case 403:
      return n + ": the BBS refused the login of " + user_ +
             ". Check the user in bbs.lst and the password.";
    case 409:
      return n + ": an earlier reply packet is still pending on the BBS. Try again later; " +
             "the reply packet stays in the reply directory.";
    case 413: return n + ": the reply packet is too large for the BBS.";
    case 429:
      return n + ": the BBS asks to wait" +
             (t.retryAfter().empty() ? std::string(" a while")
                                     : " " + shownText(t.retryAfter(), 20) + " seconds") +
             " before the next try (rate-limited).";
    case 404: return n + ": the BBS has no such page. Check the address in bbs.lst.";
    default:
      return n + ": the BBS answered " + std::to_string(status) + " while " + what +
             (said.empty() ? std::string(".") : ": \"" + said + "\".");
  }
}

}  // namespace orv
