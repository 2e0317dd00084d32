// Orvandel - drivers/unixmail/HtmlText.h
// A plain rendering of an HTML letter for a text screen: its words as
// paragraphs and lines, list items and rules, each link's address after its
// text; no tags, no scripts or style sheets, character references resolved.

#pragma once

#include <string>
#include <string_view>

namespace orv {

// The text of the UTF-8 HTML document html, as UTF-8 lines ending in LF
// (one empty line between paragraphs, none at the start or the end).
std::string htmlToText(std::string_view html);

}  // namespace orv
