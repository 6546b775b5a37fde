/*
 * Draws an image as one shape command, followed by text commands for the sprite's icon and label
 * if it has them. Draw reads the public fields directly, and the remembered copy of them tells
 * whether the image must be drawn again.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine::ui {

void Image::SetSprite(std::string_view name) {
  // A failed lookup also drops the sprite shown before.
  sprite = Sprites::Find(name);
  if (!sprite) Log::Warning("Image: no sprite named '" + std::string(name) + "'");
}

void Image::SetFillAmount(float f) { fillAmount = Mathf::Clamp01(f); }

void Image::SetNativeSize() {
  if (!sprite) return;
  if (auto* rt = rectTransform()) {
    // Both anchors go to one point first, so that the size delta is the whole size and not an
    // addition to a stretched one.
    rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
    rt->SetSizeDelta(sprite->size);
  }
}

bool Image::ChangedSinceDrawn() const {
  const Drawn& d = drawn_;
  // The sprite is compared by pointer, so only switching to another sprite counts here, not an
  // edit inside the same one.
  return Graphic::ChangedSinceDrawn() || d.sprite != sprite || d.type != type || d.fillMethod != fillMethod ||
         d.fillOrigin != fillOrigin || d.fillClockwise != fillClockwise || !(d.fillAmount == fillAmount);
}

void Image::RememberDrawn() const {
  Graphic::RememberDrawn();
  // The values must follow the order of the fields in Drawn.
  drawn_ = Drawn{sprite, type, fillMethod, fillOrigin, fillClockwise, fillAmount};
}

void Image::Draw(UiDrawList& list, const DrawState& st) const {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  Color c = color * tint;
  UiDrawCommand cmd;
  cmd.kind = UiDrawCommand::Kind::Shape;
  Place(cmd, r, st);
  float scale = Scale(st);
  if (sprite) {
    c = c * sprite->color;
    cmd.shape = sprite->shape;
    cmd.cornerRadius = sprite->cornerRadius * scale;
  }
  cmd.color = ToUi(c, st.alpha);
  if (type == Type::Filled) {
    cmd.fillMethod = fillMethod;
    cmd.fillOrigin = fillOrigin;
    cmd.fillClockwise = fillClockwise;
    // Clamped again because scripts can write the field without SetFillAmount.
    cmd.fillAmount = Mathf::Clamp01(fillAmount);
  }
  list.commands.push_back(cmd);

  if (!sprite) return;
  // Icon and label sit on the shape, faded with it.
  float fade = color.a * tint.a * st.alpha;
  // The text takes only the alpha of the image's colour and tint; its own colour is kept. The size
  // is given in reference units and scaled to window pixels here.
  auto addText = [&](const std::string& text, const Color& tc, float sizeRef, const Rect& area) {
    UiDrawCommand t;
    t.kind = UiDrawCommand::Kind::Text;
    Place(t, area, st);
    t.alignment = TextAnchor::MiddleCenter;
    t.wrap = false;
    // Taken before the push below, so it is the index of the run about to be added.
    t.firstRun = static_cast<int>(list.runs.size());
    t.runCount = 1;
    list.runs.push_back(UiTextRun{text, UiColor{tc.r, tc.g, tc.b, tc.a * fade}, true, sizeRef * scale});
    list.commands.push_back(t);
  };
  if (sprite->icon.empty() || sprite->label.empty()) {
    if (!sprite->icon.empty()) addText(sprite->icon, sprite->iconColor, std::min(r.width, r.height) * 0.6f, r);
    if (!sprite->label.empty()) addText(sprite->label, sprite->labelColor, sprite->labelSize, r);
    return;
  }
  // Both: the glyph above, the label in the lower band, so that neither covers the other.
  const float band = std::min(r.height * 0.4f, sprite->labelSize * 2.2f);
  // The band lies at the bottom since y grows upwards. With height 100 and label size 20 it is
  // min(40, 44) = 40, which leaves 60 for the icon and, if the width is at least 60, a glyph size
  // of 42.
  const Rect labelArea(r.x, r.y, r.width, band);
  const Rect iconArea(r.x, r.y + band, r.width, r.height - band);
  addText(sprite->icon, sprite->iconColor, std::min(iconArea.width, iconArea.height) * 0.7f, iconArea);
  addText(sprite->label, sprite->labelColor, sprite->labelSize, labelArea);
}

}  // namespace engine::ui
