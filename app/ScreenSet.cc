// Orvandel - app/ScreenSet.cc

#include "app/ScreenSet.h"

#include "mail/MailCore.h"
#include "screen/ScreenTable.h"

namespace orv {

// Builds the screens, passing earlier ones by reference to later ones, then ties them to the table
// through which the controller reaches them. Members are constructed in the header's declaration
// order, whatever the order here, so a screen must be declared after those its constructor uses:
// attachmentList calls into letterWindow.
ScreenSet::ScreenSet(ScreenHost& host, MailCore& core, const DisplayCharset& charset)
    : fetchDesk(host, core.options()),
      letterWindow(core, host),
      packetList(host, core),
      fileList(core),
      replyMgrList(host, core),
      bbsList(fetchDesk),
      serviceList(host, core, packetList, fileList, replyMgrList, fetchDesk),
      letterList(host, core, letterWindow),
      areaList(host, core, letterWindow, letterList),
      littleAreaList(host, core, areaList),
      addressbookList(host, core, letterWindow),
      taglineList(core.options()),
      attachmentList(host, core, letterWindow.attachmentSaver()),
      ansiViewer(charset),
      composer(core, host, letterWindow, taglineList) {
  // Set afterwards because the two need each other: composer's constructor already takes
  // letterWindow.
  letterWindow.setActions(&composer);
  packetList.setFetchDesk(&fetchDesk);
}

// The rows point at these members, so the set must exist as long as the table's views are used.
void ScreenSet::bind(ScreenTable& table) {
  table.bind(ScreenId::ServiceList, serviceList);
  table.bind(ScreenId::PacketList, packetList);
  table.bind(ScreenId::FileList, fileList);
  table.bind(ScreenId::ReplyMgr, replyMgrList);
  table.bind(ScreenId::AreaList, areaList);
  table.bind(ScreenId::LetterList, letterList);
  table.bind(ScreenId::Letter, letterWindow);
  // Shares the viewer with the Letter row, so hiding either row's view hides both.
  table.bind(ScreenId::LetterHelp, letterWindow);
  table.bind(ScreenId::LittleAreaList, littleAreaList);
  table.bind(ScreenId::Addressbook, addressbookList);
  table.bind(ScreenId::Taglines, taglineList);
  table.bind(ScreenId::Ansi, ansiViewer);
  table.bind(ScreenId::Attachments, attachmentList);
  table.bind(ScreenId::BbsList, bbsList);
}

}  // namespace orv
