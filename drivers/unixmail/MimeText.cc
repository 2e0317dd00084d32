// Orvandel - drivers/unixmail/MimeText.cc

#include "drivers/unixmail/MimeText.h"

#include <gmime/gmime.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "core/FileUtil.h"
#include "core/FlowedText.h"
#include "drivers/LetterText.h"
#include "drivers/unixmail/HtmlText.h"
#include "drivers/unixmail/MailCharset.h"
#include "drivers/unixmail/MailHeader.h"

namespace orv {

namespace {

// Parts within parts within parts: a letter nested deeper than this shows
// its innermost parts as attachments.
constexpr int kDepthLimit = 20;

// One GObject reference, given back on destruction.
template <typename T>
class Ref {
 public:
  // Takes over the reference the caller holds and adds none. Wrap only objects that a call hands
  // over, such as a new stream or the parsed message; content and parts got from their owner are
  // borrowed, and wrapping them would release them twice. Copying is deleted for the same reason.
  explicit Ref(T* p) : p_(p) {}
  ~Ref() {
    if (p_) g_object_unref(p_);
  }
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  T* get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_;
};

std::string mimeType(GMimeObject* object) {
  GMimeContentType* type = g_mime_object_get_content_type(object);
  if (!type) return "application/octet-stream";
  // The returned string belongs to the caller, so it is copied before g_free, which also accepts
  // null.
  char* s = g_mime_content_type_get_mime_type(type);
  std::string out = s ? s : "application/octet-stream";
  g_free(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool isType(GMimeObject* object, const char* type, const char* subtype) {
  GMimeContentType* ct = g_mime_object_get_content_type(object);
  return ct && g_mime_content_type_is_type(ct, type, subtype);
}

// LF line ends: CR LF and lone CRs become LF.
std::string unixLines(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // A CR always writes one LF and swallows an LF right after it: "a\r\nb\rc" becomes "a\nb\nc".
    // A NUL becomes a space, so the result holds none.
    if (s[i] == '\r') {
      out.push_back('\n');
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else if (s[i] == '\0') {
      out.push_back(' ');
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

// The content of a leaf part with its transfer encoding undone.
std::string decodedContent(GMimePart* part) {
  GMimeDataWrapper* content = g_mime_part_get_content(part);
  if (!content) return std::string();
  Ref<GMimeStream> mem(g_mime_stream_mem_new());
  g_mime_data_wrapper_write_to_stream(content, mem.get());
  GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(mem.get()));
  // The bytes still belong to the stream, which goes away with mem, so they are copied out here.
  // The length is passed along because decoded content may contain NULs.
  return std::string(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

// The size of a leaf part once decoded.
size_t decodedSize(GMimePart* part) {
  GMimeDataWrapper* content = g_mime_part_get_content(part);
  if (!content) return 0;
  // The null stream counts what is written and keeps nothing, so a large attachment is measured
  // without holding its decoded bytes in memory.
  Ref<GMimeStream> null(g_mime_stream_null_new());
  g_mime_data_wrapper_write_to_stream(content, null.get());
  return static_cast<size_t>(GMIME_STREAM_NULL(null.get())->written);
}

// Whether a content type says format=flowed, and delsp=yes.
bool flowedParameters(GMimeContentType* type, bool* delSp) {
  if (!type) return false;
  const char* format = g_mime_content_type_get_parameter(type, "format");
  // Both early returns leave *delSp as it was, so a caller sets it beforehand or reads it only
  // after a true result.
  if (!format || !sameNoCase(format, "flowed")) return false;
  const char* del = g_mime_content_type_get_parameter(type, "delsp");
  if (delSp) *delSp = del && sameNoCase(del, "yes");
  return true;
}

// The characters of a text part, as UTF-8 with LF line ends; a flowed
// part's soft line breaks joined.
std::string partText(GMimePart* part) {
  const char* charset = g_mime_object_get_content_type_parameter(GMIME_OBJECT(part), "charset");
  // Converted to UTF-8 before the line ends are touched: in a charset such as UTF-16 the raw bytes
  // of ordinary letters include NULs, which unixLines would turn into spaces.
  std::string text = unixLines(toUtf8(decodedContent(part), charset ? charset : ""));
  bool delSp = false;
  if (flowedParameters(g_mime_object_get_content_type(GMIME_OBJECT(part)), &delSp))
    text = unflowText(text, delSp);
  return text;
}

// Walks the tree of MIME parts and builds the text to show. render picks a method by the kind of
// object; readable parts go through addText into text_, the rest through attach, which adds to
// attachments_ and own_ together so that both keep the same order. finish puts the attachment
// lines below the text. A quoted letter gets a Renderer of its own.
class Renderer {
 public:
  // The attachments in the order the text lists them, with the objects
  // they came from (valid while the message lives).
  struct Listed {
    Attachment info;
    GMimeObject* object;
  };
  std::vector<Listed> listed() const {
    // Attachments of quoted letters come first because their lines already stand inside text_,
    // while finish puts the letter's own lines after it. mimeAttachmentData counts its index in
    // this order.
    std::vector<Listed> out = quoted_;
    out.insert(out.end(), own_.begin(), own_.end());
    return out;
  }

  std::string finish() {
    // Works on a copy, so the members stay as they are and listed gives the same answer before and
    // after.
    std::string out = text_;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    if (!attachments_.empty()) {
      if (!out.empty()) out += "\n\n";
      for (size_t i = 0; i < attachments_.size(); ++i) out += (i ? "\n" : "") + attachments_[i];
    }
    return out;
  }

  void render(GMimeObject* object, int depth) {
    // Null gets here when a multipart/alternative has no parts, as nothing is chosen then.
    if (!object) return;
    // Each multipart and each quoted letter adds one to depth. An object at depth 20 is still
    // rendered; at 21 it is listed as an attachment, which also bounds the recursion.
    if (depth > kDepthLimit) {
      attach(object);
      return;
    }
    if (GMIME_IS_MULTIPART(object)) {
      renderMultipart(GMIME_MULTIPART(object), depth);
    } else if (GMIME_IS_MESSAGE_PART(object)) {
      renderMessage(g_mime_message_part_get_message(GMIME_MESSAGE_PART(object)), depth);
    } else if (GMIME_IS_PART(object)) {
      renderLeaf(GMIME_PART(object));
    }
  }

 private:
  void addText(const std::string& s) {
    // A blank part is dropped before text_ is touched, so it leaves no gap. Otherwise exactly one
    // empty line separates two parts: "a\n\n\n" followed by "b" gives "a\n\nb".
    if (s.find_first_not_of(" \t\n") == std::string::npos) return;
    while (!text_.empty() && text_.back() == '\n') text_.pop_back();
    if (!text_.empty()) text_ += "\n\n";
    text_ += s;
  }

  void attach(GMimeObject* object) {
    std::string name;
    size_t size = 0;
    // Only a leaf part has a file name and a decoded size. A multipart or an enclosed letter that
    // was nested too deep is listed as "unnamed" with size 0.
    if (GMIME_IS_PART(object)) {
      const char* file = g_mime_part_get_filename(GMIME_PART(object));
      if (file) name = decodeHeaderText(file, "");
      size = decodedSize(GMIME_PART(object));
    }
    if (name.empty()) name = "unnamed";
    attachments_.push_back("[Attachment: " + name + ", " + mimeType(object) + ", " +
                           attachmentSize(size) + "]");
    Attachment info;
    info.name = name;
    info.type = mimeType(object);
    info.size = size;
    info.listedInText = true;
    own_.push_back({info, object});
  }

  void renderLeaf(GMimePart* part) {
    GMimeObject* object = GMIME_OBJECT(part);
    const char* disposition = g_mime_object_get_disposition(object);
    bool attachment = disposition && sameNoCase(disposition, "attachment");
    if (!attachment && isType(object, "text", "html")) {
      addText(htmlToText(partText(part)));
    } else if (!attachment && isType(object, "text", "*") && !isType(object, "text", "rtf")) {
      addText(partText(part));
    } else {
      attach(object);
    }
  }

  void renderMultipart(GMimeMultipart* multipart, int depth) {
    GMimeObject* object = GMIME_OBJECT(multipart);
    int n = g_mime_multipart_get_count(multipart);
    if (isType(object, "multipart", "alternative")) {
      // The plain text when there is one, else the richest part that is no
      // plain text (HTML, or a multipart/related holding it).
      GMimeObject* chosen = nullptr;
      // The first text/plain ends the search; otherwise each HTML or multipart replaces the one
      // before, so the last wins. Plain then HTML gives the plain part; HTML then
      // multipart/related gives the related one. If nothing matches, the first part is taken.
      // Parts not chosen are neither shown nor listed.
      for (int i = 0; i < n; ++i) {
        GMimeObject* p = g_mime_multipart_get_part(multipart, i);
        if (isType(p, "text", "plain")) {
          chosen = p;
          break;
        }
        if (isType(p, "text", "html") || GMIME_IS_MULTIPART(p)) chosen = p;
      }
      if (!chosen && n > 0) chosen = g_mime_multipart_get_part(multipart, 0);
      render(chosen, depth + 1);
      return;
    }
    for (int i = 0; i < n; ++i) render(g_mime_multipart_get_part(multipart, i), depth + 1);
  }

  void renderMessage(GMimeMessage* message, int depth) {
    if (!message) return;
    GMimeObject* object = GMIME_OBJECT(message);
    std::string head;
    // The quoted head has these fields in this order, whatever their order in the letter; a
    // missing one is left out.
    for (const char* name : {"From", "To", "Date", "Subject"}) {
      const char* raw = g_mime_object_get_header(object, name);
      if (!raw) continue;
      std::string value = decodeHeaderText(raw, "");
      head += std::string(name) + ": " + value + "\n";
    }
    // A separate Renderer makes the enclosed letter's attachment lines part of its own body, so
    // they are quoted along with it. Passing depth + 1 keeps the nesting limit counting across
    // letters.
    Renderer inner;
    inner.render(g_mime_message_get_mime_part(message), depth + 1);
    std::string body = head + (head.empty() ? "" : "\n") + inner.finish();
    // inner.listed() already has deeper quoted letters first, so appending it whole keeps the
    // order of the lines in the text.
    for (Listed& l : inner.listed()) quoted_.push_back(l);
    std::string quoted;
    size_t at = 0;
    // Puts "> " before each line and a bare ">" for an empty one: "a\n\nb" becomes "> a\n>\n>
    // b\n". Letters within letters gain one mark per level, since the inner text was already
    // quoted. The test allows at == size, where substr yields an empty last line.
    while (at <= body.size()) {
      size_t nl = body.find('\n', at);
      std::string line = body.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
      quoted += line.empty() ? ">\n" : "> " + line + "\n";
      if (nl == std::string::npos) break;
      at = nl + 1;
    }
    addText(quoted);
  }

  std::string text_;
  std::vector<std::string> attachments_;
  std::vector<Listed> quoted_;  // listed within the text of quoted letters
  std::vector<Listed> own_;     // listed after the text
};

// The body of the letter: everything after its first empty line.
std::string bodyOf(const char* data, size_t size) {
  std::string s(data, size);
  size_t at = 0;
  for (;;) {
    size_t nl = s.find('\n', at);
    // Without an empty line the whole input counts as header and the body is empty.
    if (nl == std::string::npos) return std::string();
    std::string_view line(s.data() + at, nl - at);
    // With CR LF line ends the empty line still holds its CR: "Subject: x\r\n\r\nHi" gives "Hi".
    if (line.empty() || line == "\r") return s.substr(nl + 1);
    at = nl + 1;
  }
}

}  // namespace

bool isFlowedType(const std::string& contentType, bool* delSp) {
  std::string lower = contentType;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The lower-case copy serves only this quick test, which spares the parsing; the header itself
  // is parsed as it was written.
  if (lower.find("flowed") == std::string::npos) return false;  // most letters
  useMimeLibrary();
  GMimeContentType* type = g_mime_content_type_parse(nullptr, contentType.c_str());
  const bool flowed = flowedParameters(type, delSp);
  // The parsed type is a new object owned here, and flowedParameters has finished with its strings
  // by now.
  if (type) g_object_unref(type);
  return flowed;
}

namespace {

// The letter parsed and rendered, for its attachments: what uses them runs
// while the message lives.
template <typename Use>
void withAttachments(const char* data, size_t size, Use use) {
  useMimeLibrary();
  Ref<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(data, size));
  Ref<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
  // The buffer is one letter, not a mailbox file, so a "From " line in the body does not end it.
  g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MESSAGE);
  Ref<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
  // use is not called when nothing could be parsed, so mimeAttachments returns an empty list and
  // mimeAttachmentData returns false.
  if (!message) return;
  Renderer r;
  r.render(g_mime_message_get_mime_part(message.get()), 0);
  use(r.listed());
}

}  // namespace

std::vector<Attachment> mimeAttachments(const char* data, size_t size) {
  std::vector<Attachment> out;
  withAttachments(data, size, [&out](const std::vector<Renderer::Listed>& listed) {
    // Only info is copied out: object points into the message, which is released when
    // withAttachments returns.
    for (const Renderer::Listed& l : listed) out.push_back(l.info);
  });
  return out;
}

bool mimeAttachmentData(const char* data, size_t size, int k, std::string* out) {
  bool found = false;
  withAttachments(data, size, [&](const std::vector<Renderer::Listed>& listed) {
    // k counts from 0 in the order of mimeAttachments. Out of range, found stays false and *out is
    // left unchanged.
    if (k < 0 || k >= static_cast<int>(listed.size())) return;
    GMimeObject* object = listed[static_cast<size_t>(k)].object;
    found = true;
    if (GMIME_IS_PART(object)) {
      *out = decodedContent(GMIME_PART(object));
      return;
    }
    // A part kept whole (nested too deep): as it stands in the letter.
    Ref<GMimeStream> mem(g_mime_stream_mem_new());
    // Written with its own headers and with the transfer encodings inside it still in place,
    // unlike the decoded content of a leaf part.
    g_mime_object_write_to_stream(object, nullptr, mem.get());
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(mem.get()));
    out->assign(reinterpret_cast<const char*>(bytes->data), bytes->len);
  });
  return found;
}

std::string mimeLetterText(const char* data, size_t size) {
  return mimeLetterText(data, size, nullptr);
}

std::string mimeLetterText(const char* data, size_t size, std::vector<Attachment>* attachments) {
  // Cleared before parsing, so a letter that cannot be parsed leaves no entries from an earlier
  // call.
  if (attachments) attachments->clear();
  useMimeLibrary();
  Ref<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(data, size));
  Ref<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
  g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MESSAGE);
  Ref<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
  // Without a message there is no part tree: the raw body is shown with its characters and line
  // ends converted, but any transfer encoding is left as it is.
  if (!message) return unixLines(toUtf8(bodyOf(data, size), ""));
  Renderer r;
  r.render(g_mime_message_get_mime_part(message.get()), 0);
  if (attachments)
    for (const Renderer::Listed& l : r.listed()) attachments->push_back(l.info);
  return r.finish();
}

}  // namespace orv
