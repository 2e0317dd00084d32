// Orvandel - fuzz/userfiles_fuzz.cc
// The files of the user's own data directory that the reader reads: the
// address book, the tagline file, the packet statistics file, and the
// QuoteHeader pattern of the rc file expanded for a letter.

#include <string>
#include <vector>

#include "config/Options.h"
#include "core/FileUtil.h"
#include "fuzz/support/FuzzHome.h"
#include "letters/QuoteHeader.h"
#include "letters/TaglineFile.h"
#include "lists/AddressbookFile.h"
#include "mail/MailCore.h"
#include "mail/StatsFile.h"

using namespace orv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Home& home = fuzz::Home::get();
  home.reset();
  fuzzinput::Input in = fuzzinput::split(data, size);
  const std::string dir = home.path("orvnd");
  for (const fuzzinput::File& f : in.files) {
    if (f.name == "address.bk") {
      home.put(dir, f.name, f.data);
      const std::string path = joinPath(dir, f.name);
      const std::vector<AddressEntry> entries = readAddressbook(path);
      for (const AddressEntry& e : entries) (void)addressbookLine(80, &e);
      if (entries.empty()) continue;
      // Editing and deleting an entry change that entry alone.
      if (replaceAddress(path, 0, "Edited Name", "1:2/3")) {
        const std::vector<AddressEntry> edited = readAddressbook(path);
        if (edited.size() != entries.size() || edited[0].name != "Edited Name") __builtin_trap();
      }
      if (removeAddress(path, static_cast<int>(entries.size()) - 1) &&
          readAddressbook(path).size() != entries.size() - 1)
        __builtin_trap();
    } else if (f.name == "taglines") {
      home.put(dir, f.name, f.data);
      std::vector<std::string> taglines;
      if (readTaglines(joinPath(dir, f.name), &taglines))
        for (const std::string& t : taglines) (void)trimTagline(t);
    } else if (f.name == "stats") {
      home.put(dir, f.name, f.data);
      StatsFile stats(home.core());
      int total, unread;
      for (uint32_t key : {0u, 1705320000u, 0xFFFFFFFFu})
        for (const char* name : {"MYBBS.QWK", "OTHER.QWK"})
          (void)stats.lookup(name, key, total, unread);
      stats.update("MYBBS.QWK", 42, 3, 1);
    } else if (f.name == "quote") {
      QuoteFields fields{"Alice Smith", "John Doe", "A subject", "01-15-24 12:00"};
      (void)expandQuoteHeader(f.data, fields);
      fields.from = std::string(200, 'x');
      (void)expandQuoteHeader(f.data, fields);
    }
  }
  return 0;
}
