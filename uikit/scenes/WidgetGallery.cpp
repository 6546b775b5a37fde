/*
 * Builds the gallery's widget demo pages from code and wires their buttons. BuildWidgetPages
 * attaches a GalleryPages component to the canvas, fills a lists page and a wheel page, then makes
 * the tabs whose clicks go to GalleryPages::Show, which leaves one page active. Small helpers
 * create placed images, labels and buttons, and the page builders combine them with list, slider,
 * wheel and reward components. Click handlers run long after the builders return, so they capture
 * refs, shared flags and counters by value and test the refs before use. Sibling objects are
 * created back to front, so creation order is also drawing order.
 */
#include "uikit/scenes/WidgetGallery.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "uikit/UIHelper/ExtensionMethod.h"
#include "uikit/UIHelper/UI/Animation/PresetCurves.h"
#include "uikit/UIHelper/UI/Animation/RewardEffectController.h"
#include "uikit/UIHelper/UI/LuckyWheel/AutoRotate.h"
#include "uikit/UIHelper/UI/LuckyWheel/LuckyWheelController.h"
#include "uikit/UIHelper/UI/MyScrollView.h"
#include "uikit/UIHelper/UI/MyScrollViewEffect.h"
#include "uikit/UIHelper/UI/MySlider.h"
#include "uikit/UIHelper/UI/SliderHandleBackground.h"
#include "uikit/UIHelper/UI/SliderHandlePiggy.h"
#include "uikit/UIHelper/Utils/CommonUtils.h"
#include "uikit/UIHelper/Utils/ShowFPS.h"

