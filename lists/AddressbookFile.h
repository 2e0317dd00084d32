// Orvandel - lists/AddressbookFile.h
// The address book file: records of a name line and an address line, each
// record ended by an empty line (further lines before it are comments).

#pragma once

#include <string>
#include <vector>

#include "core/NetAddress.h"

namespace orv {

struct AddressEntry {
  std::string name;    // at most kNameMax characters
  NetAddress address;  // an FTN address, or the address line as text
  static constexpr size_t kNameMax = 29;
};

// The largest address book read. A book that is no regular file, or is
// larger, is neither read nor written.
constexpr long long kAddressbookLimit = 4LL << 20;

// The records of the file at path in file order; a file that cannot be
// read gives none, and *problem (when given) says why for a file that is
// there (empty otherwise). A name line that is valid UTF-8 is read as UTF-8,
// any other as code page 437 (older files). With utf8 the names are held in
// UTF-8 (cut by characters), else in code page 437 ('?' for what that set
// lacks). Empty lines before a record are skipped; a name line followed by
// an empty line or the end of the file gives no record.
std::vector<AddressEntry> readAddressbook(const std::string& path, bool utf8 = false,
                                          std::string* problem = nullptr);

// Appends the record name / address to the file at path, first ending the
// last record with an empty line when the file lacks it. False when the
// file cannot be written.
bool appendAddress(const std::string& path, const std::string& name, const std::string& address);

// Replaces the name and address lines of the record at index (file order,
// as readAddressbook gives them), keeping its comment lines and every other
// line of the file. False when there is no such record or the file cannot
// be written.
bool replaceAddress(const std::string& path, int index, const std::string& name,
                    const std::string& address);
// Removes the record at index with its comment lines and the empty line
// that ends it. False when there is no such record or the file cannot be
// written.
bool removeAddress(const std::string& path, int index);
// The index of the entry for name (letter case ignored, as cut for the
// list: by characters with utf8) at address; -1 when there is none.
int findAddress(const std::vector<AddressEntry>& entries, const std::string& name,
                const std::string& address, bool utf8 = false);

// The address as written in lists and in the file: "zone:net/node" with
// ".point" when there is one, otherwise its text ("" when it has neither).
std::string addressText(const NetAddress& address);

// A row of the address book: a blank, the name in 31 columns, a blank and
// the address, padded to width (with utf8 the name is UTF-8 and the
// columns are counted as the terminal shows it).
std::string addressbookLine(int width, const AddressEntry* entry, bool utf8 = false);

}  // namespace orv
