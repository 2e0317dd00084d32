// Tests of the readable text of MIME letters: which part is shown, transfer
// encodings and charsets undone, HTML rendered, enclosed letters quoted and
// the other parts listed.

#include "drivers/unixmail/MimeText.h"

#include <gtest/gtest.h>

#include <string>

#include "drivers/LetterText.h"
#include "drivers/unixmail/HtmlText.h"

using namespace orv;

namespace {

// Checks the text a reader sees for a whole MIME letter, and the two helpers that write attachment
// sizes and turn HTML into plain text. The letter goes in as raw bytes, headers included; the
// parts to be shown are decoded, converted to UTF-8 and joined with an empty line between them,
// and the others are named in a list at the end. The HTML and size tables test their functions
// directly, so a fault there can be told from one in the handling of parts.
std::string textOf(const std::string& letter) {
  return mimeLetterText(letter.data(), letter.size());
}

// There is no empty line at the end, because each row goes on with its own Content- headers and
// then ends the header itself.
const char kHead[] = "From: a@example.org\nSubject: s\nMIME-Version: 1.0\n";

TEST(MimeText, EachShapeShowsItsReadableText) {
  // The sizes listed for attachments are those after decoding: 16 base64 characters with two
  // padding signs make 12 - 2 = 10 bytes for report.pdf, and 12 with one make 8 for the image. The
  // line end before a boundary belongs to the boundary, so "secret" counts 6 bytes. An enclosed
  // letter shows From, Date and Subject in that order, though Subject comes before Date in its
  // header, and its empty lines are quoted as ">" with no blank after it.
  static const struct {
    const char* what;
    const char* letter;  // after kHead
    const char* text;    // the whole text expected
  } cases[] = {
      {"quoted-printable with soft breaks and =20",
       "Content-Type: text/plain; charset=us-ascii\nContent-Transfer-Encoding: quoted-printable\n\n"
       "A line that goes on=\n and on.=20\nTwo=3D2\n",
       "A line that goes on and on. \nTwo=2"},
      {"base64 text",
       "Content-Type: text/plain; charset=utf-8\nContent-Transfer-Encoding: base64\n\n"
       "SGVsbG8sIFfDtnJsZCEKU2Vjb25kIGxpbmUK\n",
       "Hello, W\xc3\xb6rld!\nSecond line"},
      {"ISO-8859-1",
       "Content-Type: text/plain; charset=ISO-8859-1\nContent-Transfer-Encoding: 8bit\n"
       "Content-Disposition: inline\n\n"
       "Gr\xfc\xdf"
       "e\n",
       "Gr\xc3\xbc\xc3\x9f"
       "e"},
      {"windows-1252 quotes and euro",
       "Content-Type: text/plain; charset=windows-1252\nContent-Transfer-Encoding: "
       "quoted-printable\n\n"
       "=93Quoted=94 costs =8010\n",
       "\xe2\x80\x9cQuoted\xe2\x80\x9d costs \xe2\x82\xac"
       "10"},
      {"unknown charset with UTF-8 bytes",
       "Content-Type: text/plain; charset=x-no-such-set\nContent-Transfer-Encoding: 8bit\n\n"
       "caf\xc3\xa9\n",
       "caf\xc3\xa9"},
      {"unknown charset with Latin-1 bytes",
       "Content-Type: text/plain; charset=x-no-such-set\nContent-Transfer-Encoding: 8bit\n\n"
       "caf\xe9\n",
       "caf\xc3\xa9"},
      {"alternative with a plain part shows only that",
       "Content-Type: multipart/alternative; boundary=\"b1\"\n\n"
       "preamble\n--b1\nContent-Type: text/plain\n\nPlain words.\n"
       "--b1\nContent-Type: text/html\n\n<p>Rich <b>words</b>.</p>\n--b1--\nepilogue\n",
       "Plain words."},
      {"alternative without a plain part renders the HTML",
       "Content-Type: multipart/alternative; boundary=b1\n\n"
       "--b1\nContent-Type: text/html; charset=utf-8\n\n<p>First</p><p>Second <a "
       "href=\"http://x.org/\">link</a></p>\n"
       "--b1--\n",
       "First\n\nSecond link <http://x.org/>"},
      {"HTML only",
       "Content-Type: text/html\n\n<html><head><title>T</title><style>p {}</style></head>"
       "<body><h1>Head</h1><ul><li>one</li><li>two &amp; "
       "three</li></ul>done<br>next</body></html>\n",
       "Head\n\n* one\n* two & three\n\ndone\nnext"},
      {"nested multipart with an attachment",
       "Content-Type: multipart/mixed; boundary=outer\n\n"
       "--outer\nContent-Type: multipart/alternative; boundary=inner\n\n"
       "--inner\nContent-Type: text/plain\n\nThe text.\n--inner\nContent-Type: "
       "text/html\n\n<p>x</p>\n--inner--\n"
       "--outer\nContent-Type: text/plain\n\nA second text part.\n"
       "--outer\nContent-Type: application/pdf; name=\"report.pdf\"\nContent-Transfer-Encoding: "
       "base64\n"
       "Content-Disposition: attachment; filename=\"report.pdf\"\n\nAAECAwQFBgcICQ==\n--outer--\n",
       "The text.\n\nA second text part.\n\n[Attachment: report.pdf, application/pdf, 10 bytes]"},
      {"a text part given as an attachment is listed, an image without a name too",
       "Content-Type: multipart/mixed; boundary=m\n\n"
       "--m\nContent-Type: text/plain\n\nBody.\n"
       "--m\nContent-Type: text/plain; name=notes.txt\nContent-Disposition: attachment; "
       "filename=notes.txt\n\nsecret\n"
       "--m\nContent-Type: image/png\nContent-Transfer-Encoding: base64\n\niVBORw0KGgo=\n--m--\n",
       "Body.\n\n[Attachment: notes.txt, text/plain, 6 bytes]\n[Attachment: unnamed, image/png, 8 "
       "bytes]"},
      {"an enclosed letter is quoted",
       "Content-Type: multipart/mixed; boundary=m\n\n"
       "--m\nContent-Type: text/plain\n\nSee below.\n"
       "--m\nContent-Type: message/rfc822\n\n"
       "From: =?utf-8?q?J=C3=B6rg?= <j@example.de>\nSubject: Old news\nDate: Mon, 1 Jan 2024 "
       "10:00:00 +0000\n\n"
       "Old text.\n\nSecond paragraph.\n--m--\n",
       "See below.\n\n> From: J\xc3\xb6rg <j@example.de>\n> Date: Mon, 1 Jan 2024 10:00:00 +0000\n"
       "> Subject: Old news\n>\n> Old text.\n>\n> Second paragraph."},
      {"a multipart without its closing boundary still shows its parts",
       "Content-Type: multipart/mixed; boundary=m\n\n--m\nContent-Type: text/plain\n\nCut off\n",
       "Cut off"},
      {"CR LF line ends", "Content-Type: text/plain\r\n\r\nOne\r\nTwo\r\n", "One\nTwo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The comparison covers the whole text, so a stray preamble, epilogue or line end at the close
    // fails too. kHead has to become a string first, since two character arrays cannot be joined
    // with a plus.
    EXPECT_EQ(textOf(std::string(kHead) + c.letter), c.text);
  }
}

TEST(MimeText, AttachmentSizesReadAsAUserWould) {
  // Below 1024 the count is exact. Kilobytes are rounded up, so 1025 bytes are 2 KB and a file
  // never seems smaller than it is. From 1024 * 1024 on, megabytes have one decimal: 5 MB and 512
  // KB give 5.5 MB.
  static const struct {
    size_t n;
    const char* text;
  } cases[] = {{0, "0 bytes"}, {1023, "1023 bytes"},    {1024, "1 KB"},
               {1025, "2 KB"}, {1024 * 1024, "1.0 MB"}, {5 * 1024 * 1024 + 512 * 1024, "5.5 MB"}};
  for (const auto& c : cases) EXPECT_EQ(attachmentSize(c.n), c.text) << c.n;
}

TEST(HtmlText, TagsGoAndTheWordsStay) {
  // A > inside a quoted attribute does not end the tag, so the value "a>swordfish" leaves nothing
  // behind. A link's address follows its words unless it is the same as them or points within the
  // page, and mailto: is taken off. Runs of blanks and line ends shrink to one blank except inside
  // pre. An entity that is not known stays as written, and so does a lone ampersand.
  static const struct {
    const char* html;
    const char* text;
  } cases[] = {
      {"<input value=\"a>swordfish\">hunter2", "hunter2"},
      {"<script>var a = '<p>';</script>Shown", "Shown"},
      {"<!-- <p>hidden</p> -->Shown", "Shown"},
      {"a&nbsp;b &lt;c&gt; &#233;&#x20AC; &bogus; &", "a b <c> \xc3\xa9\xe2\x82\xac &bogus; &"},
      {"<p>one\n   two</p>\n\n\n<p>three</p>", "one two\n\nthree"},
      {"<a href=\"http://x.org/\">http://x.org/</a>", "http://x.org/"},
      {"<a href=\"mailto:me@x.org\">write</a> <a href=\"#top\">top</a>", "write <me@x.org> top"},
      {"<pre>  two  blanks\n  kept</pre>", "  two  blanks\n  kept"},
      {"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", "a b\nc"},
      {"<img src=x.png alt=\"Logo\"> text<hr>below",
       "[Logo] text\n----------------------------------------\nbelow"},
      {"", ""},
  };
  for (const auto& c : cases) {
    // Text that is not empty ends with a line feed, which the table leaves out and this line adds.
    // The first character of an empty string is its terminating zero, so the last row expects
    // nothing at all, not a lone line feed. The letter texts above have no such line feed at their
    // end, even where they come from HTML.
    std::string want = *c.text ? std::string(c.text) + "\n" : "";
    EXPECT_EQ(htmlToText(c.html), want) << c.html;
  }
}

}  // namespace
