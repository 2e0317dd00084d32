// Orvandel - core/NetAddress.h
// A FidoNet-style address zone:net/node.point, or an address that is not one
// (an Internet address) kept as text.

#pragma once

#include <optional>
#include <string>

namespace orv {

class NetAddress {
 public:
  // All numbers 0 and no text. Copies copy the numbers and the text.
  NetAddress() = default;

  // Sets the four numbers; the text is untouched.
  void set(unsigned zone, unsigned net, unsigned node, unsigned point);
  // When text reads as "zone:net/node" with an optional ".point" (at least the
  // first three numbers): sets the numbers (point 0 when absent) and leaves the
  // text alone. Otherwise stores text as the address text; the numbers keep
  // their values, except that an absent text (nullptr) clears everything.
  void parse(const char* text);
  void parse(const std::string& text) { parse(text.c_str()); }
  // With asInternet: the text when it is present and not empty, else none.
  // Otherwise: none when all four numbers are 0, "zone:net/node" when the point
  // is 0, else "zone:net/node.point".
  std::optional<std::string> format(bool asInternet) const;

  unsigned zone() const { return zone_; }
  unsigned net() const { return net_; }
  unsigned node() const { return node_; }
  unsigned point() const { return point_; }

 private:
  unsigned zone_ = 0;                // FTN zone
  unsigned net_ = 0;                 // FTN net
  unsigned node_ = 0;                // FTN node
  unsigned point_ = 0;               // FTN point, 0 = none
  std::optional<std::string> text_;  // an address that is not an FTN address
};

}  // namespace orv
