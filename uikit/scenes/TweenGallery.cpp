/*
 * Builds a single canvas in code and then sets it moving. BuildTweenGallery registers the sprites,
 * lays out the tween cells, the preset rows and the toast buttons, and stores the moving elements
 * in a TweenGallery component before handing the page to BuildWidgetPages. Start reads those
 * elements and puts a looping tween on each but the path, which PlayPath flies again whenever a
 * run completes. OnDestroy stops them all. Layout positions are centres measured from the parent's
 * top-left corner, with y growing downwards.
 */
#include "uikit/scenes/TweenGallery.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "uikit/Tarnwick/Common/CommonUtils.h"
#include "uikit/UIHelper/ExtensionMethod.h"
#include "uikit/UIHelper/UI/Animation/AnimationUIExtension.h"
#include "uikit/UIHelper/UI/Animation/PresetCurves.h"
#include "uikit/scenes/WidgetGallery.h"

namespace uikit {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;
using namespace UIHelper::UI::Animation;

// The layout is written for a width of 1080 reference units; the cells, rows and buttons below are
// all placed by it.
constexpr float kWidth = 1080;
constexpr float kCellW = 250, kCellH = 230;
constexpr float kKindsTop = 130;
// Below two rows of cells plus a gap that also holds the title: 130 + 2 * 230 + 90 = 680.
constexpr float kPresetsTop = kKindsTop + 2 * kCellH + 90;
constexpr float kRowH = 92;
// A track of 420 units, with the curve's name to its left and the small plot to its right.
constexpr float kTrackLeft = 390, kTrackRight = 810;

// Holds the address of a curve rather than a copy, so the table does not depend on the curves
// being built before it at start-up.
struct PresetRow {
  const char* name;
  const engine::AnimationCurve* curve;
};

// The order is shared: the row, its dot in presetDots and the curve that Start gives the dot all
// go by the same index. A new entry also needs the 12 in the dot colours and in the buttons'
// height changed.
const PresetRow kPresets[] = {
    {"Linear", &PresetCurves::Linear},
    {"InOutEase", &PresetCurves::InOutEase},
    {"InEase", &PresetCurves::InEase},
    {"InOutClimb", &PresetCurves::InOutClimb},
    {"InClimb", &PresetCurves::InClimb},
    {"InOutBounce", &PresetCurves::InOutBounce},
    {"InMiddleBounce", &PresetCurves::InMiddleBounce},
    {"OutMiddleBounce", &PresetCurves::OutMiddleBounce},
    {"InBounce", &PresetCurves::InBounce},
    {"OutBounce", &PresetCurves::OutBounce},
    {"InOutElastic", &PresetCurves::InOutElastic},
    {"Bobble", &PresetCurves::Bobble},
};

// Run before any box is made, so both names are registered by the time SetSprite is given them.
void RegisterSprites() {
  engine::Sprite circle;
  circle.name = "uikit_circle";
  circle.shape = engine::ui::UiShape::Circle;
  engine::Sprites::Register(circle);
  engine::Sprite round;
  round.name = "uikit_round";
  round.shape = engine::ui::UiShape::RoundedRect;
  round.cornerRadius = 24;
  engine::Sprites::Register(round);
}

// An element placed by its centre, in reference pixels from the parent's top-left corner.
RectTransform* Place(GameObject* go, float x, float y, float w, float h) {
  // The cast is unchecked, so go must be an interface object with a RectTransform, as those from
  // CreateUIObject are here.
  auto* rt = static_cast<RectTransform*>(go->transform());
  rt->SetAnchors(Vector2(0, 1), Vector2(0, 1));
  rt->SetPivot(Vector2(0.5f, 0.5f));
  rt->SetSizeDelta(Vector2(w, h));
  // Anchored y grows upwards, so the downward y of the layout is negated.
  rt->SetAnchoredPosition(Vector2(x, -y));
  return rt;
}

// Takes no taps unless the caller turns raycastTarget back on, so decoration cannot cover a
// button. Without a sprite name the image keeps its default look.
engine::ui::Image* Box(const char* name, engine::Transform* parent, float x, float y, float w, float h, Color color,
                       const char* sprite = nullptr) {
  GameObject* go = engine::ui::CreateUIObject(name, parent);
  Place(go, x, y, w, h);
  auto* image = go->AddComponent<engine::ui::Image>();
  image->color = color;
  image->raycastTarget = false;
  if (sprite) image->SetSprite(sprite);
  return image;
}

// Placed like Box, by its centre, so align works inside the given w by h area and does not move
// the area itself.
engine::ui::Text* Label(const char* name, engine::Transform* parent, float x, float y, float w, float h,
                        const std::string& text, float size, engine::ui::TextAnchor align, Color color) {
  GameObject* go = engine::ui::CreateUIObject(name, parent);
  Place(go, x, y, w, h);
  auto* label = go->AddComponent<engine::ui::Text>();
  label->text = text;
  label->fontSize = size;
  label->alignment = align;
  label->color = color;
  label->raycastTarget = false;
  return label;
}

// One cell of the tween kinds: a card with its name, and the moving element in the middle.
RectTransform* KindCell(engine::Transform* canvas, int index, const char* title, const char* name, Color color,
                        const char* sprite, float size, RectTransform** cellOut = nullptr) {
  // Four cells to a row: index 5 is column 1 of row 1, so x = 20 + 125 + 270 = 415 and y = 130 +
  // 115 + 250 = 495.
  float x = 20 + kCellW / 2 + (index % 4) * (kCellW + 20);
  float y = kKindsTop + kCellH / 2 + (index / 4) * (kCellH + 20);
  engine::ui::Image* card = Box(title, canvas, x, y, kCellW, kCellH, Color(1, 1, 1, 0.9f), "uikit_round");
  Label("Title", card->transform(), kCellW / 2, 26, kCellW - 20, 40, title, 30, engine::ui::TextAnchor::MiddleCenter,
        Color(0.2f, 0.22f, 0.3f));
  // A child of the card, so its position counts from the card's corner: (125, 137), which is 22
  // below the middle to leave room for the title.
  engine::ui::Image* item = Box(name, card->transform(), kCellW / 2, kCellH / 2 + 22, size, size, color, sprite);
  if (cellOut) *cellOut = static_cast<RectTransform*>(card->transform());
  return static_cast<RectTransform*>(item->transform());
}

// The background image is the part that gets tapped, so its raycastTarget goes back on after Box
// cleared it. The label keeps it off and sits at (210, 55), the centre of the 420 by 110 box.
engine::ui::Button* MakeButton(engine::Transform* canvas, const char* name, const char* text, float x, float y) {
  engine::ui::Image* back = Box(name, canvas, x, y, 420, 110, Color(0.25f, 0.55f, 0.95f), "uikit_round");
  back->raycastTarget = true;
  Label("Text", back->transform(), 210, 55, 400, 100, text, 40, engine::ui::TextAnchor::MiddleCenter, Color::white);
  return back->gameObject()->AddComponent<engine::ui::Button>();
}

}  // namespace

