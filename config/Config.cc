// Orvandel - config/Config.cc
// The slot table of the option table.

#include "config/Config.h"

#include "config/WorkDirectory.h"
#include "core/FileUtil.h"

namespace {

const char* const kKeys[SLOT_COUNT] = {
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "home",
    "orvnd",
    "packet",
    "reply",
    "save",
    "inf",
    "work",
    "HudsonMsgBase",
    "addressbook",
    "taglines",
    "signature",
    "statistics",
    "UnixMail",
    "AreasBBS",
    "arjUncompress",
    "zipUncompress",
    "lhaUncompress",
    "unknownUncompress",
    "arjCompress",
    "zipCompress",
    "lhaCompress",
    "unknownCompress",
    "editor",
    "UserName",
    "QuoteHeader",
    "ToAll",
    "ConsoleCharset",
    "StartupService",
    "SortPacketsBy",
    "SortLettersBy",
    "SortNetmailBy",
    "SortSystemsBy",
    "SuppressAreaListInfo",
    "LongAreaList",
    "SaveLastreadPointers",
    "LongLetterList",
    "FullsizeLetterList",
    "SmartScrollLetterList",
    "SkipLetterList",
    "SuppressLineCounter",
    "EnableSigdashes",
    "DisplayKludgelines",
    "BeepOnPersonalMail",
    "SkipTaglineBox",
    "OmitReplyRe",
    "ArrowNoQuote",
    "Pos1Input",
    "StripSoftCR",
    "DrawSortMark",
    "PersonalArea",
    "LetterMaxScroll",
    "Transparency",
    "OmitSystem",
    "SaveReplies",
    "OmitDemoService",
    "DrawReplyMark",
    "CallReplyMgr",
    "MainBorder",
    "MainBackground",
    "MainBottomSeparator",
    "WelcomeBorder",
    "WelcomeHeader",
    "WelcomeText",
    "HelpBorder",
    "HelpText",
    "HelpKeys",
    "HelpDescription",
    "ServiceListBorder",
    "ServiceListTopText",
    "ServiceList",
    "PacketListBorder",
    "PacketListHeader",
    "PacketList",
    "ReplyMgrListBorder",
    "ReplyMgrListHeader",
    "ReplyMgrList",
    "ReplyMgrListPacket",
    "AreaListBorder",
    "AreaListTopText",
    "AreaListHeader",
    "AreaListUnread",
    "AreaListRead",
    "AreaListReply",
    "AreaListInfoDescription",
    "AreaListInfoText",
    "LittleAreaListBorder",
    "LittleAreaListTopText",
    "LittleAreaList",
    "LittleAreaListReadonly",
    "LetterListBorder",
    "LetterListTopText",
    "LetterListArea",
    "LetterListHeader",
    "LetterListUnread",
    "LetterListRead",
    "LetterListFromUser",
    "LetterListToUser",
    "LetterHeaderBorder",
    "LetterHeaderMsgnum",
    "LetterHeaderText",
    "LetterHeaderFrom",
    "LetterHeaderTo",
    "LetterHeaderSubject",
    "LetterHeaderDate",
    "LetterHeaderFlags",
    "LetterHeaderFlagsHigh",
    "LetterText",
    "LetterQuotedText",
    "LetterTagline",
    "LetterSignature",
    "LetterTearline",
    "LetterOrigin",
    "LetterKludgeline",
    "LetterBottomline",
    "ReplyBoxBorder",
    "ReplyBoxDescription",
    "ReplyBoxText",
    "ReplyBoxInput",
    "ReplyBoxHelpText",
    "SaveBoxBorder",
    "SaveBoxHeader",
    "SaveBoxInput",
    "AddressbookBorder",
    "AddressbookTopText",
    "AddressbookHeader",
    "AddressbookList",
    "AddressbookInput",
    "AddressbookKeys",
    "AddressbookDescription",
    "TaglineBoxBorder",
    "TaglineBoxTopText",
    "TaglineBoxList",
    "TaglineBoxInput",
    "TaglineBoxKeys",
    "TaglineBoxDescription",
    "WarningText",
    "WarningKeys",
    "InfoText",
    "SystemCallHeader",
    "Shadow",
    "UnpackLimit"};

}  // namespace

Config::Config() = default;

Config::~Config() = default;

const char* Config::get(int n) const {
  if (n < 0 || n >= SLOT_COUNT || !slots_[n]) return nullptr;
  return slots_[n]->c_str();
}

std::string Config::text(int n, const char* fallback) const {
  const char* value = get(n);
  return value ? value : fallback;
}

void Config::set(int n, const char* text) {
  if (n < 0 || n >= SLOT_COUNT) return;
  if (text)
    slots_[n] = std::string(text);
  else
    slots_[n].reset();
}

bool Config::isYes(int n) const {
  const char* v = get(n);
  return v && (v[0] == 'Y' || v[0] == 'y');
}

void Config::setDefault(int n, const char* name) {
  if (n < 0 || n >= SLOT_COUNT || slots_[n]) return;
  const char* data = get(SLOT_ORVND);
  set(n, joinPath(data ? data : "", name));
}

void Config::clear() {
  for (auto& s : slots_) s.reset();
}

const char* Config::keyName(int n) {
  if (n < 0 || n >= SLOT_COUNT) return "";
  return kKeys[n];
}
