// Orvandel - lists/SortOptions.h
// How the sort options of the lists are read.

#pragma once

// SortPacketsBy, SortSystemsBy: by name when the option is unset or begins
// with N (either case); otherwise by date.
inline bool sortsByName(const char* option) {
  return option == nullptr || option[0] == 'N' || option[0] == 'n';
}

// SortLettersBy, SortNetmailBy: 1 (by number) when the option is set and
// begins with N (either case), else 0 (by subject).
inline int letterSortOrder(const char* option) {
  return option != nullptr && (option[0] == 'N' || option[0] == 'n') ? 1 : 0;
}