void BuildTweenGallery() {
  RegisterSprites();
  GameObject* canvasObject = engine::ui::CreateUIObject("Canvas");
  canvasObject->AddComponent<engine::ui::Canvas>();
  engine::Transform* canvas = canvasObject->transform();
  auto* background = engine::ui::CreateUIObject("Background", canvas);
  // Anchored to opposite corners of the canvas, so it stretches with it, unlike the elements that
  // Place gives a fixed size.
  static_cast<RectTransform*>(background->transform())->SetAnchors(Vector2(0, 0), Vector2(1, 1));
  auto* bg = background->AddComponent<engine::ui::Image>();
  bg->color = Color(0.86f, 0.89f, 0.95f);
  bg->raycastTarget = false;

  // Start uses these fields without checking most of them, so each one must be filled before it
  // runs.
  auto* gallery = canvasObject->AddComponent<TweenGallery>();
  gallery->alpha = KindCell(canvas, 0, "Alpha", "Fade", Color(0.95f, 0.35f, 0.35f), "uikit_round", 110);
  gallery->alpha->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  gallery->scale = KindCell(canvas, 1, "Scale", "Grow", Color(0.3f, 0.7f, 0.4f), "uikit_circle", 100);
  gallery->squash = KindCell(canvas, 2, "Squash", "Jelly", Color(0.95f, 0.65f, 0.2f), "uikit_round", 110);
  gallery->rotate = KindCell(canvas, 3, "Rotate", "Spinner", Color(0.5f, 0.4f, 0.9f), nullptr, 110);
  gallery->move = KindCell(canvas, 4, "Move", "Slider", Color(0.2f, 0.6f, 0.9f), "uikit_circle", 60);
  RectTransform* pathCell = nullptr;
  // The card is handed out as well, because PlayPath measures the flight from the card and not
  // from the flyer.
  gallery->path = KindCell(canvas, 5, "Path", "Flyer", Color(0.9f, 0.3f, 0.6f), "uikit_circle", 50, &pathCell);
  gallery->pathCell = pathCell;
  // The box has an alpha of 0, so only the number added to the same object shows.
  gallery->number = KindCell(canvas, 6, "Value", "Counter", Color(1, 1, 1, 0), nullptr, 150);
  auto* counter = gallery->number->gameObject()->AddComponent<engine::ui::Text>();
  counter->fontSize = 64;
  counter->bold = true;
  counter->alignment = engine::ui::TextAnchor::MiddleCenter;
  counter->color = Color(0.15f, 0.2f, 0.35f);
  counter->raycastTarget = false;
  gallery->update = KindCell(canvas, 7, "Update", "Colour", Color::white, "uikit_circle", 120);

  Label("PresetsTitle", canvas, kWidth / 2, kPresetsTop - 45, 1000, 60, "Preset curves", 44,
        engine::ui::TextAnchor::MiddleCenter, Color(0.12f, 0.14f, 0.22f));
  // 810 - 390 = 420, which carries a dot from the start tick to the end tick as its curve goes
  // from 0 to 1.
  gallery->presetTravel = kTrackRight - kTrackLeft;
  int row = 0;
  for (const PresetRow& p : kPresets) {
    // Row 0 is centred at 680 + 46 = 726 and row 11 at 726 + 11 * 92 = 1738.
    float y = kPresetsTop + kRowH / 2 + row * kRowH;
    Box("Row", canvas, kWidth / 2, y, kWidth - 40, kRowH - 10,
        row % 2 ? Color(1, 1, 1, 0.55f) : Color(1, 1, 1, 0.8f), "uikit_round");
    Label(p.name, canvas, 165, y, 290, kRowH - 10, p.name, 32, engine::ui::TextAnchor::MiddleLeft,
          Color(0.15f, 0.17f, 0.25f));
    // The track from 0 to 1, with ticks at both ends so overshoots show.
    Box("Track", canvas, (kTrackLeft + kTrackRight) / 2, y, kTrackRight - kTrackLeft, 6, Color(0.6f, 0.64f, 0.72f));
    Box("Start", canvas, kTrackLeft, y, 4, 40, Color(0.4f, 0.44f, 0.52f));
    Box("End", canvas, kTrackRight, y, 4, 40, Color(0.4f, 0.44f, 0.52f));
    // A small plot of the curve on the right.
    const float plotLeft = 895, plotW = 155, plotH = 54;
    // 17 samples, both ends included, taken from the same curve that moves the row's dot.
    for (int i = 0; i <= 16; ++i) {
      float t = i / 16.0f;
      float v = p.curve->Evaluate(t);
      // The value is subtracted because y grows downwards: 0 lands at y + 23 and 1 at y - 20.2.
      // The factor 0.8 leaves some height for curves that go above 1.
      Box("Plot", canvas, plotLeft + t * plotW, y + plotH / 2 - v * plotH * 0.8f - 4, 7, 7, Color(0.3f, 0.35f, 0.5f),
          "uikit_circle");
    }
    // The joined name is a temporary that lives until this whole call ends, which is long enough
    // for the pointer from c_str. Each row's hue is a twelfth further round the colour circle.
    engine::ui::Image* dot = Box(("Dot_" + std::string(p.name)).c_str(), canvas, kTrackLeft, y, 44, 44,
                                 Color::HSVToRGB(row / 12.0f, 0.65f, 0.9f), "uikit_circle");
    // Pushed once per row and in table order, which Start relies on to find the dot's curve.
    gallery->presetDots.push_back(static_cast<RectTransform*>(dot->transform()));
    ++row;
  }

  // Below the last of the 12 rows: 680 + 1104 + 80 = 1864.
  float buttonsY = kPresetsTop + 12 * kRowH + 80;
  // Centred at 310 and 770 with a width of 420, the two buttons leave a gap of 40 between them.
  auto* shortToast = MakeButton(canvas, "Btn_ShortToast", "Short toast", kWidth / 2 - 230, buttonsY);
  auto* longToast = MakeButton(canvas, "Btn_LongToast", "Long toast", kWidth / 2 + 230, buttonsY);
  UIHelper::ExtensionMethod::SetAction(shortToast, [](int) { Tarnwick::Common::CommonUtils::ShowShortToast("A short toast"); }, 0);
  UIHelper::ExtensionMethod::SetAction(longToast, [](int) { Tarnwick::Common::CommonUtils::ShowLongToast("A long toast, for 3.5 seconds"); }, 1);

  // The tweens are the first page; the widgets' pages and the tabs come after.
  std::vector<engine::Ref<GameObject>> tweenPage;
  // Listed before BuildWidgetPages adds its own content, which would otherwise count as part of
  // the tween page. The background is left out because it belongs to no single page.
  for (engine::Transform* child : canvas->children())
    if (child->gameObject() != background) tweenPage.push_back(child->gameObject());
  BuildWidgetPages(canvas, std::move(tweenPage));
}

