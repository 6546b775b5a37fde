/*
 * Turns a label's string and style into runs, and the runs into one text command in the draw list.
 * Draw takes them from runs(), which parses again only when the text or style differs from its
 * cached copy, while ChangedSinceDrawn and RememberDrawn compare the fields with those last drawn.
 */
#include "engine/ui/Text.h"

#include "engine/render/RichText.h"

namespace engine::ui {

std::vector<Text::Run> Text::ParseRichText(std::string_view s, const Color& color, bool bold, float size) {
  return RichText::Parse(s, color, size, bold);
}

const std::vector<Text::Run>& Text::runs() const {
  // The cached size starts at -1, so a first call with an ordinary font size fills the cache.
  if (cachedText_ != text || cachedColor_ != color || cachedBold_ != bold || cachedSize_ != fontSize ||
      cachedRich_ != richText) {
    cachedText_ = text;
    cachedColor_ = color;
    cachedBold_ = bold;
    cachedSize_ = fontSize;
    cachedRich_ = richText;
    if (richText) {
      runs_ = ParseRichText(text, color, bold, fontSize);
    } else {
      runs_.clear();
      // Empty text leaves no runs, and Draw then adds no command.
      if (!text.empty()) runs_.push_back(Run{text, color, bold, fontSize});
    }
  }
  return runs_;
}

bool Text::ChangedSinceDrawn() const {
  const Drawn& d = drawn_;
  return Graphic::ChangedSinceDrawn() || !(d.fontSize == fontSize) || d.alignment != alignment || d.wrap != wrap ||
         d.bold != bold || d.richText != richText || !(d.lineSpacing == lineSpacing) || d.text != text;
}

void Text::RememberDrawn() const {
  Graphic::RememberDrawn();
  Drawn& d = drawn_;
  if (d.text != text) d.text = text;
  d.fontSize = fontSize;
  d.alignment = alignment;
  d.wrap = wrap;
  d.bold = bold;
  d.richText = richText;
  d.lineSpacing = lineSpacing;
}

void Text::Draw(UiDrawList& list, const DrawState& st) const {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const std::vector<Run>& rs = runs();
  if (rs.empty()) return;
  UiDrawCommand cmd;
  cmd.kind = UiDrawCommand::Kind::Text;
  Place(cmd, rt->rect(), st);
  cmd.alignment = alignment;
  cmd.wrap = wrap;
  cmd.lineSpacing = lineSpacing;
  // Taken before the runs are appended: with 5 already listed and 2 here, the command covers 5 and
  // 6.
  cmd.firstRun = static_cast<int>(list.runs.size());
  cmd.runCount = static_cast<int>(rs.size());
  float scale = Scale(st);
  for (const Run& r : rs) {
    // Tint is applied here and not in the cached runs, so a change of tint needs no new parse.
    Color c = r.color * tint;
    list.runs.push_back(UiTextRun{r.text, ToUi(c, st.alpha), r.bold, r.size * scale});
  }
  list.commands.push_back(cmd);
}

}  // namespace engine::ui
