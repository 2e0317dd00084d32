// Orvandel - core/LetterInfo.cc

#include "core/LetterInfo.h"

#include <algorithm>
#include <cstring>

#include "core/MailFlags.h"

namespace orv {

namespace {

// Builds, copies and moves letter records whose five texts share one block, and provides the pool
// that can take those texts over. Each text is cut before setTexts joins them and notes where each
// ends. From then on owned_ tells whether release must free the block or leave it to a pool. Code
// that replaces the texts from views into the record relies on setTexts copying before it
// releases.
constexpr std::size_t kTextMax = 12000;  // 5 of them fit 16-bit ends

std::string_view cut(std::string_view text) {
  return text.substr(0, std::min(text.size(), kTextMax));
}

}  // namespace

const char* TextPool::add(const char* data, std::size_t n) {
  if (n == 0) return "";
  // The rest of the last chunk is given up when n does not fit, and a text above kChunk gets a
  // chunk of its own size. Earlier chunks never move, so pointers already handed out stay valid.
  if (n > size_ - used_) {
    size_ = std::max(kChunk, n);
    chunks_.push_back(std::make_unique<char[]>(size_));
    used_ = 0;
  }
  char* at = chunks_.back().get() + used_;
  std::memcpy(at, data, n);
  used_ += n;
  return at;
}

LetterInfo::LetterInfo(const LetterFields& f)
    : firstArea_(f.firstArea),
      index_(f.index),
      number_(f.number),
      replyTo_(f.replyTo),
      area_(f.area),
      attributes_(f.attributes),
      coding_(f.coding),
      driver_(static_cast<unsigned char>(f.driver)) {
  std::string addressText;
  if (f.address) {
    zone_ = f.address->zone();
    net_ = f.address->net();
    node_ = f.address->node();
    point_ = f.address->point();
    addressText = f.address->format(true).value_or(std::string());
  }
  // The subject is kept as written; the prefix is left out where it is asked
  // for without it.
  std::string_view subject = cut(f.subject);
  const std::string_view written = cut(f.writtenSubject);
  // The prefix length must fit an unsigned char, and the short subject must be the tail of the
  // written one: "Re: Hello" with "Hello" gives prefix_ 4. Otherwise the short subject is kept and
  // prefix_ stays 0.
  if (written.size() > subject.size() && written.size() - subject.size() < 256 &&
      written.substr(written.size() - subject.size()) == subject) {
    prefix_ = static_cast<unsigned char>(written.size() - subject.size());
    subject = written;
  }
  const std::string_view texts[kTexts] = {cut(f.from), cut(f.to), subject, cut(f.date),
                                          cut(addressText)};
  setTexts(texts);
}

LetterInfo::~LetterInfo() { release(); }

// Leaves ends_ alone, so the caller must set ends that match the new texts_.
void LetterInfo::release() {
  if (owned_) delete[] texts_;
  texts_ = "";
  owned_ = false;
}

void LetterInfo::setTexts(const std::string_view (&texts)[kTexts]) {
  std::size_t total = 0;
  for (const std::string_view& t : texts) total += t.size();
  // With no text at all there is no block; release then leaves texts_ at "" and every end is 0.
  char* block = total ? new char[total] : nullptr;
  std::size_t at = 0;
  for (int k = 0; k < kTexts; ++k) {
    if (!texts[k].empty()) std::memcpy(block + at, texts[k].data(), texts[k].size());
    at += texts[k].size();
    ends_[k] = static_cast<std::uint16_t>(at);
  }
  release();
  if (block) {
    texts_ = block;
    owned_ = true;
  }
}

void LetterInfo::copyFields(const LetterInfo& other) {
  std::copy(std::begin(other.ends_), std::end(other.ends_), std::begin(ends_));
  firstArea_ = other.firstArea_;
  index_ = other.index_;
  number_ = other.number_;
  replyTo_ = other.replyTo_;
  area_ = other.area_;
  attributes_ = other.attributes_;
  zone_ = other.zone_;
  net_ = other.net_;
  node_ = other.node_;
  point_ = other.point_;
  coding_ = other.coding_;
  driver_ = other.driver_;
  prefix_ = other.prefix_;
}

// Assignment can run on this half-built record because texts_ and owned_ have default values,
// which is all that release reads.
LetterInfo::LetterInfo(const LetterInfo& other) { *this = other; }

LetterInfo& LetterInfo::operator=(const LetterInfo& other) {
  if (this == &other) return *this;
  const std::string_view texts[kTexts] = {other.text(0), other.text(1), other.text(2),
                                          other.text(3), other.text(4)};
  setTexts(texts);  // copied before this record's own block goes
  copyFields(other);
  return *this;
}

LetterInfo::LetterInfo(LetterInfo&& other) noexcept
    : firstArea_(0),
      index_(0),
      number_(0),
      replyTo_(0),
      area_(0),
      attributes_(0),
      coding_(TextCoding::Cp437),
      driver_(0) {
  *this = std::move(other);
}

LetterInfo& LetterInfo::operator=(LetterInfo&& other) noexcept {
  if (this == &other) return *this;
  release();
  texts_ = other.texts_;
  owned_ = other.owned_;
  // Ownership has passed on; without this both destructors would delete the same block.
  other.texts_ = "";
  other.owned_ = false;
  copyFields(other);
  // Old ends would make text() reach past the empty string.
  std::fill(std::begin(other.ends_), std::end(other.ends_), 0);
  return *this;
}

NetAddress LetterInfo::netAddress() const {
  NetAddress a;
  const std::string_view text = this->text(4);
  if (!text.empty()) a.parse(std::string(text));
  // Set after parse, so the record's own numbers win over any that parse read from the text.
  a.set(zone_, net_, node_, point_);
  return a;
}

void LetterInfo::setNetAddress(const NetAddress& address) {
  zone_ = address.zone();
  net_ = address.net();
  node_ = address.node();
  point_ = address.point();
  const std::string addressText = address.format(true).value_or(std::string());
  const std::string_view texts[kTexts] = {text(0), text(1), text(2), text(3), cut(addressText)};
  setTexts(texts);  // copied before the old block goes
}

void LetterInfo::moveTextsInto(TextPool& pool) {
  // The last end is the length of all the texts. The ends are offsets into the block, so they hold
  // for the pooled copy unchanged.
  const char* pooled = pool.add(texts_, ends_[kTexts - 1]);
  release();
  texts_ = pooled;
}

// The qualifier is needed, as the member's name hides the free function.
std::string LetterInfo::attributeText() const { return orv::attributeText(attributes_); }

}  // namespace orv
