// Orvandel - core/LetterDate.cc

#include "core/LetterDate.h"

#include <cctype>
#include <ctime>
#include <string>
#include <vector>

namespace orv {

namespace {

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last in its year.
  y -= m <= 2;
  // Rounds down for years below zero too: y = -1 gives era -1 and yoe 399, so yoe stays within 0
  // to 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March: for 1 April the month term is 1, (153 + 2) / 5 = 31, and d - 1 adds 0. The
  // -3 relies on unsigned wraparound.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days, and 719468 is the count from 0000-03-01 to 1970-01-01, which
  // therefore gives 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Compares just the first three letters, in any case, so "Mar" and "March" both give 3; 0 means no
// month.
int monthOf(std::string_view word) {
  static const char* const kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
  if (word.size() < 3) return 0;
  for (int m = 0; m < 12; ++m) {
    bool same = true;
    for (int k = 0; k < 3 && same; ++k)
      same =
          std::tolower(static_cast<unsigned char>(word[static_cast<size_t>(k)])) == kMonths[m][k];
    if (same) return m + 1;
  }
  return 0;
}

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

int number(std::string_view s) {
  int n = 0;
  for (char c : s) {
    // Stops long before int could overflow; callers have checked that s holds only digits.
    if (n > 100000) break;
    n = n * 10 + (c - '0');
  }
  return n;
}

int fullYear(std::string_view digits) {
  const int y = number(digits);
  // The width decides, not the value: "24" gives 2024 and "99" gives 1999, but "0024" stays 24.
  if (digits.size() <= 2) return y < 70 ? 2000 + y : 1900 + y;
  return y;
}

// "HH:MM" or "HH:MM:SS" into seconds of the day.
bool timeOf(std::string_view s, int* seconds) {
  int parts[3] = {0, 0, 0};
  int count = 0;
  size_t start = 0;
  while (start <= s.size() && count < 3) {
    size_t end = s.find(':', start);
    if (end == std::string_view::npos) end = s.size();
    const std::string_view part = s.substr(start, end - start);
    if (!allDigits(part) || part.size() > 2) return false;
    parts[count++] = number(part);
    start = end + 1;
    // Without this break a text ending in its last part would go on; after a trailing colon the
    // next part is empty and is refused above.
    if (end == s.size()) break;
  }
  // Second 60 is let through for leap seconds.
  if (count < 2 || parts[0] > 23 || parts[1] > 59 || parts[2] > 60) return false;
  *seconds = parts[0] * 3600 + parts[1] * 60 + parts[2];
  return true;
}

}  // namespace

bool letterDateValue(std::string_view text, int64_t* seconds) {
  return letterDateValue(text, seconds, nullptr);
}

std::string shownLetterDate(const std::string& text, const std::string* format) {
  int64_t seconds = 0;
  bool zoned = false;
  if (!letterDateValue(text, &seconds, &zoned)) return text;
  const bool given = format && !format->empty();
  if (!given && !zoned) return text;
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm parts{};
  // An unzoned value was computed as if UTC, so gmtime_r gives back the very hour written,
  // whatever the local zone.
  if (!(zoned ? localtime_r(&t, &parts) : gmtime_r(&t, &parts))) return text;
  char out[128];
  const std::size_t n =
      std::strftime(out, sizeof out, given ? format->c_str() : "%m-%d-%y %H:%M", &parts);
  // strftime returns 0 when the result is empty or does not fit in out.
  return n > 0 ? std::string(out, n) : text;
}

// Sorts each word by its shape, then combines the parts. "Sun, 17 Mar 2024 20:55:01 +0100" yields
// numbers 17 and 2024, month 3, time 75301 and zone 3600, thus 19:55:01 UTC. On failure *seconds
// is untouched, though *zoned may already be true.
bool letterDateValue(std::string_view text, int64_t* seconds, bool* zoned) {
  if (zoned) *zoned = false;
  // Words between blanks and commas.
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\t')) ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != ',' && text[i] != '\t') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  int year = -1, month = 0, day = 0, time = 0, zone = 0;
  bool haveTime = false;
  std::vector<std::string_view> numbers;
  for (std::string_view w : words) {
    // "MM-DD-YY": the QWK and Hudson form.
    if (w.size() >= 8 && w[2] == '-' && w[5] == '-' && allDigits(w.substr(0, 2)) &&
        allDigits(w.substr(3, 2)) && allDigits(w.substr(6))) {
      month = number(w.substr(0, 2));
      day = number(w.substr(3, 2));
      year = fullYear(w.substr(6));
      continue;
    }
    if (!haveTime && w.find(':') != std::string_view::npos && timeOf(w, &time)) {
      haveTime = true;
      continue;
    }
    if ((w[0] == '+' || w[0] == '-') && w.size() == 5 && allDigits(w.substr(1))) {
      const int hhmm = number(w.substr(1));
      // "+0130" is 1 * 60 + 30 = 90 minutes, or 5400 seconds; it is subtracted at the end to reach
      // UTC.
      zone = (hhmm / 100 * 60 + hhmm % 100) * 60 * (w[0] == '-' ? -1 : 1);
      if (zoned) *zoned = true;
      continue;
    }
    if (w == "GMT" || w == "UT" || w == "UTC" || w == "Z") {
      if (zoned) *zoned = true;
      continue;
    }
    if (allDigits(w)) {
      numbers.push_back(w);
      continue;
    }
    // Weekday names give 0 here, so the search goes on to the next word.
    if (month == 0) month = monthOf(w);
  }
  // A day and a year beside a month name: the day first, then the year.
  if (year < 0 && month > 0 && numbers.size() >= 2) {
    day = number(numbers[0]);
    year = fullYear(numbers[1]);
  }
  if (year < 0 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  *seconds = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
             time - zone;
  return true;
}

}  // namespace orv
