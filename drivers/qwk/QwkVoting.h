// Orvandel - drivers/qwk/QwkVoting.h
// voting.dat, which Synchronet adds to a QWK packet: the polls of its
// conferences, with their answers, and the ballots cast on them and the
// closings of polls. The reader shows each poll as a letter of its
// conference listing the answers (votes are cast at the BBS).

#pragma once

#include <functional>
#include <string>
#include <vector>

namespace orv {

class QwkVoting {
 public:
  struct Poll {
    // The poll's message id: the section's name "[poll:<id>]", or its
    // "Message-ID" key; empty when neither gives one.
    std::string id;
    // The offset of its header block in messages.dat, where the section is
    // named by one ("[poll:1a80]", as headers.dat names its sections): the
    // poll is that letter. -1 for a poll that is no letter of messages.dat.
    long offset = -1;
    int conference = 0;
    std::string from, to, subject;
    std::string date;   // "MM-DD-YY HH:MM" from WhenWritten; empty when there is none
    bool utf8 = false;  // the texts are UTF-8 ("Utf8: true", or they read so)
    std::vector<std::string> comments;  // Comment0, Comment1... in order
    std::vector<std::string> answers;   // PollAnswer0, PollAnswer1... in order
    int maxVotes = 0;                   // MaxVotes: answers one ballot may pick; 0: one
    std::vector<int> tally;             // ballots for each answer, from the vote sections
    int ballots = 0;                    // the vote sections on this poll
    bool closed = false;                // a close section names it
  };

  // Reads sections "[poll:<id>]" (keys "Sender" or "From", "To",
  // "Subject", "WhenWritten", "Conference", "Utf8", "MaxVotes",
  // "Message-ID", and "Comment<n>" and "PollAnswer<n>" in the order of n),
  // "[vote:<id>]" (a ballot: "In-Reply-To" the poll's id and "Votes", the
  // answers as a bit mask, decimal or 0x hexadecimal) and "[close:<id>]"
  // ("In-Reply-To" the poll closed). A section is named by a message id or
  // by the hexadecimal offset of a header block in messages.dat. Keys are
  // compared without letter case, "Key: value" or "Key = value"; sections
  // of other kinds, and ballots for no poll of the file, are ignored.
  // Control bytes in a value become blanks. idAt gives the message id of
  // the letter at a header offset (empty when it has none), so that a
  // ballot finds a poll named by its offset.
  void parse(const std::string& data, const std::function<std::string(long)>& idAt = nullptr);

  const std::vector<Poll>& polls() const { return polls_; }
  // The header offsets of the ballots and closings that are letters of
  // messages.dat: they are votes, not letters to show.
  const std::vector<long>& ballotOffsets() const { return ballots_; }

  // The text of a poll's letter: its comments, then the answers numbered
  // from 1 with their ballots, and whether the poll is closed.
  static std::string text(const Poll& poll);

 private:
  std::vector<Poll> polls_;
  std::vector<long> ballots_;
};

}  // namespace orv
