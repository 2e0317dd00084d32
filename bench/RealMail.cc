// Orvandel - bench/RealMail.cc

#include "bench/RealMail.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "tests/support/SeededText.h"

namespace bench {

// Added to the body of the last letter, so a search for it has to go through the whole mailbox.
const char kLastLetterWord[] = "quixotically";

namespace {

// Names as mail programs write them, the encoded ones as they decode.
struct Person {
  const char* shown;  // the From value's name part
  const char* login;
};
// The forms a From header can take: encoded words in Q and B, one with plain text after it, quoted
// names (one with a comma inside) and bare ones.
const Person kPeople[] = {
    {"=?UTF-8?Q?J=C3=B6rg_M=C3=BCller?=", "joerg"},
    {"=?ISO-8859-1?Q?Ren=E9_Dupont?=", "rene"},
    {"=?utf-8?B?w4VzYSBMaW5kc3Ryw7Zt?=", "asa"},
    {"=?UTF-8?Q?Fran=C3=A7oise?= Martin", "francoise"},
    {"\"Doe, Jane\"", "jane"},
    {"Alice Anderson", "alice"},
    {"Bob Berg", "bob"},
    {"Carol Chen", "carol"},
    {"Dave Evans", "dave"},
    {"\"Erin Fischer\"", "erin"},
    {"Frank Garcia", "frank"},
    {"=?UTF-8?Q?Zo=C3=AB_Kowalski?=", "zoe"},
};
// Taken from the table, so a person added there is drawn without a change elsewhere.
constexpr size_t kPeopleCount = sizeof kPeople / sizeof kPeople[0];

// appendLetter draws from these with the number 5 written out; change it there when the list
// changes.
const char* const kMailers[] = {"Mozilla Thunderbird 115.6", "Evolution 3.46.4", "mutt 2.2.9",
                                "Apple Mail (2.3731)", "Roundcube Webmail/1.6.5"};

// The 64 characters of base64, so each index that below(64) can give names one of them.
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

void appendRandom(std::string& out, orvtest::SeededText& rnd, int n) {
  for (int k = 0; k < n; ++k) out.push_back(kAlphabet[rnd.below(64)]);
}

// Weekday and day both follow from i and stay in step: 1 January 2024 was a Monday, and 28 is a
// multiple of 7. For i = 30 the weekday is 30 % 7 = 2, "Wed", and the day 1 + 30 % 28 = 3, giving
// "Wed, 3 Jan 2024".
std::string dateText(size_t i, int hour, int minute, int second) {
  static const char* const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s, %zu Jan 2024 %02d:%02d:%02d +0000", kDays[i % 7], 1 + i % 28,
                hour, minute, second);
  return buf;
}

void appendLetter(std::string& out, orvtest::SeededText& rnd, size_t i,
                  std::vector<std::string>& subjects, bool last) {
  // On entry subjects must hold one subject for each of the i letters before this one; the call
  // adds its own. Each draw moves rnd on, so a draw added or moved here changes the random parts
  // that come after it.
  const Person& p = kPeople[rnd.below(kPeopleCount)];
  const int hour = rnd.between(0, 23), minute = rnd.between(0, 59), second = rnd.between(0, 59);
  // One date text serves the Received lines and the Date header, and the "From " line uses the
  // same hour, minute and second, so the times of a letter agree.
  const std::string date = dateText(i, hour, minute, second);
  // Used again for each formatted piece, which must be added to out before the next one is
  // written; snprintf cuts what does not fit.
  char line[512];
  std::snprintf(line, sizeof line, "From %s@example.org %s Jan %2zu %02d:%02d:%02d 2024\n", p.login,
                "Mon", 1 + i % 28, hour, minute, second);
  out += line;
  std::snprintf(line, sizeof line,
                "Return-Path: <%s@example.org>\nDelivered-To: john@example.net\n"
                "Received: from mail.example.org (mail.example.org [192.0.2.%u])\n"
                "\tby mx.example.net (Postfix) with ESMTPS id %08X%04X\n"
                "\tfor <john@example.net>; %s (UTC)\n",
                p.login, rnd.below(250) + 1, static_cast<unsigned>(rnd.next()), rnd.below(65536),
                date.c_str());
  out += line;
  std::snprintf(line, sizeof line,
                "Received: from [10.0.%u.%u] (host-%u.example.org [198.51.100.%u])\n"
                "\tby mail.example.org with ESMTPSA id %08x%08x\n"
                "\tfor <john@example.net>; %s\n",
                rnd.below(256), rnd.below(256), rnd.below(1000), rnd.below(250) + 1,
                static_cast<unsigned>(rnd.next()), static_cast<unsigned>(rnd.next()), date.c_str());
  out += line;
  std::snprintf(line, sizeof line, "Received: by 2002:a05:6402:%x:b0:%x with SMTP id %08x;\n\t%s\n",
                rnd.below(65536), rnd.below(65536), static_cast<unsigned>(rnd.next()),
                date.c_str());
  out += line;
  out +=
      "DKIM-Signature: v=1; a=rsa-sha256; c=relaxed/relaxed; d=example.org; s=mail;\n"
      "\th=from:to:subject:date:message-id:mime-version; bh=";
  // With the "=" that follows, 44 characters, the length of the 32 bytes of a SHA-256 hash in
  // base64.
  appendRandom(out, rnd, 43);
  out += "=;\n\tb=";
  appendRandom(out, rnd, 70);
  out += "\n\t ";
  appendRandom(out, rnd, 70);
  out += "\n";
  out += "From: " + std::string(p.shown) + " <" + p.login + "@example.org>\n";
  out += rnd.chance(0.7) ? "To: John Doe <john@example.net>\n" : "To: list@lists.example.org\n";
  // A third of the letters answer an earlier one.
  size_t answered = i > 0 && rnd.chance(0.35) ? rnd.below(static_cast<uint32_t>(i)) : i;
  std::string subject;
  // answered equal to i means that the letter answers none. A drawn value is below i, so an answer
  // points only to a letter already written, and the first letter is never an answer.
  if (answered != i) {
    subject = "Re: " + subjects[answered];
  } else {
    subject = rnd.subject();
    if (rnd.chance(0.08)) subject = "=?UTF-8?Q?Gr=C3=BC=C3=9Fe_aus_M=C3=BCnchen?= " + subject;
  }
  // An answer stores the subject without "Re: ", so an answer to an answer still gets a single
  // "Re: ", and a whole thread shares one subject.
  subjects.push_back(answered != i ? subjects[answered] : subject);
  out += "Subject: " + subject + "\n";
  out += "Date: " + date + "\n";
  std::snprintf(line, sizeof line, "Message-ID: <%zu.%08x@mail.example.org>\n", i + 1,
                static_cast<unsigned>(i * 2654435761u));
  out += line;
  if (answered != i) {
    // Builds the id of the answered letter anew, so format and multiplier must be the same as for
    // the Message-ID above, or the threads come apart.
    std::snprintf(line, sizeof line, "<%zu.%08x@mail.example.org>", answered + 1,
                  static_cast<unsigned>(answered * 2654435761u));
    out += "In-Reply-To: " + std::string(line) + "\nReferences: " + line + "\n";
  }
  out += "MIME-Version: 1.0\n";
  std::snprintf(line, sizeof line, "X-Mailer: %s\n", kMailers[rnd.below(5)]);
  out += line;
  std::string body;
  rnd.appendLetter(body, rnd.between(8, 30));
  if (last) body += "The last letter says " + std::string(kLastLetterWord) + " at the end.\n";
  const uint32_t kind = rnd.below(100);
  const std::string boundary = "=_b" + std::to_string(i);
  // Of 100 values, 60 give plain text, 15 quoted-printable, 15 text with an HTML twin and 10 an
  // attachment. The last letter is always plain, so that its word stands in the file just once and
  // unencoded.
  if (last || kind < 60) {
    out += rnd.chance(0.5) ? "Content-Type: text/plain; charset=us-ascii\n"
                           : "Content-Type: text/plain; charset=utf-8; format=flowed\n";
    out += "Content-Transfer-Encoding: 7bit\n";
  } else if (kind < 75) {
    out += "Content-Type: text/plain; charset=utf-8\nContent-Transfer-Encoding: quoted-printable\n";
    // Bytes beyond ASCII are written as =XX here; the =20 keeps the blank at the end of the line.
    body += "Gr=C3=BC=C3=9Fe, caf=C3=A9 at 5=E2=82=AC.=20\n";
  } else if (kind < 90) {
    out += "Content-Type: multipart/alternative; boundary=\"" + boundary + "\"\n";
    // The right side is put together before the assignment, so the old body goes in twice, as
    // plain text and inside the HTML.
    body = "--" + boundary + "\nContent-Type: text/plain; charset=utf-8\n\n" + body + "\n--" +
           boundary + "\nContent-Type: text/html; charset=utf-8\n\n<html><body><p>" + body +
           "</p></body></html>\n--" + boundary + "--\n";
  } else {
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\n";
    std::string data;
    // 4 to 40 lines of 76 characters. 76 is a multiple of 4, so each line decodes by itself, to 57
    // bytes, and no padding is needed.
    for (int k = rnd.between(4, 40); k > 0; --k) {
      appendRandom(data, rnd, 76);
      data.push_back('\n');
    }
    body = "--" + boundary + "\nContent-Type: text/plain; charset=us-ascii\n\n" + body + "\n--" +
           boundary +
           "\nContent-Type: application/pdf; name=\"notes.pdf\"\n"
           "Content-Transfer-Encoding: base64\n"
           "Content-Disposition: attachment; filename=\"notes.pdf\"\n\n" +
           data + "--" + boundary + "--\n";
  }
  // About 30 in 100 letters are marked read and old (RO), 30 old only (O), and 40 have no Status
  // line.
  if (rnd.chance(0.6)) out += rnd.chance(0.5) ? "Status: RO\n" : "Status: O\n";
  out += "\n";
  // Lines that begin with "From " are escaped, as a delivery agent does.
  for (size_t at = 0; (at = body.find("\nFrom ", at)) != std::string::npos; at += 2)
    body.insert(at + 1, ">");
  out += body;
  // The empty line that must stand before the "From " line of the next letter.
  out += "\n";
}

}  // namespace

// Writes one letter more than letters says: the loop includes i == letters, and that one is the
// last, with the search word. For letters = 2 the file holds letters 0, 1 and 2.
bool writeRealMailbox(const std::string& path, size_t letters, uint64_t seed) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  orvtest::SeededText rnd(seed);
  std::vector<std::string> subjects;
  subjects.reserve(letters + 1);
  std::string buffer;
  buffer.reserve(1 << 22);
  bool ok = true;
  for (size_t i = 0; i <= letters && ok; ++i) {
    appendLetter(buffer, rnd, i, subjects, i == letters);
    // Whole letters are gathered up to 4 MiB and written in one go; the last letter writes out
    // whatever is left. A short write clears ok and ends the loop.
    if (buffer.size() >= (1u << 22) || i == letters) {
      ok = std::fwrite(buffer.data(), 1, buffer.size(), f) == buffer.size();
      buffer.clear();
    }
  }
  // fclose stands first so that the file is closed after a failure too; its own result counts
  // because it may still write buffered data.
  return std::fclose(f) == 0 && ok;
}

}  // namespace bench