namespace uikit {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using namespace UIHelper::UI;

// Reference width the layout is worked out against: kWidth / 2 = 540 is the middle column, and
// kWidth - 210 mirrors a button at 210.
constexpr float kWidth = 1080;
const Color kInk(0.12f, 0.14f, 0.22f);
const Color kBlue(0.25f, 0.55f, 0.95f);

// Placed by its centre, in reference pixels from the parent's top-left corner.
RectTransform* Place(GameObject* go, float x, float y, float w, float h) {
  // The cast is unchecked, so go must carry a RectTransform, as the objects made with
  // CreateUIObject here do.
  auto* rt = static_cast<RectTransform*>(go->transform());
  rt->SetAnchors(Vector2(0, 1), Vector2(0, 1));
  rt->SetPivot(Vector2(0.5f, 0.5f));
  rt->SetSizeDelta(Vector2(w, h));
  // Callers count y downwards while anchored positions count upwards, hence the minus: y = 150
  // becomes -150, which is 150 below the parent's top edge.
  rt->SetAnchoredPosition(Vector2(x, -y));
  return rt;
}

// Placed by its centre, relative to the parent's centre (y up).
RectTransform* Centre(GameObject* go, float x, float y, float w, float h) {
  auto* rt = static_cast<RectTransform*>(go->transform());
  rt->SetAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
  rt->SetPivot(Vector2(0.5f, 0.5f));
  rt->SetSizeDelta(Vector2(w, h));
  rt->SetAnchoredPosition(Vector2(x, y));
  return rt;
}

// Images ignore taps unless asked, so decorations do not block the controls beneath them. A null
// sprite leaves the image with its colour alone.
engine::ui::Image* AddImage(GameObject* go, Color color, const char* sprite, bool taps = false) {
  auto* image = go->AddComponent<engine::ui::Image>();
  image->color = color;
  image->raycastTarget = taps;
  if (sprite) image->SetSprite(sprite);
  return image;
}

// Image counterpart of Label: x and y are the centre, measured from the parent's top-left corner.
// The image ignores taps, so a caller that needs them turns raycastTarget on afterwards, as
// MakeButton does.
engine::ui::Image* Box(const char* name, engine::Transform* parent, float x, float y, float w, float h, Color color,
                       const char* sprite = nullptr) {
  GameObject* go = engine::ui::CreateUIObject(name, parent);
  Place(go, x, y, w, h);
  return AddImage(go, color, sprite);
}

// Text never takes raycasts here, so a tap on a caption lands on the button image behind it.
engine::ui::Text* AddText(GameObject* go, const std::string& text, float size, TextAnchor align, Color color) {
  auto* label = go->AddComponent<engine::ui::Text>();
  label->text = text;
  label->fontSize = size;
  label->alignment = align;
  label->color = color;
  label->raycastTarget = false;
  return label;
}

engine::ui::Text* Label(const char* name, engine::Transform* parent, float x, float y, float w, float h,
                        const std::string& text, float size, TextAnchor align = TextAnchor::MiddleCenter,
                        Color color = kInk) {
  GameObject* go = engine::ui::CreateUIObject(name, parent);
  Place(go, x, y, w, h);
  return AddText(go, text, size, align, color);
}

engine::ui::Button* MakeButton(engine::Transform* parent, const char* name, const std::string& text, float x, float y,
                               float w = 300, float h = 100, Color color = kBlue) {
  engine::ui::Image* back = Box(name, parent, x, y, w, h, color, "uikit_round");
  back->raycastTarget = true;
  // The caption is a child of the background, so its centre is given from the background's own
  // corner: a 300 by 100 button puts it at (150, 50), in a 290 by 90 box that leaves 5 units free
  // on each side.
  Label("Text", back->transform(), w / 2, h / 2, w - 10, h - 10, text, 38, TextAnchor::MiddleCenter, Color::white);
  return back->gameObject()->AddComponent<engine::ui::Button>();
}

// Registers the action under a key made of the button and the word "gallery", so this file's
// listeners share one naming scheme while differing per button.
void OnClick(engine::ui::Button* button, std::function<void()> action) {
  UIHelper::ExtensionMethod::SetAction(button, engine::ui::ListenerKey{button, "gallery"}, std::move(action));
}

// A full-screen page under the tab bar.
GameObject* MakePage(const char* name, engine::Transform* canvas) {
  GameObject* page = engine::ui::CreateUIObject(name, canvas);
  auto* rt = static_cast<RectTransform*>(page->transform());
  // Anchors on opposite corners with a zero size delta make the page exactly as large as the
  // canvas, whatever size that is.
  rt->SetAnchors(Vector2(0, 0), Vector2(1, 1));
  rt->SetSizeDelta(Vector2(0, 0));
  return page;
}

// A card of a list: a rounded square with its number.
engine::Prefab CellTemplate(const char* name, float size, Color color) {
  // The builder runs when a copy is needed, not here. It captures name as a bare pointer, so the
  // text must outlive the prefab; the callers pass string literals.
  return engine::Prefab(name, [name, size, color] {
    GameObject* go = engine::ui::CreateUIObject(name);
    Centre(go, 0, 0, size, size);
    AddImage(go, color, "uikit_round", true);
    go->AddComponent<engine::ui::Button>();
    go->AddComponent<engine::ui::CanvasGroup>();
    GameObject* text = engine::ui::CreateUIObject("Number", go->transform());
    static_cast<RectTransform*>(text->transform())->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    static_cast<RectTransform*>(text->transform())->SetSizeDelta(Vector2(0, 0));
    // The digits scale with the card: a size of 150 gives a font size of 60, and 180 gives 72. The
    // text starts empty and is written by the list's OnFill.
    AddText(text, "", size * 0.4f, TextAnchor::MiddleCenter, Color::white)->bold = true;
    // Added last, once the image, button, canvas group and number it sits beside are all in place.
    go->AddComponent<GalleryCell>();
    return go;
  });
}

// Makes a masked viewport with a content object inside and returns the list not yet filled. The
// caller sets spacing, padding, prefabItem and OnFill, and then calls Init with the number of
// cards.
MyScrollView* MakeList(engine::Transform* page, const char* name, float y, float viewW, float viewH, bool snap) {
  GameObject* viewport = engine::ui::CreateUIObject(name, page);
  Place(viewport, kWidth / 2, y, viewW, viewH);
  // The background takes raycasts, which gives the viewport a touch area in the gaps between cards
  // as well as on them.
  AddImage(viewport, Color(1, 1, 1, 0.6f), "uikit_round", true);
  viewport->AddComponent<engine::ui::Mask>();
  GameObject* content = engine::ui::CreateUIObject("Content", viewport->transform());
  Centre(content, 0, 0, viewW, viewH);
  auto* list = viewport->AddComponent<MyScrollView>();
  list->content = static_cast<RectTransform*>(content->transform());
  list->IsSnap = snap;
  list->smoothTime = 0.02f;
  list->decelerationRate = 0.05f;
  list->elasticity = 0.1f;
  return list;
}

// Shows where the curved-track handle is and which way it looks: the handle itself faces along
// the track (out of the screen's plane), so a flat knob and pointer stand in for it.
class HandleMarker : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> handle;
  engine::Ref<RectTransform> pointer;
  // Works in LateUpdate so that it copies the handle's pose after the frame's ordinary Update
  // calls have moved it; earlier, the knob could trail by a frame.
  void LateUpdate() override {
    if (!handle) return;
    transform()->SetPosition(handle->position());
    Vector3 f = handle->forward();
    // A forward vector with no x or y part has no direction on the screen, so the pointer keeps
    // its last angle. Otherwise atan2 gives the angle from the x axis: forward (0, 1) turns the
    // pointer to 90 degrees, straight up.
    if (pointer && (f.x != 0 || f.y != 0))
      pointer->SetLocalRotation(engine::Quaternion::Euler(0, 0, std::atan2(f.y, f.x) * engine::Mathf::Rad2Deg));
  }
};

