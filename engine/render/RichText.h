#pragma once
// The small rich-text subset of the game's texts, for interface labels and world text alike:
// <color=#RRGGBB[AA]> (or a colour name), <b>, <size=N>, each closed by its </...> tag.
// Unknown or broken tags, and closing tags with nothing to close, stay as plain text, so a
// stray '<' shows instead of vanishing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct RichTextRun {
  std::string text;
  Color color;
  bool bold = false;
  float size = 0;   // the base size unless a <size> tag changed it
};

class RichText {
 public:
  static std::vector<RichTextRun> Parse(std::string_view text, const Color& baseColor, float baseSize, bool baseBold = false);
  // The text without its tags.
  static std::string Strip(std::string_view text);
};

}  // namespace engine
