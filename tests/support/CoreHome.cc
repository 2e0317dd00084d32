// Orvandel - tests/support/CoreHome.cc

#include "tests/support/CoreHome.h"

#include "config/Config.h"
#include "core/MailCore.h"

CoreHome::CoreHome() {
  for (const char* d : {"orvnd", "orvnd/down", "orvnd/up", "orvnd/save", "orvnd/inf", "work",
                        "work/downwork", "work/upwork", "work/infwork"})
    dir_.makeDir(d);
  auto config = std::make_unique<Config>();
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
  config->set(SLOT_DOWNWORK, downwork());
  config->set(SLOT_UPWORK, upwork());
  config->set(SLOT_INFWORK, infwork());
  config->set(SLOT_ARJ_UNCOMPRESS, "arj e -y");
  config->set(SLOT_ZIP_UNCOMPRESS, "unzip -j -o -qq");
  config->set(SLOT_LHA_UNCOMPRESS, "lhasa -eifq");
  config->set(SLOT_ARJ_COMPRESS, "arj a -e -hf -y");
  config->set(SLOT_ZIP_COMPRESS, "zip -j -q");
  config->set(SLOT_LHA_COMPRESS, "jlha a");
  config->set(SLOT_USER_NAME, "");
  config->set(SLOT_TO_ALL, "All");
  core_ = std::make_unique<MailCore>(std::move(config));
}

CoreHome::~CoreHome() { core_.reset(); }

Config& CoreHome::config() { return core_->config(); }
