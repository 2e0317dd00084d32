// Orvandel - bench/RealMail.h
// A mailbox whose letters look like the mail a user keeps: headers of about
// 950 bytes (three Received lines, a DKIM signature, names written as
// encoded words, replies with In-Reply-To and References), a mix of plain,
// quoted-printable, base64 and multipart letters, seeded so that the same
// count always gives the same bytes.

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace bench {

// A word that only the last letter of such a mailbox holds (in its text).
extern const char kLastLetterWord[];

// Writes a mailbox of letters letters, plus one last letter whose text holds
// kLastLetterWord, to path, streaming. False on failure.
bool writeRealMailbox(const std::string& path, size_t letters, uint64_t seed);

}  // namespace bench
