// The interface end to end: a menu screen over a few lit shapes, tapped by a scripted finger,
// headless and in a real window under a virtual display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"
#include "support/WindowTestKit.h"

using namespace engine;

namespace {

// The cast is unchecked: use it on objects made by ui::CreateUIObject, not on plain ones from
// GameObject::Create.
ui::RectTransform* RT(GameObject* go) { return static_cast<ui::RectTransform*>(go->transform()); }

// A finger: presses and lets go over a point of an element some frames after it starts, as a
// tap would. In a window a stray pointer motion from the display could carry the release
// elsewhere, so with `landed` set it taps again (a few times at most) until that holds.
class TapInjector : public Behaviour {
 public:
  Ref<ui::RectTransform> target;
  Vector2 at{0.5f, 0.5f};  // fraction of the target's rectangle
  // Counted in updates: with 3, the first two return early and the third taps.
  int afterFrames = 3;
  int maxTaps = 1;
  // May be left empty; then the number of taps alone decides when the finger is done.
  std::function<bool()> landed;
  int taps = 0;
  // True once the taps are used up, or earlier if one was made and `landed` holds. With the
  // default of one tap it turns true right after that tap, whether or not it hit anything.
  bool done() const { return taps >= maxTaps || (taps > 0 && landed && landed()); }

  void Update() override {
    if (!target || done()) return;
    if (++frames_ < afterFrames) return;
    // Spaces the taps at least four updates apart: after one on update 10, updates 11 to 13 return
    // here and 14 may tap again.
    if (taps > 0 && frames_ - lastTap_ < 4) return;  // give the last one time to land
    // Read afresh for every tap, so the point follows the layout if the target has moved or been
    // resized since.
    Rect r = target->GetScreenRect();
    Vector2 p(r.xMin() + r.width * at.x, r.yMin() + r.height * at.y);
    // The move comes first so that the pointer is already over the target when the press arrives.
    // All three events are queued within one update, at the same point.
    Input::PushPointerMove(p);
    Input::PushPointerDown(p);
    Input::PushPointerUp(p);
    lastTap_ = frames_;
    ++taps;
  }

