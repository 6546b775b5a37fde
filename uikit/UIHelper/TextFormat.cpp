/*
 * Expands a format in one left-to-right pass: doubled braces are tested first, then a numbered
 * placeholder, and what fits neither is copied as a single character.
 */
#include "uikit/UIHelper/TextFormat.h"

namespace UIHelper {

std::string TextFormat::Format(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size());
  for (std::size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      std::size_t close = format.find('}', i + 1);
      if (close != std::string_view::npos && close > i + 1) {
        std::string_view digits = format.substr(i + 1, close - i - 1);
        std::size_t index = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The number must fill the braces, so "{0:N}" stays literal. Jumping to the closing brace
        // also means inserted text is not scanned for placeholders.
        if (ec == std::errc() && end == digits.data() + digits.size() && index < args.size()) {
          out += args[index];
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

}  // namespace UIHelper