struct ListsPage {
  engine::Ref<MyScrollView> snap;
  engine::Ref<engine::ui::Text> current;
  engine::Ref<MySlider> track, needle;
  engine::Ref<engine::ui::Text> value;
};

// Lays out the page from top to bottom and hands the panel it makes to pages, which owns it from
// then on.
void BuildListsPage(GameObject* page, GalleryPages* pages) {
  engine::Transform* p = page->transform();
  Label("FreeTitle", p, kWidth / 2, 150, 1000, 50, "Free list: drag it, it coasts and springs back", 34);
  MyScrollView* free = MakeList(p, "FreeList", 260, 1000, 170, false);
  free->spacing = 16;
  free->padding = 16;
  free->prefabItem = CellTemplate("Card", 150, Color(0.3f, 0.62f, 0.45f));
  // k counts from 0 and the card shows k + 1, so the first card reads 1.
  free->OnFill = [](int k, GameObject* copy) {
    if (auto* t = copy->GetComponentInChildren<engine::ui::Text>()) t->text = std::to_string(k + 1);
  };
  free->Init(12);

  Label("SnapTitle", p, kWidth / 2, 400, 1000, 50, "Snapping list: drag, or tap a card", 34);
  MyScrollView* snap = MakeList(p, "SnapList", 520, 1000, 210, true);
  snap->spacing = 24;
  snap->padding = 20;
  // Index 3 is the card numbered 4; the list is placed on it below, after Init.
  snap->curIndex = 3;
  snap->prefabItem = CellTemplate("Stage", 180, Color(0.55f, 0.4f, 0.9f));
  snap->OnFill = [](int k, GameObject* copy) {
    if (auto* t = copy->GetComponentInChildren<engine::ui::Text>()) t->text = std::to_string(k + 1);
  };
  engine::ui::Text* current = Label("Current", p, kWidth / 2, 665, 1000, 50, "", 36);
  engine::Ref<engine::ui::Text> currentRef(current);
  engine::Ref<MyScrollView> snapRef(snap);
  // Shared by the stage-change event, the first fill and the end of a removal, so the line is
  // worded in one place. index must not be negative, since only the upper bound is tested.
  auto showCurrent = [currentRef, snapRef](int index) {
    if (!currentRef || !snapRef) return;
    engine::GameObject* cell = index < static_cast<int>(snapRef->cells.size()) && snapRef->cells[index]
                                   ? snapRef->cells[index]->gameObject() : nullptr;
    auto* number = cell ? cell->GetComponentInChildren<engine::ui::Text>() : nullptr;
    // The card's number is read from the card, while its place comes from index, because the two
    // can differ: a card numbered 5 at index 3 of 8 reads "Current card: 5  (4 of 8)". A missing
    // cell shows "?".
    currentRef->text = snapRef->maxItem == 0 ? std::string("The list is empty")
                                             : "Current card: " + (number ? number->text : std::string("?")) + "  (" +
                                                   std::to_string(index + 1) + " of " + std::to_string(snapRef->maxItem) + ")";
  };
  snap->OnStageChange = showCurrent;
  snap->Init(9);
  // Starts on its current card, without a slide.
  snap->content->SetAnchoredPosition(snap->listPosition[snap->curIndex] * static_cast<float>(-snap->fillOrigin));
  // Fills in the line by hand, so it has text from the start whether or not a stage change has
  // been reported.
  showCurrent(snap->curIndex);
  auto* effect = snap->gameObject()->AddComponent<MyScrollViewEffect>();
  engine::Ref<MyScrollViewEffect> effectRef(effect);
  OnClick(MakeButton(p, "Btn_Previous", "< Previous", 210, 760), [snapRef] { if (snapRef) snapRef->PreviousStage(); });
  // Shared by the click handler and the completion callback. It is set before the removal starts
  // and cleared when it reports back, so a second tap in between does nothing.
  auto busy = std::make_shared<bool>(false);
  OnClick(MakeButton(p, "Btn_RemoveCell", "Remove", kWidth / 2, 760), [snapRef, effectRef, busy, showCurrent] {
    // The maxItem test also stops a tap on an emptied list from asking for the removal of a card
    // that is not there.
    if (!snapRef || !effectRef || *busy || snapRef->maxItem == 0) return;
    *busy = true;
    // The callback reads curIndex afresh instead of keeping the value from before the removal, as
    // the current index may have changed by then.
    effectRef->RemoveIndex(snapRef->curIndex, [busy, snapRef, showCurrent] {
      *busy = false;
      if (snapRef) showCurrent(snapRef->curIndex);
    });
  });
  OnClick(MakeButton(p, "Btn_Next", "Next >", kWidth - 210, 760), [snapRef] { if (snapRef) snapRef->NextStage(); });

  // Sliders: a bar with a handle on a curved track, and a bar with a needle.
  Label("SlidersTitle", p, kWidth / 2, 860, 1000, 50, "Sliders", 40);
  // Stacks two bars of the same size: the grey one is made first and stays visible where the
  // orange one is not filled. The orange image is returned so that a slider can drive it as
  // imgFill.
  auto makeBar = [&](const char* name, float x) {
    Box("Back", p, x, 1190, 440, 36, Color(0.75f, 0.78f, 0.85f), "uikit_round");
    engine::ui::Image* fill = Box(name, p, x, 1190, 440, 36, Color(0.95f, 0.6f, 0.2f), "uikit_round");
    fill->type = engine::ui::Image::Type::Filled;
    fill->fillMethod = engine::ui::FillMethod::Horizontal;
    return fill;
  };
  // The curved track: four points, dots along their curve.
  GameObject* trackRoot = engine::ui::CreateUIObject("CurvedSlider", p);
  // The root has no size or picture; it only carries the slider components. The visible parts are
  // placed on the page itself.
  Place(trackRoot, 0, 0, 0, 0);
  auto* track = trackRoot->AddComponent<MySlider>();
  track->imgFill = makeBar("TrackFill", 280);
  // These are page coordinates with y downwards, so 930 lies above 1130 and the track arches
  // upwards. The middle two points pull the curve without lying on it.
  const Vector2 pts[4] = {{90, 1130}, {160, 930}, {400, 930}, {470, 1130}};
  GameObject* handle = engine::ui::CreateUIObject("Handle", p);
  Place(handle, pts[0].x, pts[0].y, 10, 10);
  auto* curved = trackRoot->AddComponent<SliderHandleBackground>();
  curved->handle = handle->transform();
  for (int i = 0; i < 4; ++i) {
    GameObject* point = engine::ui::CreateUIObject("Point" + std::to_string(i), p);
    Place(point, pts[i].x, pts[i].y, 1, 1);
    // The order matters: the points go in from start to end, the same order the dots below use.
    curved->paths.push_back(point->transform());
  }
  for (int i = 0; i <= 20; ++i) {
    // Cubic Bezier weights, which add up to 1 for each t. At t = 0.5 they are 0.125, 0.375, 0.375
    // and 0.125, which gives (280, 980): the top of the arch, centred over the bar at x = 280.
    float t = i / 20.0f, u = 1 - t;
    Vector2 q = pts[0] * (u * u * u) + pts[1] * (3 * u * u * t) + pts[2] * (3 * u * t * t) + pts[3] * (t * t * t);
    Box("TrackDot", p, q.x, q.y, 12, 12, Color(0.6f, 0.64f, 0.72f), "uikit_circle");
  }
  engine::ui::Image* knob = Box("Knob", p, pts[0].x, pts[0].y, 56, 56, Color(0.95f, 0.35f, 0.35f), "uikit_circle");
  engine::ui::Image* pointer = Box("Pointer", knob->transform(), 28, 28, 64, 10, Color(0.5f, 0.1f, 0.1f));
  // With the pivot on its left end, the pointer turns about (28, 28), the centre of the 56-unit
  // knob, and sticks out to one side like a clock hand.
  static_cast<RectTransform*>(pointer->transform())->SetPivot(Vector2(0, 0.5f));
  auto* marker = knob->gameObject()->AddComponent<HandleMarker>();
  marker->handle = handle->transform();
  marker->pointer = static_cast<RectTransform*>(pointer->transform());
  // The slider gets the curve component, not the handle object; the component holds the moving
  // transform and the path points.
  track->handle = curved;

  // The needle: a dial with a needle turning from 0 to -186 degrees.
  GameObject* needleRoot = engine::ui::CreateUIObject("NeedleSlider", p);
  Place(needleRoot, 0, 0, 0, 0);
  auto* needle = needleRoot->AddComponent<MySlider>();
  needle->imgFill = makeBar("NeedleFill", 800);
  Box("Dial", p, 800, 1020, 250, 250, Color(1, 1, 1, 0.8f), "uikit_circle");
  engine::ui::Image* hub = Box("NeedleHub", p, 800, 1020, 30, 30, kInk, "uikit_circle");
  // The needle points left at 0 and sweeps over the top to the right.
  engine::ui::Image* arm = Box("Needle", hub->transform(), 15, 15, 110, 12, Color(0.85f, 0.2f, 0.2f));
  auto* armRt = static_cast<RectTransform*>(arm->transform());
  // The pivot is the needle's right end, placed at (15, 15), the centre of the 30-unit hub, so the
  // needle's length lies to the left of the hub.
  armRt->SetPivot(Vector2(1, 0.5f));
  auto* piggy = needleRoot->AddComponent<SliderHandlePiggy>();
  // The hub is what turns; the needle follows because it is the hub's child.
  piggy->handle = hub->transform();
  needle->handle = piggy;

  engine::ui::Text* value = Label("SliderValue", p, kWidth / 2, 1255, 600, 50, "", 36);
  engine::Ref<MySlider> trackRef(track), needleRef(needle);
  engine::Ref<engine::ui::Text> valueRef(value);
  // One entry point for both sliders and the text, so the three stay in step. The text shows the
  // requested value, not one read back from a slider.
  auto setValue = [trackRef, needleRef, valueRef](float v) {
    if (trackRef) trackRef->SetValue(v);
    if (needleRef) needleRef->SetValue(v);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "Value %.1f of 1", v);
    if (valueRef) valueRef->text = buffer;
  };
  // Runs after both sliders have their fill and handle, so this first value has everything it
  // needs to show itself.
  setValue(0.4f);
  OnClick(MakeButton(p, "Btn_SliderLess", "Less", 330, 1330), [trackRef, setValue] {
    // Rounding to one decimal keeps repeated float steps from drifting: about 0.3 becomes 3 and
    // then exactly the nearest float to 0.3. The floor of -0.2 lets the demo ask for values below
    // the normal range.
    if (trackRef) setValue(std::max(-0.2f, std::round((trackRef->Value() - 0.1f) * 10) / 10));
  });
  OnClick(MakeButton(p, "Btn_SliderMore", "More", 750, 1330), [trackRef, setValue] {
    // The matching ceiling is 1.2, so a request can also go past the full bar.
    if (trackRef) setValue(std::min(1.2f, std::round((trackRef->Value() + 0.1f) * 10) / 10));
  });

  // The pop-in panel.
  Label("PanelTitle", p, kWidth / 2, 1460, 1000, 50, "Panel", 40);
  auto* showPanel = MakeButton(p, "Btn_ShowPanel", "Show panel", kWidth / 2, 1550, 420, 110);
  // Made after the page's buttons, so it covers them.
  GameObject* panelObject = engine::ui::CreateUIObject("Panel", p);
  Centre(panelObject, 0, 0, 820, 560);
  // The panel's background takes raycasts, so taps on it do not fall through to the page's buttons
  // underneath.
  AddImage(panelObject, Color(0.2f, 0.24f, 0.36f, 0.97f), "uikit_round", true);
  Label("Text", panelObject->transform(), 410, 150, 760, 160, "A panel pops in from below\nwith a bounce", 44,
        TextAnchor::MiddleCenter, Color::white);
  auto* close = MakeButton(panelObject->transform(), "Btn_ClosePanel", "Close", 410, 420, 320, 110,
                           Color(0.95f, 0.45f, 0.3f));
  // pages owns the panel, while the handlers below keep a raw pointer to it. They test pagesRef
  // before using that pointer, so the panel must not be replaced while the buttons exist.
  pages->panel = std::make_unique<GalleryPanel>(p);
  pages->panel->Panel = panelObject;
  // Starts hidden; the Show handler relies on the active flag to tell whether the panel is already
  // open.
  panelObject->SetActive(false);
  GalleryPanel* panel = pages->panel.get();
  engine::Ref<GalleryPages> pagesRef(pages);
  // A tap while the panel is open is ignored. Otherwise the object is switched on and its position
  // reset before onVisible starts the entrance.
  OnClick(showPanel, [pagesRef, panel] {
    if (!pagesRef || panel->Panel->activeSelf()) return;
    panel->SetActive();
    panel->onVisible();
  });
  // The object is switched off in the callback, not at once, so it stays visible while it leaves.
  // pagesRef is tested again there because the callback may run later.
  OnClick(close, [pagesRef, panel] {
    if (pagesRef) panel->onInvisible([pagesRef, panel] { if (pagesRef) panel->SetDeactive(); });
  });
}

