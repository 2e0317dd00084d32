// Orvandel - mail/AreaSet.h
// The areas of the open service in global order, with the short list of
// active areas, the current area, and the reply operations that the screens
// reach through it.

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/AreaInfo.h"
#include "core/NetAddress.h"
#include "core/Status.h"
#include "core/TextCoding.h"

namespace orv {

class MailCore;

// A letter the user wrote, to be added to the replies: its header, and the
// file that holds its text.
struct PendingLetter {
  int target = 0;  // the global area it is meant for
  std::string from, to, subject;
  int replyTo = 0;  // the number of the letter it answers; 0: none
  unsigned attributes = 0;
  bool netmail = false;  // address is where it goes
  NetAddress address;
  std::string path;                       // the text file
  TextCoding coding = TextCoding::Cp437;  // the set of the fields and the text (replyCoding)
};

class AreaSet {
 public:
  // Collects one record per global area from the drivers of core.drivers();
  // the short list is in force unless LongAreaList is set.
  explicit AreaSet(MailCore& core);
  ~AreaSet();
  AreaSet(const AreaSet&) = delete;
  AreaSet& operator=(const AreaSet&) = delete;

  int count() const { return static_cast<int>(areas_.size()); }
  int visibleCount() const { return static_cast<int>(visible_.size()); }
  int current() const { return current_; }
  bool shortList() const { return shortList_; }
  // Makes area i current when 0 <= i < count.
  void select(int i);
  // Makes the area at position k of the visible list current.
  void selectVisible(int k);
  // Position of the first visible area whose number is >= current
  // (visibleCount when there is none).
  int visiblePosition() const;
  // The global number of the area at position k of the visible list (-1
  // outside it).
  int visibleArea(int k) const;
  // Refills the visible list; toggle switches between the short and the full
  // list. When the short list would be empty the full list is shown.
  void rebuild(bool toggle);

  // The queries below are about area i: a global number, or -1 for the
  // current area. A number outside the table is answered as an area that
  // has nothing (no name, no letters, no flags); callers keep within
  // 0 <= i < count.

  // The record of area i.
  const AreaInfo& info(int i = -1) const;

  const std::string& number(int i = -1) const { return info(i).number(); }
  const std::string& kindName(int i = -1) const { return info(i).kindName(); }
  int letterCount(int i = -1) const { return info(i).letterCount(); }
  int personalCount(int i = -1) const { return info(i).personalCount(); }
  int maxNameLength(int i = -1) const { return info(i).maxNameLength(); }
  int maxSubjectLength(int i = -1) const { return info(i).maxSubjectLength(); }
  bool isPersonalArea(int i = -1) const;
  bool isReplyArea(int i = -1) const;
  bool isAliasArea(int i = -1) const;
  bool isReadOnly(int i = -1) const;
  // Unread letters of area i, from its status store.
  int unreadCount(int i = -1) const;
  // The status bits the store of area i keeps.
  unsigned statusMask(int i = -1) const;

  const std::string& name(int i = -1) const { return info(i).name(); }
  const std::string& title(int i = -1) const { return info(i).title(); }
  // The set area i's name and title are held in.
  TextCoding coding(int i = -1) const { return info(i).coding(); }
  bool isNetmail(int i = -1) const;
  bool isInternet(int i = -1) const;

  // False with out -1 when no area is a netmail area; else true, with out the
  // netmail area when there is exactly one and -1 when there are several.
  // Without netmail areas, the areas that send netmail as Name@address in
  // the To field (AreaInfo::addressInTo) count as such.
  bool findNetmailArea(int& out) const;

  // Builds the letter set of area i (-1: the current area) and hands it to
  // the core.
  void openLetters(int i = -1);

  // Replies (the reply driver's area is global area 0). Each change counts
  // in the core's unsaved changes until the reply packet is written.
  // Adds the letter to the replies; its text file, textLength bytes long,
  // goes to the reply driver.
  void addReply(const PendingLetter& letter, long textLength);
  // The set a letter written for global area "area" is stored in (the reply
  // driver's replyCoding; code page 437 without a reply driver).
  TextCoding replyCoding(int area) const;
  // Deletes reply n (from 1).
  void killReply(int n);
  // The text file of reply n.
  std::string replyFile(int n);
  // Records the length of reply n's text after the editor had it; a text
  // that changed is a change of the replies.
  void replyTextEdited(int n, long textLength, bool changed);
  // Writes the reply packet: the reply driver's answer, "Unable to save new
  // replies!" without a reply driver. Written, the replies count as saved.
  Status makeReplyPacket();
  // Replaces the reply area's record and reloads a shown reply letter list.
  void refreshReplyArea();
  // True when every reply is meant for an area of the service.
  bool allRepliesHaveArea();

  // Copies the status of every letter of every personal area from the letter
  // it duplicates.
  void syncPersonalStatus();

 private:
  MailCore& core_;
  int current_ = 0;
  std::vector<int> visible_;                      // global numbers of the areas shown
  bool shortList_ = true;                         // only AREA_ACTIVE areas are shown
  std::vector<std::unique_ptr<AreaInfo>> areas_;  // in global order
};

}  // namespace orv
