#pragma once
// A label. With richText on, a small tag set is understood: <b>...</b>,
// <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name>...</color>, <size=N>...</size>.
// Anything else that looks like a tag is shown as it is.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RichText.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 32;  // reference pixels
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;     // break lines at the rectangle's width; off: one line per '\n'
  bool bold = false;
  bool richText = true;
  float lineSpacing = 1;

  void SetText(std::string t) { text = std::move(t); }

  using Run = RichTextRun;
  static std::vector<Run> ParseRichText(std::string_view text, const Color& color, bool bold, float size);
  // The runs of the current text (cached while text and style stand).
  const std::vector<Run>& runs() const;

  void Draw(UiDrawList& list, const DrawState& state) const override;
  bool ChangedSinceDrawn() const override;
  void RememberDrawn() const override;

 private:
  struct Drawn {
    std::string text;
    float fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true, bold = false, richText = true;
    float lineSpacing = 1;
  };
  mutable Drawn drawn_;

  mutable std::vector<Run> runs_;
  mutable std::string cachedText_;
  mutable Color cachedColor_;
  mutable bool cachedBold_ = false;
  mutable bool cachedRich_ = true;
  mutable float cachedSize_ = -1;
};

}  // namespace engine::ui
