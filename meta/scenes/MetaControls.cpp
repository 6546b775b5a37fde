/*
 * Builds form controls out of plain rectangles and images, then adds the engine component that
 * gives them behaviour and hands it the parts it drives. The object carrying the component also
 * carries a transparent image that takes the taps, while the visible shapes are drawn as children
 * that ignore them. Child order matters throughout, since later children are drawn over earlier
 * ones. Values, options and listeners are left to the caller, apart from the slider's range and
 * whole-number mode.
 */
#include "meta/scenes/MetaControls.h"

#include "core/scenes/ShellCatalogue.h"
#include "core/scenes/ShellUi.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace shell {

using engine::Color;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {

// The cast is unchecked, so the object must have a RectTransform as its transform. The objects
// passed here come from MakeRect.
RectTransform* Rt(engine::GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// A null sprite leaves the image without one, which gives a plain rectangle. With zero alpha and
// takesTaps set, the same helper makes an invisible hit area.
engine::ui::Image* Paint(engine::GameObject* go, const char* sprite, Color color, bool takesTaps) {
  auto* image = go->AddComponent<engine::ui::Image>();
  if (sprite) image->SetSprite(sprite);
  image->color = color;
  image->raycastTarget = takesTaps;
  return image;
}

// Decoration never takes taps, so a press on a shadow, knob or icon is left to the hit area of the
// control beneath it.
engine::ui::Image* Shape(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size,
                         const char* sprite, Color color) {
  return Paint(MakeRect(name, parent, pos, size), sprite, color, false);
}

const Color kTrack(0.86f, 0.84f, 0.92f);
const Color kHint(0.55f, 0.53f, 0.62f);

// A white box with a soft shadow, drawn by children so the shadow stays behind; the object
// itself takes the taps. Gives the box, which shows the control's state.
engine::ui::Image* FramedBox(engine::GameObject* go, Vector2 size) {
  Paint(go, nullptr, Color(1, 1, 1, 0), true);
  Shape("Shadow", go->transform(), Vector2(0, -8), size, "ui_button", palette::shadow);
  Shape("Edge", go->transform(), Vector2(0, 0), size, "ui_button", kTrack);
  // Ten units less in each direction leaves a rim of five units of Edge showing on every side.
  return Shape("Box", go->transform(), Vector2(0, 0), Vector2(size.x - 10, size.y - 10), "ui_button", palette::white);
}

}  // namespace

engine::ui::Slider* MakeSlider(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size,
                               Color fill, float minValue, float maxValue) {
  auto* go = MakeRect(name, parent, pos, size);
  // The track is the hit area, taller than it looks so a thumb finds it.
  Paint(go, nullptr, Color(1, 1, 1, 0), true);
  // The visible bar has 42% of the control's height. The rest of the height still belongs to the
  // transparent hit area.
  Shape("Track", go->transform(), Vector2(0, 0), Vector2(size.x, size.y * 0.42f), "ui_bar", kTrack);
  // Fill and knob move inside an area inset by the knob's radius, so the knob never leaves the track.
  const float knob = size.y * 0.9f;
  // For a size of 600 by 100 the knob is 90 wide and the handle area 510. The knob's centre then
  // runs from -255 to 255, and its outer edges stop at -300 and 300, exactly the ends of the
  // track. The fill area is inset by only half as much, 555 wide, so the end of the fill stays
  // under the knob.
  auto* area = MakeRect("Fill Area", go->transform(), Vector2(0, 0), Vector2(size.x - knob * 0.5f, size.y * 0.42f));
  auto* fillObject = MakeRect("Fill", area->transform(), Vector2(0, 0), Vector2(0, 0));
  Rt(fillObject)->Stretch();
  Paint(fillObject, "ui_bar", fill, false);
  auto* handleArea = MakeRect("Handle Slide Area", go->transform(), Vector2(0, 0), Vector2(size.x - knob, size.y));
  auto* handle = MakeRect("Handle", handleArea->transform(), Vector2(0, 0), Vector2(knob, knob));
  Rt(handle)->SetSizeDelta(Vector2(knob, 0));  // as tall as the area, knob wide
  Shape("Shadow", handle->transform(), Vector2(0, -6), Vector2(knob, knob), "ui_circle", palette::shadow);
  auto* face = Shape("Knob", handle->transform(), Vector2(0, 0), Vector2(knob, knob), "ui_circle", palette::white);
  Shape("Dot", handle->transform(), Vector2(0, 0), Vector2(knob * 0.38f, knob * 0.38f), "ui_circle", fill);

  // The fill and handle are assigned before the range setters run, so any refresh those setters
  // make already has its parts to move.
  auto* slider = go->AddComponent<engine::ui::Slider>();
  slider->fillRect = Rt(fillObject);
  slider->handleRect = Rt(handle);
  slider->targetGraphic = face;
  slider->SetMinValue(minValue);
  slider->SetMaxValue(maxValue);
  slider->SetWholeNumbers(true);
  return slider;
}

engine::ui::InputField* MakeInputField(const std::string& name, engine::Transform* parent, Vector2 pos,
                                       Vector2 size, const std::string& hint,
                                       engine::ui::InputField::ContentType type, float fontSize) {
  auto* go = MakeRect(name, parent, pos, size);
  auto* box = FramedBox(go, size);
  // The text is 50 narrower than the box, which keeps 25 free at each side. The placeholder uses
  // the same rectangle, so hint and typed text share one place.
  auto* text = MakeLabel("Text", go->transform(), "", fontSize, palette::ink, Vector2(0, 2),
                         Vector2(size.x - 50, size.y), true);
  auto* placeholder = MakeLabel("Placeholder", go->transform(), hint, fontSize * 0.85f, kHint, Vector2(0, 2),
                                Vector2(size.x - 50, size.y), false);
  auto* field = go->AddComponent<engine::ui::InputField>();
  field->textComponent = text;
  field->placeholder = placeholder;
  field->contentType = type;
  // Applies to every content type. For whole numbers it caps the input at 999999999, which still
  // fits a signed 32-bit integer.
  field->characterLimit = 9;
  field->targetGraphic = box;
  return field;
}

engine::ui::Dropdown* MakeDropdown(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size,
                                   float fontSize) {
  auto* go = MakeRect(name, parent, pos, size);
  auto* box = FramedBox(go, size);
  // The caption is shifted left and shortened to make room for the arrow. In a box 400 wide it
  // spans -175 to 95 and the arrow 120 to 180, leaving 25 between them and 25 at the left edge.
  auto* caption = MakeLabel("Label", go->transform(), "", fontSize, palette::ink, Vector2(-40, 2),
                            Vector2(size.x - 130, size.y), true);
  caption->alignment = engine::ui::TextAnchor::MiddleLeft;
  auto* arrow = Shape("Arrow", go->transform(), Vector2(size.x * 0.5f - 50, 0), Vector2(60, 60), "ui_circle",
                      palette::blue);
  MakeLabel("Text", arrow->transform(), "v", 36, palette::white, Vector2(0, 2), Vector2(60, 60));
  // No options are added here, so the caller has to fill the list before there is anything to
  // choose.
  auto* dropdown = go->AddComponent<engine::ui::Dropdown>();
  dropdown->captionText = caption;
  dropdown->itemHeight = 64;
  dropdown->targetGraphic = box;
  return dropdown;
}

engine::ui::Toggle* MakeCheckBox(const std::string& name, engine::Transform* parent, Vector2 pos,
                                 const std::string& caption, float width) {
  auto* go = MakeRect(name, parent, pos, Vector2(width, 100));
  Paint(go, nullptr, Color(1, 1, 1, 0), true);  // the whole row takes the tap
  // With a width of 600 the box centre is at -250 and the box ends at -208. The label is 460 wide
  // around 50, so it starts at -180, 28 after the box, and ends 20 before the row's right edge.
  // The width must exceed 140 or nothing remains for the label.
  const float boxX = -width * 0.5f + 50;
  auto* box = Shape("Background", go->transform(), Vector2(boxX, 0), Vector2(84, 84), "ui_bar", palette::white);
  Shape("Frame", box->transform(), Vector2(0, 0), Vector2(70, 70), "ui_bar", kTrack);
  auto* check = Shape("Checkmark", box->transform(), Vector2(0, 0), Vector2(56, 56), "ui_bar", palette::green);
  auto* label = MakeLabel("Label", go->transform(), caption, 44, palette::ink, Vector2(boxX + 70 + (width - 140) * 0.5f, 2),
                          Vector2(width - 140, 100));
  label->alignment = engine::ui::TextAnchor::MiddleLeft;
  auto* toggle = go->AddComponent<engine::ui::Toggle>();
  // The graphic is the part that tells on from off, so it must be the check mark alone. The
  // background and frame stay visible in both states.
  toggle->graphic = check;
  toggle->targetGraphic = box;
  return toggle;
}

engine::GameObject* MakeIconBadge(const std::string& name, engine::Transform* parent, Vector2 pos, Icon icon,
                                  Color color) {
  auto* go = MakeRect(name, parent, pos, Vector2(110, 110));
  Shape("Shadow", go->transform(), Vector2(0, -7), Vector2(110, 110), "ui_circle", palette::shadow);
  Shape("Disc", go->transform(), Vector2(0, 0), Vector2(110, 110), "ui_circle", color);
  engine::Transform* t = go->transform();
  const Color w = palette::white;
  // Each value of Icon has its own case. Positions are relative to the centre of the 110-wide
  // disc, and the shapes lie inside it.
  switch (icon) {
    case Icon::Music:
      // Two notes joined by a beam.
      Shape("Head1", t, Vector2(-17, -20), Vector2(30, 24), "ui_circle", w);
      Shape("Head2", t, Vector2(21, -12), Vector2(30, 24), "ui_circle", w);
      Shape("Stem1", t, Vector2(-5, 4), Vector2(7, 50), nullptr, w);
      Shape("Stem2", t, Vector2(33, 12), Vector2(7, 50), nullptr, w);
      Shape("Beam", t, Vector2(14, 33), Vector2(45, 12), nullptr, w);
      break;
    case Icon::Sound:
      // A speaker and two waves.
      Shape("Box", t, Vector2(-26, 0), Vector2(18, 26), nullptr, w);
      Shape("Cone", t, Vector2(-10, 0), Vector2(16, 46), "ui_bar", w);
      Shape("Wave1", t, Vector2(12, 0), Vector2(7, 26), "ui_bar", w);
      Shape("Wave2", t, Vector2(26, 0), Vector2(7, 42), "ui_bar", w);
      break;
    case Icon::Vibration:
      // A phone with shake marks on either side.
      Shape("Phone", t, Vector2(0, 0), Vector2(36, 58), "ui_bar", w);
      // Painted in the badge's own colour, so it looks like a window cut through the white phone.
      // It has to come after Phone to be seen.
      Shape("Screen", t, Vector2(0, 2), Vector2(24, 40), nullptr, color);
      Shape("ShakeL", t, Vector2(-30, 0), Vector2(7, 30), "ui_bar", w);
      Shape("ShakeR", t, Vector2(30, 0), Vector2(7, 30), "ui_bar", w);
      break;
    case Icon::Settings:
      // Three sliders, each with its knob somewhere else.
      for (int k = 0; k < 3; ++k) {
        // The rows fall at y 24, 0 and -24 for k = 0, 1 and 2, and their knobs at x -14, 14 and
        // -2.
        const float y = 24.0f - 24.0f * static_cast<float>(k);
        Shape("Bar" + std::to_string(k), t, Vector2(0, y), Vector2(62, 8), "ui_bar", w);
        Shape("Knob" + std::to_string(k), t, Vector2(k == 1 ? 14.0f : -14.0f + 6.0f * static_cast<float>(k), y),
              Vector2(20, 20), "ui_circle", w);
      }
      break;
  }
  return go;
}

}  // namespace shell
