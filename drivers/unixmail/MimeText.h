// Orvandel - drivers/unixmail/MimeText.h
// The readable text of a MIME letter: GMime takes the letter apart (parts,
// transfer encodings, parameters, names); this picks what a reader of mail
// is shown and turns it into UTF-8 lines.

#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "drivers/MailDriver.h"

namespace orv {

// The text of the letter whose header and body are the size bytes at data
// (header lines, the empty line, the body; LF or CR LF line ends), as UTF-8
// lines ending in LF, without its header:
//  - a text/plain part as its characters, transfer encoding undone and its
//    charset converted, its soft line breaks joined when it is
//    format=flowed; of a multipart/alternative the plain part, else the
//    HTML part rendered as text (see htmlToText); other multiparts part by
//    part, an empty line between them;
//  - a message/rfc822 part as a quoted letter: "> " before its From, To,
//    Date and Subject lines, an empty ">" line and its own text;
//  - every other part, and every part given as an attachment, as one line
//    "[Attachment: name, type, size]" after the text.
// A letter that GMime cannot read gives its body bytes as they stand.
std::string mimeLetterText(const char* data, size_t size);
// The same, with the attachments the text lists (mimeAttachments) in
// *attachments, from the one reading of the letter.
std::string mimeLetterText(const char* data, size_t size, std::vector<Attachment>* attachments);

// True when a Content-Type value (the text after "Content-Type:") says
// format=flowed (RFC 3676); *delSp (may be null) gets whether it says
// delsp=yes as well.
bool isFlowedType(const std::string& contentType, bool* delSp = nullptr);

// The parts of the same letter that its text lists as "[Attachment: ...]"
// lines, in the order of those lines (the ones of a quoted letter where it
// stands, then the letter's own): name (decoded; "unnamed" when it has
// none), type and decoded size.
std::vector<Attachment> mimeAttachments(const char* data, size_t size);
// The decoded bytes of attachment k of that list into *data; false when
// there is no such attachment.
bool mimeAttachmentData(const char* data, size_t size, int k, std::string* out);

}  // namespace orv