// The index is the sector number: the sector captions, the pick buttons and the result text all
// read this table, so its order must match the wheel's.
const char* const kPrizes[8] = {"10", "50", "Star", "20", "100", "Fuel", "30", "Ticket"};

void BuildWheelPage(GameObject* page) {
  engine::Transform* p = page->transform();
  // A slow sunburst behind the wheel.
  engine::ui::Image* burst = Box("Sunburst", p, kWidth / 2, 520, 10, 10, Color(1, 1, 1, 0));
  // Each ray is centred on the burst and crosses it from side to side, so six bars at 30-degree
  // steps give twelve arms. The burst's own square is fully transparent and serves as the turning
  // centre.
  for (int i = 0; i < 6; ++i) {
    engine::ui::Image* ray = Box("Ray", burst->transform(), 5, 5, 1000, 36, Color(1, 0.95f, 0.7f, 0.7f));
    ray->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, i * 30.0f));
  }
  burst->gameObject()->AddComponent<LuckyWheel::AutoRotate>()->angle = 0.3f;

  engine::ui::Image* rim = Box("Rim", p, kWidth / 2, 520, 720, 720, Color(0.35f, 0.2f, 0.45f), "uikit_circle");
  (void)rim;
  GameObject* wheel = engine::ui::CreateUIObject("Wheel", p);
  Place(wheel, kWidth / 2, 520, 680, 680);
  for (int k = 0; k < 8; ++k) {
    // Sector k covers the wheel's angles 45k to 45k + 45, read clockwise from the top.
    GameObject* sector = engine::ui::CreateUIObject("Sector" + std::to_string(k), wheel->transform());
    Centre(sector, 0, 0, 680, 680);
    auto* image = AddImage(sector, Color::HSVToRGB(k / 8.0f, 0.55f, 0.95f), "uikit_circle");
    image->type = engine::ui::Image::Type::Filled;
    image->fillMethod = engine::ui::FillMethod::Radial360;
    image->fillOrigin = engine::ui::FillOrigin::Top;
    // An eighth of a full circle is 45 degrees, so eight sectors close the wheel without gaps.
    image->fillAmount = 1 / 8.0f;
    // Positive angles turn anticlockwise, hence the minus: sector 2 is turned by -90 degrees and
    // starts at the right. Its prize and peg are children, so they are placed as if for sector 0
    // and turn along.
    sector->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, -45.0f * k));
    // The prize, half-way out along the sector's middle.
    GameObject* prize = engine::ui::CreateUIObject("Prize", sector->transform());
    float mid = (22.5f) * engine::Mathf::Deg2Rad;
    // The angle is measured clockwise from the top, so sine gives x and cosine gives y: at 22.5
    // degrees and 220 units out, the caption sits at about (84, 203).
    Centre(prize, std::sin(mid) * 220, std::cos(mid) * 220, 160, 60);
    prize->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, -22.5f));
    AddText(prize, kPrizes[k], 40, TextAnchor::MiddleCenter, kInk)->bold = true;
    // The peg at the sector's start.
    GameObject* peg = engine::ui::CreateUIObject("Peg", sector->transform());
    // At 320 units from the centre, the 26-unit peg ends at 333, just inside the wheel's radius of
    // 340.
    Centre(peg, 0, 320, 26, 26);
    AddImage(peg, Color::white, "uikit_circle");
  }
  Box("Hub", p, kWidth / 2, 520, 90, 90, Color(0.95f, 0.8f, 0.3f), "uikit_circle");
  // The arrow hangs from its top, over the wheel's top.
  engine::ui::Image* arrow = Box("Arrow", p, kWidth / 2, 140, 44, 120, Color(0.85f, 0.15f, 0.2f), "uikit_round");
  auto* arrowRt = static_cast<RectTransform*>(arrow->transform());
  arrowRt->SetPivot(Vector2(0.5f, 1));
  // Set again because the pivot is now the top edge. The arrow spans 130 to 250 down the page and
  // the wheel's top is at 520 - 340 = 180, so the tip reaches 70 units over the wheel.
  arrowRt->SetAnchoredPosition(Vector2(kWidth / 2, -130));

  GameObject* controllerObject = engine::ui::CreateUIObject("LuckyWheel", p);
  auto* wheelController = controllerObject->AddComponent<LuckyWheel::LuckyWheelController>();
  wheelController->Wheel = wheel->transform();
  wheelController->Arrow = arrow->transform();

  engine::ui::Text* result = Label("WheelResult", p, kWidth / 2, 930, 1000, 50, "Spin the wheel, or pick the prize", 36);
  engine::Ref<LuckyWheel::LuckyWheelController> wheelRef(wheelController);
  engine::Ref<engine::ui::Text> resultRef(result);
  // One flag for the Spin button and the eight prize buttons, so no new spin begins until the
  // running one has reported its result.
  auto spinning = std::make_shared<bool>(false);
  // k indexes kPrizes, so it must lie between 0 and 7.
  auto spin = [wheelRef, resultRef, spinning](int k) {
    if (!wheelRef || *spinning) return;
    *spinning = true;
    if (resultRef) resultRef->text = std::string("Spinning to ") + kPrizes[k] + "...";
    // The result is worded from the index the controller reports, not from the k that was asked
    // for.
    wheelRef->OnSpin(k, [resultRef, spinning](int landed) {
      *spinning = false;
      if (resultRef) resultRef->text = std::string("Won: ") + kPrizes[landed];
    });
  };
  OnClick(MakeButton(p, "Btn_Spin", "Spin", kWidth / 2, 1010, 300, 90), [spin] {
    spin(UIHelper::Utils::CommonUtils::Random(0, 8));
  });
  for (int k = 0; k < 8; ++k) {
    // A step of 133 with a width of 123 leaves gaps of 10. The last button is centred at 75 + 7 *
    // 133 = 1006 and ends at 1067.5, inside the 1080 width.
    auto* b = MakeButton(p, ("Btn_Sector" + std::to_string(k)).c_str(), kPrizes[k], 75 + k * 133, 1110, 123, 70,
                         Color::HSVToRGB(k / 8.0f, 0.55f, 0.8f));
    OnClick(b, [spin, k] { spin(k); });
  }

  // Reward flights: each button sends its items up to its counter.
  Label("RewardsTitle", p, kWidth / 2, 1210, 1000, 50, "Rewards", 40);
  GameObject* layer = engine::ui::CreateUIObject("RewardLayer", p);
  Place(layer, 0, 0, 0, 0);
  auto* rewards = layer->AddComponent<Animation::RewardEffectController>();
  // Makes a prefab for a flying item. name and sprite are kept as bare pointers, so they must be
  // literals or live as long; the images ignore taps and cannot block buttons on their way.
  auto item = [](const char* name, Color color, const char* sprite, float size) {
    return engine::Prefab(name, [name, color, sprite, size] {
      GameObject* go = engine::ui::CreateUIObject(name);
      Centre(go, 0, 0, size, size);
      AddImage(go, color, sprite);
      return go;
    });
  };
  rewards->prefabCoin = item("GalleryCoin", Color(1, 0.8f, 0.15f), "uikit_circle", 54);
  rewards->prefabStar = item("GalleryStar", Color(1, 0.95f, 0.4f), "uikit_round", 50);
  rewards->prefabGoldenTicket = item("GalleryTicket", Color(0.95f, 0.6f, 0.1f), "uikit_round", 64);
  rewards->prefabFuel = item("GalleryFuel", Color(0.3f, 0.75f, 0.35f), "uikit_round", 70);
  rewards->prefabText = engine::Prefab("GalleryAmount", [] {
    GameObject* go = engine::ui::CreateUIObject("GalleryAmount");
    Centre(go, 0, 0, 240, 80);
    GameObject* text = engine::ui::CreateUIObject("Label", go->transform());
    // The label stretches over the 240 by 80 root, so the root can be moved and scaled as one
    // piece with its text.
    static_cast<RectTransform*>(text->transform())->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    static_cast<RectTransform*>(text->transform())->SetSizeDelta(Vector2(0, 0));
    AddText(text, "", 56, TextAnchor::MiddleCenter, Color(0.9f, 0.45f, 0.05f))->bold = true;
    return go;
  });
  rewards->curveText = UIHelper::UI::Animation::PresetCurves::OutBounce;

  struct Kind {
    const char* name;
    const char* counter;
    int amount;
  };
  const Kind kinds[4] = {{"Coins", "Counter_Coins", 10}, {"Stars", "Counter_Stars", 5}, {"Tickets", "Counter_Tickets", 6},
                         {"Fuel", "Counter_Fuel", 1}};
  engine::Ref<Animation::RewardEffectController> rewardsRef(rewards);
  for (int i = 0; i < 4; ++i) {
    // The four columns are centred at 150, 410, 670 and 930; each holds a counter at the top and
    // its button below.
    float x = 150 + i * 260;
    engine::ui::Image* box = Box(kinds[i].counter, p, x, 1300, 230, 80, Color(1, 1, 1, 0.85f), "uikit_round");
    engine::ui::Text* count = Label("Count", box->transform(), 115, 40, 220, 70, std::string(kinds[i].name) + " 0", 34);
    auto* button = MakeButton(p, (std::string("Btn_Reward") + kinds[i].name).c_str(), kinds[i].name, x, 1560, 230, 100,
                              Color(0.95f, 0.55f, 0.2f));
    engine::Ref<engine::Transform> from(button->transform()), to(box->transform());
    engine::Ref<engine::ui::Text> countRef(count);
    // Kept on the heap because the click handler and the landing callbacks hold copies of it; they
    // must all add to one total. Each kind of reward has its own.
    auto total = std::make_shared<int>(0);
    int amount = kinds[i].amount;
    std::string name = kinds[i].name;
    OnClick(button, [rewardsRef, from, to, countRef, total, amount, name, i] {
      if (!rewardsRef || !from || !to) return;
      Vector3 a = from->position(), b = to->position();
      // Even kinds swing left and odd ones right. Positions are in world space, so the 180 layout
      // units are multiplied by the world scale: at a scale of 0.5, coins bend by -90.
      float bend = (i % 2 ? 1.0f : -1.0f) * 180 * (from->lossyScale().x);
      // Start, a point half-way up that is pushed sideways, and the counter: the middle point
      // makes the flight an arc instead of a straight line.
      std::vector<Vector2> points = {{a.x, a.y}, {a.x + bend, (a.y + b.y) / 2}, {b.x, b.y}};
      int radius = static_cast<int>(60 * from->lossyScale().x);
      engine::Ref<Animation::RewardEffectController> r = rewardsRef;
      // The total rises here, when the effect reports back, not at the tap. The amount then
      // appears 60 scaled units below the counter; the refs are tested again because time has
      // passed.
      auto landed = [r, to, countRef, total, amount, name] {
        *total += amount;
        if (countRef) countRef->text = name + " " + std::to_string(*total);
        if (r && to) {
          Vector3 at = to->position();
          r->ShowRewardAmount(Vector2(at.x, at.y - 60 * to->lossyScale().x), amount);
        }
      };
      // The star effect is the one that is told the amount; for the others, amount affects just
      // the total and the text shown on landing.
      switch (i) {
        case 0: rewardsRef->RunEffectCoin(points, landed, radius); break;
        case 1: rewardsRef->RunEffectStar(amount, points, landed, radius); break;
        case 2: rewardsRef->RunEffectGoldenTicket(points, landed, radius); break;
        default: rewardsRef->RunEffectFuel(points, landed, radius); break;
      }
    });
  }

  // The developer overlay, on and off (it stays on across scenes until switched off).
  OnClick(MakeButton(p, "Btn_Overlay", "Frame-time overlay", kWidth / 2, 1760, 560, 100, kInk), [] {
    // The overlay's own instance pointer serves as the on/off state, so the button is right even
    // when the overlay was made elsewhere or before this page.
    if (UIHelper::Utils::ShowFPS::instance) {
      engine::Destroy(UIHelper::Utils::ShowFPS::instance->gameObject());
      return;
    }
    GameObject* go = engine::ui::CreateUIObject("ShowFPS");
    go->AddComponent<UIHelper::Utils::ShowFPS>();
  });
}

}  // namespace