void TweenGallery::Start() {
  using E = AnimationUIExtension;
  // Each looping tween is kept in tweens, since OnDestroy can stop only what it finds there or in
  // flight.
  tweens.push_back(E::DOCrossAlpha(alpha.get(), PresetCurves::InOutElastic, 2, 1, 0.1f, 0)->SetLoop(-1));
  tweens.push_back(E::DOScale(scale.get(), PresetCurves::Bobble, 1.2f, Vector3(1, 1, 1), Vector3(1.3f, 1.3f, 1), 0)->SetLoop(-1));
  tweens.push_back(E::DOScaleXY(squash.get(), PresetCurves::Bobble, 1.2f, 0)->SetLoop(-1));
  tweens.push_back(E::DORotate(rotate.get(), PresetCurves::InOutEase, 1.6f, Vector3(0, 0, 180), 0)->SetLoop(-1));
  // The resting place is read before the tween moves it. From 125 the element swings between 45
  // and 205, inside its card of 250.
  Vector2 home = move->anchoredPosition();
  tweens.push_back(E::DOMove(move.get(), PresetCurves::InOutElastic, 1.8f, home - Vector2(80, 0), home + Vector2(80, 0), 0)->SetLoop(-1));
  PlayPath();

  // Counts up to 100 and back down on a curve that returns to its start.
  engine::Ref<engine::ui::Text> counter = number->gameObject()->GetComponent<engine::ui::Text>();
  auto value = E::DOFloatOnCreate(number.get(), PresetCurves::InOutElastic, 0);
  // The handler holds a reference to the label and tests it, so an update after the label has gone
  // does nothing. Adding 0.5 before the cast rounds to the nearest whole number: 41.6 shows as 42.
  value->onUpdate([counter](float v) {
    if (counter) UIHelper::ExtensionMethod::SetText(counter.get(), static_cast<int>(v + 0.5f));
  });
  value->SetLoop(-1);
  // The range is given only now, with the handler and the loop already set, so the run starts with
  // both in place.
  value->Restart(0, 100, 3);
  tweens.push_back(value);

  engine::Ref<engine::ui::Image> colour = update->gameObject()->GetComponent<engine::ui::Image>();
  // The linear value is used directly as the hue. Hues 0 and 1 are the same red, so the colour
  // does not jump when the loop starts again.
  auto hue = E::DOAnimation(update.get(), PresetCurves::Linear, 3, 0);
  hue->onUpdate([colour](float v) {
    if (colour) colour->color = Color::HSVToRGB(v, 0.7f, 0.95f);
  });
  tweens.push_back(hue->SetLoop(-1));

  // The build loop filled presetDots from kPresets, so index i is valid in both. Each dot starts
  // from where it was laid out, and a curve that overshoots carries it past the end ticks.
  for (std::size_t i = 0; i < presetDots.size(); ++i) {
    RectTransform* dot = presetDots[i].get();
    Vector2 from = dot->anchoredPosition();
    tweens.push_back(E::DOMove(dot, *kPresets[i].curve, 1.6f, from, from + Vector2(presetTravel, 0), 0.3f)->SetLoop(-1));
  }

  Tarnwick::Common::CommonUtils::ShowShortToast("Every tween kind and preset curve");
}