 private:
  int frames_ = 0;
  // Means nothing until taps is above zero, which is why Update checks taps first.
  int lastTap_ = 0;
};

// Handles to the parts of the menu that the tests tap, measure or sample, plus the click counts.
// The button listeners hold a reference to this object, so it must neither move nor go away while
// clicks can still arrive.
struct Menu {
  Ref<ui::Image> panel;
  Ref<ui::Text> title;
  Ref<ui::Button> play, settings;
  Ref<ui::Slider> volume;
  Ref<ui::ScrollRect> list;
  std::vector<Ref<ui::Image>> rows;
  Ref<MeshRenderer> cube, sphere, prism;
  int playClicks = 0, settingsClicks = 0;
};

// The window test's colour ranges are written around these values. kPlay, for example, is about
// (250, 143, 31) in bytes, and its check wants red above 190, green between 90 and 190 and blue
// below 90.
const Color kPanel(0.13f, 0.50f, 0.72f, 1);
const Color kPlay(0.98f, 0.56f, 0.12f, 1);
const Color kSettings(0.86f, 0.28f, 0.52f, 1);
const Color kFill(0.30f, 0.85f, 0.40f, 1);
const Color kTrack(0.20f, 0.25f, 0.35f, 1);
const Color kRowA(0.96f, 0.95f, 0.90f, 1);
const Color kRowB(0.85f, 0.90f, 0.98f, 1);

// An element anchored to the top centre of its parent: `top` reference pixels down from it.
GameObject* TopBox(const std::string& name, GameObject* parent, float x, float top, float w, float h) {
  GameObject* go = ui::CreateUIObject(name, parent->transform());
  RT(go)->SetAnchors(Vector2(0.5f, 1), Vector2(0.5f, 1));
  RT(go)->SetPivot(Vector2(0.5f, 1));
  // y grows upwards, so the distance down from the parent's top edge is negated.
  RT(go)->SetAnchoredPosition(Vector2(x, -top));
  RT(go)->SetSizeDelta(Vector2(w, h));
  return go;
}

// Puts the text on a child stretched over the parent, so the parent keeps its own image as a
// background. The text is returned for callers to adjust further, for instance to make it bold.
ui::Text* Label(GameObject* parent, const std::string& text, float size, Color color, ui::TextAnchor align) {
  GameObject* go = ui::CreateUIObject("Label", parent->transform());
  RT(go)->Stretch();
  auto* t = go->AddComponent<ui::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  return t;
}

// Both buttons share one row, 230 below the panel's top. Being 420 wide and centred at x = -240
// and 240, they leave a gap of 60 between them (-30 to 30).
ui::Button* MenuButton(const std::string& name, GameObject* parent, float x, Color color, const std::string& text) {
  GameObject* go = TopBox(name, parent, x, 230, 420, 140);
  go->AddComponent<ui::Image>()->color = color;
  Label(go, text, 48, Color::white, ui::TextAnchor::MiddleCenter)->bold = true;
  return go->AddComponent<ui::Button>();
}

// Returns the renderer because the tests reach the shape's position through it, to find where it
// appears on screen.
MeshRenderer* Shape(PrimitiveType type, const char* name, Vector3 at, Vector3 euler, float size, Color color) {
  GameObject* go = Primitives::Create(type, name);
  go->transform()->SetPosition(at);
  go->transform()->SetEulerAngles(euler);
  go->transform()->SetLocalScale(Vector3(size, size, size));
  auto* r = go->GetComponent<MeshRenderer>();
  r->material()->color = color;
  return r;
}

// The menu: a panel over the top half with a title, two buttons, a volume slider and a list
// of a dozen rows; a cube, a sphere and a hexagonal prism under a light in the bottom half.
void BuildMenu(World& world, Menu& m) {
  world.BeginBatch();
  auto* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  camGo->transform()->SetPosition(Vector3(0, 0, -7));
  camGo->AddComponent<Camera>()->backgroundColor = Color(0.08f, 0.09f, 0.14f, 1);
  auto* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles(Vector3(40, -30, 0));
  sun->AddComponent<Light>();

  m.cube = Shape(PrimitiveType::Cube, "Cube", Vector3(-1.4f, -2.2f, 0), Vector3(20, 35, 0), 0.9f, Color(0.9f, 0.15f, 0.15f, 1));
  m.sphere = Shape(PrimitiveType::Sphere, "Sphere", Vector3(0, -2.2f, 0), Vector3(0, 0, 0), 1.0f, Color(1, 0.85f, 0.1f, 1));
  m.prism = Shape(PrimitiveType::HexPrism, "Prism", Vector3(1.4f, -2.2f, 0), Vector3(-25, 0, 0), 0.9f, Color(0.55f, 0.3f, 0.9f, 1));

  GameObject* canvas = ui::CreateUIObject("Canvas");
  canvas->AddComponent<ui::Canvas>();
  GameObject* panel = ui::CreateUIObject("Panel", canvas->transform());
  // Anchored along the whole top edge, so the width is relative: -80 makes the panel 80 narrower
  // than the canvas, 40 on either side. The height of 1040 is absolute because both anchors have
  // the same y.
  RT(panel)->SetAnchors(Vector2(0, 1), Vector2(1, 1));
  RT(panel)->SetPivot(Vector2(0.5f, 1));
  RT(panel)->SetAnchoredPosition(Vector2(0, -40));
  RT(panel)->SetSizeDelta(Vector2(-80, 1040));
  m.panel = panel->AddComponent<ui::Image>();
  m.panel->color = kPanel;

  // Distances from the panel's top, in reference pixels: title 30 to 200, buttons 230 to 370,
  // slider 420 to 470, list 520 to 1000. The panel ends at 1040, which leaves a bare strip under
  // the list that the window test samples.
  GameObject* title = TopBox("Title", panel, 0, 30, 940, 170);
  m.title = Label(title, "Chào mừng bạn đến với Tollivex! Hôm nay chơi trò gì?", 54, Color::white,
                  ui::TextAnchor::MiddleCenter);
  m.title->bold = true;

  m.play = MenuButton("Btn_Play", panel, -240, kPlay, "Chơi ngay");
  m.play->onClick.AddListener([&m] { ++m.playClicks; });
  m.settings = MenuButton("Btn_Settings", panel, 240, kSettings, "Cài đặt");
  m.settings->onClick.AddListener([&m] { ++m.settingsClicks; });

  GameObject* slider = TopBox("Slider_Volume", panel, 0, 420, 880, 50);
  slider->AddComponent<ui::Image>()->color = kTrack;
  GameObject* fillArea = ui::CreateUIObject("Fill Area", slider->transform());
  RT(fillArea)->Stretch();
  GameObject* fill = ui::CreateUIObject("Fill", fillArea->transform());
  // With no extra size the fill is exactly as large as its anchors make it.
  RT(fill)->SetSizeDelta(Vector2(0, 0));
  fill->AddComponent<ui::Image>()->color = kFill;
  GameObject* handleArea = ui::CreateUIObject("Handle Area", slider->transform());
  // The handle's area covers the full track with no inset, so a tap at three quarters of the track
  // is expected to give a value of 0.75.
  RT(handleArea)->Stretch();
  GameObject* handle = ui::CreateUIObject("Handle", handleArea->transform());
  RT(handle)->SetSizeDelta(Vector2(50, 30));
  handle->AddComponent<ui::Image>()->color = Color::white;
  // The image on this same object is the track; the fill and the handle have to exist by now, as
  // the slider is pointed at them next.
  m.volume = slider->AddComponent<ui::Slider>();
  m.volume->fillRect = RT(fill);
  m.volume->handleRect = RT(handle);

  GameObject* view = TopBox("Scroll View", panel, 0, 520, 880, 480);
  view->AddComponent<ui::Image>()->color = Color(0.07f, 0.12f, 0.20f, 1);
  // Clips the rows to the view. The list is far taller than the view, so without this the lower
  // rows would be drawn over the panel and beyond it.
  view->AddComponent<ui::Mask>();
  m.list = view->AddComponent<ui::ScrollRect>();
  m.list->horizontal = false;
  GameObject* content = ui::CreateUIObject("Content", view->transform());
  RT(content)->SetAnchors(Vector2(0, 1), Vector2(1, 1));
  // With the pivot on the top edge the content grows downwards as its height is fitted, and the
  // first row stays at the top of the view.
  RT(content)->SetPivot(Vector2(0.5f, 1));
  RT(content)->SetSizeDelta(Vector2(0, 0));
  auto* column = content->AddComponent<ui::VerticalLayoutGroup>();
  column->padding = ui::RectOffset{10, 10, 10, 10};
  column->spacing = 10;
  column->childControlWidth = true;
  // The height follows from the rows: 10 + 12 * 90 + 11 * 10 + 10 = 1210, against a view of 480.
  // Changing the padding, the spacing or the row height also changes the sums in the layout test.
  content->AddComponent<ui::ContentSizeFitter>()->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
  m.list->content = RT(content);
  const char* fruits[] = {"Xoài", "Chuối", "Dứa", "Vải", "Nhãn", "Măng cụt",
                          "Chôm chôm", "Sầu riêng", "Đu đủ", "Thanh long", "Bưởi", "Khế"};
  for (int i = 0; i < 12; ++i) {
    GameObject* row = ui::CreateUIObject("Row_" + std::to_string(i + 1), content->transform());
    RT(row)->SetSizeDelta(Vector2(100, 90));
    auto* img = row->AddComponent<ui::Image>();
    // Rows alternate, starting with kRowA at index 0, the row whose colour the window test
    // samples.
    img->color = i % 2 ? kRowB : kRowA;
    m.rows.push_back(img);
    ui::Text* t = Label(row, "  Hàng " + std::to_string(i + 1) + ": " + fruits[i], 40, Color(0.1f, 0.12f, 0.2f, 1),
                        ui::TextAnchor::MiddleLeft);
    // Lets a tap pass through the text to the row beneath it.
    t->raycastTarget = false;
  }
  world.EndBatch();
  // Set without notifying listeners. 0.4 is also the value the tests rely on: taps elsewhere must
  // leave it alone, and the fill must cover 0.1 of the track but not 0.9.
  m.volume->SetValueWithoutNotify(0.4f);
}

// Call this after the menu is built, since the target must exist. The finger starts with the
// default timing and a single tap; change its fields before the first frame runs.
TapInjector* Finger(GameObject* target, Vector2 at = Vector2(0.5f, 0.5f)) {
  auto* go = GameObject::Create("Finger");
  auto* f = go->AddComponent<TapInjector>();
  f->target = RT(target);
  f->at = at;
  return f;
}

// The window size the desktop backend opens with, for the headless runs.
class ScreenSize {
 public:
  // The old size is read in the initialiser list, before the body replaces it, and the destructor
  // puts it back.
  ScreenSize(int w, int h) : w_(Screen::width()), h_(Screen::height()) { Screen::SetSize(w, h); }
  ~ScreenSize() { Screen::SetSize(w_, h_); }

