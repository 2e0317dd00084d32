// Orvandel - drivers/qwk/QwkVoting.h
// voting.dat, which Synchronet adds to a QWK packet: the polls of its
// conferences, with their answers, and the ballots cast on them and the
// closings of polls. The reader shows each poll as a letter of its
// conference listing the answers (votes are cast at the BBS).

#pragma once

#include <string>
#include <vector>

namespace orv {

class QwkVoting {
 public:
  struct Poll {
    std::string id;  // the message id of the section name, "[poll:<id>]"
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
  // "Subject", "WhenWritten", "Conference", "Utf8", "MaxVotes", and
  // "Comment<n>" and "PollAnswer<n>" in the order of n), "[vote:<id>]"
  // (a ballot: "In-Reply-To" the poll's id and "Votes", the answers as a
  // bit mask, decimal or 0x hexadecimal) and "[close:<id>]" ("In-Reply-To"
  // the poll closed). Keys are compared without letter case, "Key: value"
  // or "Key = value"; sections of other kinds, and ballots for no poll of
  // the file, are ignored. Control bytes in a value become blanks.
  void parse(const std::string& data);

  const std::vector<Poll>& polls() const { return polls_; }

  // The text of a poll's letter: its comments, then the answers numbered
  // from 1 with their ballots, and whether the poll is closed.
  static std::string text(const Poll& poll);

 private:
  std::vector<Poll> polls_;
};

}  // namespace orv