// The path is in window pixels: worked out from the cell as it is now laid out, at every run.
void TweenGallery::PlayPath() {
  // Called by Start and again at the end of each flight; if either element has gone, no new flight
  // is made and the chain ends here.
  if (!path || !pathCell) return;
  engine::Rect r = pathCell->GetScreenRect();
  // The corners are inset by shares of the cell: a cell from 100 to 350 gives x0 = 130 and x1 =
  // 320. The points then go up the left side, across the top and down the right.
  float x0 = r.xMin() + r.width * 0.12f, x1 = r.xMin() + r.width * 0.88f;
  float low = r.yMin() + r.height * 0.18f, high = r.yMin() + r.height * 0.95f;
  std::vector<Vector2> points = {{x0, low}, {x0, high}, {x1, high}, {x1, low}};
  auto flight = AnimationUIExtension::DOMovePath(path.get(), PresetCurves::InOutEase, 1.4f, 0, points);
  // A tween that ends cannot be played again from its own complete action (it is stopped right
  // after), so each flight is a new one.
  flight->onComplete([this] { PlayPath(); });
  // The member now holds the new run in place of the finished one. The complete action captures a
  // bare this, so OnDestroy has to stop the flight before the gallery goes.
  this->flight = flight;
}

void TweenGallery::OnDestroy() {
  // Stopped before the list is cleared: dropping these pointers does not by itself end a tween
  // that something else still holds.
  for (auto& t : tweens) t->Stop();
  tweens.clear();
  // The flight is not in tweens, because it is replaced at every run, so it is stopped on its own.
  // It is null if PlayPath never made one.
  if (flight) flight->Stop();
  flight.reset();
}

}  // namespace uikit