 private:
  int w_, h_;
};

}  // namespace

TEST(ShowcaseInterface, HeadlessTapsReachTheirControls) {
  struct Case {
    const char* what;
    // A function rather than an object, because every case builds its own menu inside the loop.
    GameObject* (*target)(Menu&);
    Vector2 at;
    int play, settings;
    float volume;
    const char* recorded;  // the press the event system records, if a button
  };
  // The edge case taps 21 reference pixels from the button's left side and 14 below its top, which
  // shows that the whole rectangle responds and not just the label. The row case must change
  // nothing at all.
  const Case cases[] = {
      {"play button", [](Menu& m) { return m.play->gameObject(); }, {0.5f, 0.5f}, 1, 0, 0.4f, "Canvas/Panel/Btn_Play"},
      {"settings button edge", [](Menu& m) { return m.settings->gameObject(); }, {0.05f, 0.9f}, 0, 1, 0.4f,
       "Canvas/Panel/Btn_Settings"},
      {"slider at three quarters", [](Menu& m) { return m.volume->gameObject(); }, {0.75f, 0.5f}, 0, 0, 0.75f, nullptr},
      {"a row of the list", [](Menu& m) { return m.rows[1]->gameObject(); }, {0.5f, 0.5f}, 0, 0, 0.4f, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the world so that it is destroyed after it: the world sees one screen size
    // for its whole life.
    ScreenSize screen(540, 960);
    test::TestWorld tw;
    Menu m;
    BuildMenu(tw.world, m);
    TapInjector* finger = Finger(c.target(m), c.at);
    // The cap of 30 frames ends the loop even if the finger never taps, and the check on taps then
    // reports it.
    for (int i = 0; i < 30 && !finger->done(); ++i) tw.Frames(1);
    // done() turns true as soon as the tap is queued, so these frames give the event system time
    // to handle it before the counts are read.
    tw.Frames(2);
    EXPECT_EQ(finger->taps, 1);
    EXPECT_EQ(m.playClicks, c.play);
    EXPECT_EQ(m.settingsClicks, c.settings);
    EXPECT_NEAR(m.volume->value(), c.volume, 0.01f);
    auto* es = ui::EventSystem::current();
    ASSERT_NE(es, nullptr);
    if (c.recorded)
      EXPECT_EQ(es->clickedButtons, std::vector<std::string>{c.recorded});
    else
      EXPECT_TRUE(es->clickedButtons.empty());
  }
}

TEST(ShowcaseInterface, HeadlessLayoutPlacesTheMenu) {
  ScreenSize screen(540, 960);
  test::TestWorld tw;
  Menu m;
  BuildMenu(tw.world, m);
  tw.Frames(2);
  // Half-size window: the panel spans the top, 20 pixels in from the sides and the top.
  Rect panel = m.panel->rectTransform()->GetScreenRect();
  // The window shows the 1080 x 1920 reference at half size and y grows upwards: the 40 above the
  // panel become 960 - 20 = 940, and its height of 1040 becomes 520.
  EXPECT_NEAR(panel.xMin(), 20, 0.5f);
  EXPECT_NEAR(panel.xMax(), 520, 0.5f);
  EXPECT_NEAR(panel.yMax(), 940, 0.5f);
  EXPECT_NEAR(panel.height, 520, 0.5f);
  // The list's content grew to its twelve rows and starts at the top of the view.
  Rect view = m.list->gameObject()->GetComponent<ui::Image>()->rectTransform()->GetScreenRect();
  // rect() is in reference pixels, while GetScreenRect() is in window pixels; that is why the
  // padding of 10 counts as 5 in the next check.
  EXPECT_NEAR(m.list->content->rect().height, 10 + 12 * 90 + 11 * 10 + 10, 0.5f);
  EXPECT_NEAR(m.rows[0]->rectTransform()->GetScreenRect().yMax(), view.yMax() - 5, 0.5f);
  // The last row begins 10 + 11 * (90 + 10) = 1110 reference pixels down, well past the view's
  // 480.
  EXPECT_LT(m.rows[11]->rectTransform()->GetScreenRect().yMax(), view.yMin());  // clipped away below
  // The shapes sit below the panel.
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  // The panel's lower edge is at 940 - 520 = 420, so the centres must lie between 60 and 360. The
  // 60 pixel margins leave room for the shapes around their centres.
  for (MeshRenderer* r : {m.cube.get(), m.sphere.get(), m.prism.get()}) {
    Vector3 s = cam->WorldToScreenPoint(r->transform()->position());
    EXPECT_GT(s.x, 0);
    EXPECT_LT(s.x, 540);
    EXPECT_GT(s.y, 60);
    EXPECT_LT(s.y, panel.yMin() - 60);
  }
}

TEST(ShowcaseInterface, WindowTapReachesTheButtonAndTheScreenshotShowsTheMenu) {
  TOLLIVEX_VIRTUAL_DISPLAY(x);

  test::TestWorld tw;
  Menu m;
  BuildMenu(tw.world, m);
  TapInjector* finger = Finger(m.play->gameObject());
  // With three taps allowed, they fall on updates 10, 14 and 18 unless an earlier one registers a
  // click.
  finger->afterFrames = 10;  // after the window has settled under the pointer
  finger->maxTaps = 3;
  finger->landed = [&m] { return m.playClicks > 0; };

  const std::string shot = (tw.dir.path() / "menu.png").string();
  // Runs the world to the end before returning; the finger does its tapping from Update meanwhile.
  // The world and its layout stay alive afterwards, and the checks below ask them where to look in
  // the picture.
  DesktopResult r = test::RunWindowed(x, tw.world, 2.5, shot, "TOLLIVEX_KEEP_MENU_SHOT");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.screenshot, shot);

  // Lower bounds, because a repeated tap is allowed here. A click on the other button is not.
  EXPECT_GE(finger->taps, 1);
  EXPECT_GE(m.playClicks, 1);
  EXPECT_EQ(m.settingsClicks, 0);

  test::Picture pic;
  ASSERT_TRUE(pic.Load(shot));
  ASSERT_EQ(pic.width(), 540);
  ASSERT_EQ(pic.height(), 960);
  // Takes fractions of an element's rectangle, with y growing upwards, so the sample points follow
  // the layout instead of being fixed pixels.
  auto inside = [](Ref<ui::Image>& img, float fx, float fy) {
    Rect rr = img->rectTransform()->GetScreenRect();
    return Vector2(rr.xMin() + rr.width * fx, rr.yMin() + rr.height * fy);
  };
  // Works for the buttons and the slider alike, since the builder puts the background image on the
  // same object as the control.
  auto imageOf = [](ui::Selectable* s) { return Ref<ui::Image>(s->gameObject()->GetComponent<ui::Image>()); };
  Ref<ui::Image> play = imageOf(m.play), settings = imageOf(m.settings), track = imageOf(m.volume);
  Ref<ui::Image> view(m.list->gameObject()->GetComponent<ui::Image>());
  Rect viewRect = view->rectTransform()->GetScreenRect();
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  // The projected centre of a shape; the depth is dropped.
  auto onScreen = [&](MeshRenderer* r) {
    Vector3 s = cam->WorldToScreenPoint(r->transform()->position());
    return Vector2(s.x, s.y);
  };
  struct Expect {
    const char* what;
    Vector2 at;
    bool (*ok)(test::Pixel);
  };
  // The points avoid whatever is drawn on top: 0.08 across a button lies beside its centred label,
  // 0.95 across a row is clear of its left-aligned text, and 0.03 across the panel is 30 reference
  // pixels in, where the slider and the list start at 60.
  const Expect expects[] = {
      {"play button, beside its label", inside(play, 0.08f, 0.5f),
       [](test::Pixel p) { return p.r > 190 && p.g > 90 && p.g < 190 && p.b < 90; }},
      {"settings button", inside(settings, 0.08f, 0.5f),
       [](test::Pixel p) { return p.r > 170 && p.g < 120 && p.b > 80 && p.b < 180; }},
      {"panel beside the controls", inside(m.panel, 0.03f, 0.5f),
       [](test::Pixel p) { return p.b > 150 && p.g > 90 && p.g < 170 && p.r < 80; }},
      {"panel under the list, where the clipped rows would be", Vector2(270, viewRect.yMin() - 8),
       [](test::Pixel p) { return p.b > 150 && p.g > 90 && p.g < 170 && p.r < 80; }},
      {"first row of the list", inside(m.rows[0], 0.95f, 0.5f),
       [](test::Pixel p) { return p.r > 210 && p.g > 210 && p.b > 200; }},
      {"slider fill", inside(track, 0.1f, 0.5f), [](test::Pixel p) { return p.g > 170 && p.r < 120 && p.b < 140; }},
      {"slider track past the handle", inside(track, 0.9f, 0.5f),
       [](test::Pixel p) { return p.r < 80 && p.g < 90 && p.b > 60 && p.b < 120; }},
      {"lit red cube", onScreen(m.cube), [](test::Pixel p) { return p.r > 100 && p.g < 80 && p.b < 80; }},
      {"lit yellow sphere", onScreen(m.sphere), [](test::Pixel p) { return p.r > 150 && p.g > 120 && p.b < 80; }},
      {"lit violet prism", onScreen(m.prism),
       [](test::Pixel p) { return p.b > 110 && p.r > 50 && p.g < 110 && p.b > p.g + 40; }},
      {"background in the corner", Vector2(8, 8), [](test::Pixel p) { return p.r < 60 && p.g < 60 && p.b < 70; }},
  };
  for (const Expect& e : expects) {
    test::Pixel p = pic.AtWindow(e.at);
    EXPECT_TRUE(e.ok(p)) << e.what << " at (" << e.at.x << ", " << e.at.y << ") is " << p.r << ", " << p.g << ", "
                         << p.b;
  }
  // The title is drawn in white over the panel.
  Rect title = m.title->rectTransform()->GetScreenRect();
  // Counts over the whole title box, since the exact place of the letters depends on how the text
  // wraps. The panel behind has a red of about 33, so it adds nothing to the count.
  int white = pic.Count([](test::Pixel p) { return p.r > 220 && p.g > 220 && p.b > 220; }, title);
  EXPECT_GT(white, 400) << "white pixels in the title";
}
