// Orvandel - drivers/DriverContext.h
// What a driver is given of the service it opens: the listing of the
// directory the service was brought into, the options, the session it
// tells about the service, the unpacker for reply packets, the global
// number of its first area and its own number, and a way to find the areas
// of the service.

#pragma once

#include <string>

#include "core/LetterInfo.h"

namespace orv {

class DirListing;
class Unpacker;
struct Options;
struct Session;

// The drivers of a service by number, as the records of their areas and
// letters name them (AreaInfo::driver, LetterInfo::driver).
enum : int {
  READING_DRIVER = 0,
  REPLY_DRIVER = 1,
};

// The areas of the open service, as a reply driver may ask about them.
class AreaLookup {
 public:
  virtual ~AreaLookup() = default;
  // The global number of the first area whose name is name (letter case
  // ignored); 0 when there is none or the areas are not built yet.
  virtual int areaNamed(const std::string& name) const = 0;
};

// Borrowed references: everything named must outlive the driver.
struct DriverContext {
  DirListing* listing;      // the directory the service was brought into
  const Options& options;   // the options of the run
  Session& session;         // what the driver tells about the service
  Unpacker& unpacker;       // packs and unpacks reply packets
  const AreaLookup& areas;  // the areas of the service once they are built
  int firstArea;            // global number of the driver's area 0
  int driver;               // the driver's number (READING_DRIVER, REPLY_DRIVER)

  // The fields of a letter of the driver, its number and first area set.
  LetterFields letterFields() const {
    LetterFields fields;
    fields.driver = driver;
    fields.firstArea = firstArea;
    return fields;
  }
};

}  // namespace orv