// Installs the function that reacts to the list's state instead of animating here. It captures
// this, so it must not be called after the cell is gone.
void GalleryCell::SetAnimation() {
  updateCellMethods = [this](float s) {
    state = s;
    // state keeps the raw value, while the scale uses the clamped one, so size stays between 0.7
    // and 1: a state of 0.5 gives 0.85, and 1.4 gives 1.
    float k = engine::Mathf::Clamp01(s);
    transform()->SetLocalScale(Vector3(0.7f + 0.3f * k, 0.7f + 0.3f * k, 1));
  };
}

// Activates the object first and then resets its position, so that each opening starts from the
// same place.
void GalleryPanel::SetActive() {
  if (Panel) Panel->SetActive(true);
  ResetPanelAnchored();
}

void GalleryPanel::SetDeactive() {
  if (Panel) Panel->SetActive(false);
}

// An index that matches no page hides them all and leaves every tab unlit. Empty refs are skipped,
// so objects that no longer exist do no harm.
void GalleryPages::Show(int index) {
  page = index;
  for (std::size_t i = 0; i < pages.size(); ++i)
    for (auto& go : pages[i])
      if (go) go->SetActive(static_cast<int>(i) == index);
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (!tabs[i]) continue;
    bool on = static_cast<int>(i) == index;
    if (auto* image = tabs[i]->GetComponent<engine::ui::Image>()) image->color = on ? kBlue : Color(1, 1, 1, 0.9f);
    if (auto* text = tabs[i]->GetComponentInChildren<engine::ui::Text>()) text->color = on ? Color::white : kInk;
  }
}

