// Orvandel - tests/support/CoreHome.cc

#include "tests/support/CoreHome.h"

#include "mail/MailCore.h"

using namespace orv;

// Sets up a private home on disk and a mail core that works on it. The directories come first,
// then the options that point into them, and last the core built from those options. Tests reach
// all three through the accessors.
CoreHome::CoreHome() {
  for (const char* d : {"orvnd", "orvnd/down", "orvnd/up", "orvnd/save", "orvnd/inf", "work",
                        "work/downwork", "work/upwork", "work/infwork"})
    dir_.makeDir(d);
  Options* config = &options_;  // as an rc file would set them
  config->set(SLOT_HOME, dir_.path());
  config->set(SLOT_ORVND, path("orvnd"));
  config->set(SLOT_PACKET, packetDir());
  config->set(SLOT_REPLY, replyDir());
  config->set(SLOT_SAVE, path("orvnd/save"));
  config->set(SLOT_INF, infDir());
  config->set(SLOT_WORK, path("work"));
  config->set(SLOT_ADDRESSBOOK, path("orvnd/address.bk"));
  config->set(SLOT_TAGLINES, path("orvnd/taglines"));
  config->set(SLOT_STATISTICS, path("orvnd/stats"));
  // The work directories are plain members of the options, not slots, so they are assigned
  // directly.
  config->downwork = downwork();
  config->upwork = upwork();
  config->infwork = infwork();
  config->set(SLOT_ARJ_UNCOMPRESS, "arj e -y");
  config->set(SLOT_ZIP_UNCOMPRESS, "unzip -j -o -qq");
  config->set(SLOT_LHA_UNCOMPRESS, "lhasa -eifq");
  config->set(SLOT_ARJ_COMPRESS, "arj a -e -hf -y");
  config->set(SLOT_ZIP_COMPRESS, "zip -j -q");
  config->set(SLOT_LHA_COMPRESS, "jlha a");
  config->set(SLOT_USER_NAME, "");
  config->set(SLOT_TO_ALL, "All");
  core_ = std::make_unique<MailCore>(options_);
}

// Defined here because unique_ptr needs the complete MailCore type to delete it. The core goes
// before the options and the directory it works on.
CoreHome::~CoreHome() { core_.reset(); }
