// Orvandel - core/FlowedText.cc

#include "core/FlowedText.h"

namespace orv {

std::string unflowText(std::string_view text, bool delSp) {
  std::string out;
  out.reserve(text.size());
  std::string paragraph;  // the joined line being made
  int depth = -1;         // its quote depth; -1: none is open
  auto close = [&] {
    if (depth < 0) return;
    if (depth > 0) out += std::string(static_cast<std::size_t>(depth), '>') + ' ';
    out += paragraph;
    out += '\n';
    paragraph.clear();
    depth = -1;
  };
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    const bool lastLine = end == std::string_view::npos;
    if (lastLine) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = lastLine ? text.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    if (!line.empty() && (line[0] == '\x01' || line[0] == '\x02')) {
      close();
      out.append(line);
      if (!lastLine) out += '\n';
      continue;
    }
    int quotes = 0;
    while (static_cast<std::size_t>(quotes) < line.size() && line[quotes] == '>') ++quotes;
    std::string_view content = line.substr(static_cast<std::size_t>(quotes));
    if (!content.empty() && content[0] == ' ') content.remove_prefix(1);  // space-stuffed
    // A line of another depth ends the paragraph before it, as if its last
    // line had ended hard.
    if (depth >= 0 && quotes != depth) close();
    const bool signature = content == "-- ";
    if (signature) close();  // never part of the paragraph before it
    const bool soft = !signature && !content.empty() && content.back() == ' ';
    if (depth < 0) depth = quotes;
    if (soft && delSp) content.remove_suffix(1);
    paragraph.append(content);
    if (!soft) {
      close();
      if (lastLine && !out.empty()) out.pop_back();  // no line end that was not there
    } else if (lastLine) {
      close();
      out.pop_back();
    }
  }
  close();  // a soft break before the text's last line end
  return out;
}

}  // namespace orv