// Adds GalleryPages first because the lists page stores its panel there. The tabs are made after
// the full-screen pages, which keeps them in front.
void BuildWidgetPages(engine::Transform* canvas, std::vector<engine::Ref<engine::GameObject>> tweenPage) {
  auto* pages = canvas->gameObject()->AddComponent<GalleryPages>();
  GameObject* lists = MakePage("Lists", canvas);
  GameObject* wheel = MakePage("Wheel", canvas);
  BuildListsPage(lists, pages);
  BuildWheelPage(wheel);
  // The order must match the tab names below: a tab passes its loop index to Show, and Show uses
  // it as the index into this list.
  pages->pages = {std::move(tweenPage), {lists}, {wheel}};
  const char* names[3] = {"Tweens", "Lists, sliders, panel", "Wheel, rewards"};
  const char* objects[3] = {"Tab_Tweens", "Tab_Lists", "Tab_Wheel"};
  const float widths[3] = {260, 420, 340};
  float x = 20;
  engine::Ref<GalleryPages> ref(pages);
  for (int i = 0; i < 3; ++i) {
    // x is the tab's left edge and MakeButton wants the centre. The tabs start at 20, 290 and 720,
    // so their centres are 150, 500 and 890, and the last one ends at 1060, 20 short of the right
    // edge.
    auto* tab = MakeButton(canvas, objects[i], names[i], x + widths[i] / 2, 60, widths[i], 84);
    x += widths[i] + 10;
    pages->tabs.push_back(tab->gameObject());
    OnClick(tab, [ref, i] { if (ref) ref->Show(i); });
  }
  // Comes last because Show walks both pages and tabs; run earlier, it would leave later tabs
  // uncoloured.
  pages->Show(0);
}

}  // namespace uikit
