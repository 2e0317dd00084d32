// Orvandel - mail/LetterSearch.h
// Finding the next letter whose sender, recipient, subject or text holds a
// text (letter case ignored, in the characters shown): in the letters of one
// area, or through every area of the open service. It keeps the text last
// asked for, so that a search can be repeated from any screen.

#pragma once

#include <string>

#include "core/TextFind.h"

namespace orv {

class LetterSet;
class MailCore;

class LetterSearch {
 public:
  // The text to find, as UTF-8; an empty text finds nothing. Another text
  // than before forgets where the last search ended.
  void setText(const std::string& utf8);
  const std::string& text() const { return text_; }
  bool hasText() const { return !text_.empty(); }
  const TextFinder& finder() const { return finder_; }

  // True when letter i of set holds the text in its sender, recipient,
  // subject or shown text.
  bool holds(LetterSet& set, int i) const;
  // The position in set of the first letter after position "after" in the
  // set's order that holds the text, going on from the first letter after
  // the last; "after" itself comes last. -1 when none does.
  int findInSet(LetterSet& set, int after) const;

  // A letter of the open service: its global area and its place in driver
  // order (LetterInfo::index).
  struct Place {
    int area = -1;
    int index = -1;
  };
  // The first letter after "after" that holds the text, through the areas
  // in their order, each in driver order, going on from the first area
  // after the last; the letters of the personal area are found in their own
  // areas. after.area -1 starts with the first letter of area 0. An area
  // that is not found in gives Place{}.
  Place findInAreas(MailCore& core, Place after) const;

  // The letter the area list found, for the letter list to open.
  void setFound(Place place) { found_ = place; }
  Place takeFound() {
    Place out = found_;
    found_ = Place{};
    return out;
  }
  // Where the last search through the areas ended (area -1: none).
  Place lastFound() const { return last_; }
  void setLastFound(Place place) { last_ = place; }
  // Forgets the places found (the service they are in was closed).
  void forgetPlaces() { found_ = last_ = Place{}; }

 private:
  std::string text_;
  TextFinder finder_;
  Place found_;
  Place last_;
};

}  // namespace orv
