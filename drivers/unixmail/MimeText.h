// Orvandel - drivers/unixmail/MimeText.h
// The readable text of a MIME letter: GMime takes the letter apart (parts,
// transfer encodings, parameters, names); this picks what a reader of mail
// is shown and turns it into UTF-8 lines.

#pragma once

#include <cstddef>
#include <string>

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

// True when a Content-Type value (the text after "Content-Type:") says
// format=flowed (RFC 3676); *delSp (may be null) gets whether it says
// delsp=yes as well.
bool isFlowedType(const std::string& contentType, bool* delSp = nullptr);

// "N bytes", "N KB" (rounded up) or "N.N MB" for n bytes.
std::string attachmentSize(size_t n);

}  // namespace orv
