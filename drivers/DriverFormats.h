// Orvandel - drivers/DriverFormats.h
// The table of service formats, in detection order. A format is added by
// one row in drivers/DriverFormats.cc; nothing else needs to know it.

#pragma once

#include <memory>
#include <vector>

class DirListing;
class MailCore;
class MailDriver;
class ReplyDriver;

struct DriverFormat {
  const char* name;  // format name, the OVDRIVER value ("QWK")
  // True when the listing of the service's directory holds this format.
  bool (*detect)(MailCore& core, DirListing& listing);
  // Builds the reading driver; its constructor reads the control files.
  std::unique_ptr<MailDriver> (*makeReader)(MailCore& core);
  // Builds the reply driver for that reading driver; nullptr when the
  // format has none (message bases and mailboxes).
  std::unique_ptr<ReplyDriver> (*makeReply)(MailCore& core, MailDriver& reader);
  int formatFlags;  // FORMAT_... bits of DriverSet
};

// Every known format, in the order detection tries them.
const std::vector<DriverFormat>& driverFormats();

// The detection tests of the formats (usable by the table's rows).
bool detectDemo(MailCore& core, DirListing& listing);      // empty "demo.pkt"
bool detectBlueWave(MailCore& core, DirListing& listing);  // a "*.inf" file
bool detectQwk(MailCore& core, DirListing& listing);       // control.dat + messages.dat
bool detectHudson(MailCore& core, DirListing& listing);    // the four msg*.bbs files
bool detectUnixMail(MailCore& core, DirListing& listing);  // the UnixMail file

// Row helpers: makeReader<QwkDriver> and makeReply<QwkReplyDriver, QwkDriver>
// build drivers whose constructors take (MailCore&) and (MailCore&, Reader&).
template <class Driver>
std::unique_ptr<MailDriver> makeReader(MailCore& core) {
  return std::make_unique<Driver>(core);
}
template <class Reply, class Reader>
std::unique_ptr<ReplyDriver> makeReply(MailCore& core, MailDriver& reader) {
  return std::make_unique<Reply>(core, static_cast<Reader&>(reader));
}
