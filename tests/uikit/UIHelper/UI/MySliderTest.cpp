// The display-only slider and its two handles.
#include "uikit/UIHelper/UI/MySlider.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"
#include "uikit/UIHelper/UI/Animation/PresetCurves.h"
#include "uikit/UIHelper/UI/SliderHandleBackground.h"
#include "uikit/UIHelper/UI/SliderHandlePiggy.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using namespace UIHelper::UI;

namespace {

// Slider, fill image and needle handle sit on one bar, while the needle is a separate object under
// the canvas, so turning it leaves the bar as it is. SetValue then drives both outputs.
struct SliderWorld : test::TestWorld {
  MySlider* slider;
  engine::ui::Image* fill;
  GameObject* needle;
  SliderWorld() {
    GameObject* canvas = engine::ui::CreateUIObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    GameObject* bar = engine::ui::CreateUIObject("Bar", canvas->transform());
    fill = bar->AddComponent<engine::ui::Image>();
    fill->type = engine::ui::Image::Type::Filled;
    slider = bar->AddComponent<MySlider>();
    slider->imgFill = fill;
    needle = engine::ui::CreateUIObject("Needle", canvas->transform());
    auto* piggy = bar->AddComponent<SliderHandlePiggy>();
    piggy->handle = needle->transform();
    slider->handle = piggy;
  }
};

TEST(MySlider, FillsTheBarAndTurnsTheNeedle) {
  struct Case {
    float value, fill, degrees;
  };
  // A full bar turns the needle by -186 degrees, so 0.25 gives -46.5. Values outside 0 to 1 are
  // clamped for the fill and the needle, but Value() still returns what was set: 2 reads back as 2
  // while the fill is 1.
  const Case cases[] = {{0.25f, 0.25f, -46.5f}, {2, 1, -186}, {-1, 0, 0}, {0, 0, 0}, {1, 1, -186}};
  SliderWorld w;
  for (const Case& c : cases) {
    w.slider->SetValue(c.value);
    EXPECT_EQ(w.slider->Value(), c.value);
    EXPECT_FLOAT_EQ(w.fill->fillAmount, c.fill) << c.value;
    EXPECT_EQ(w.needle->transform()->rotation(), Quaternion::Euler(0, 0, c.degrees)) << c.value;
  }
}

TEST(MySlider, FillIsValueOverTheMaximum) {
  SliderWorld w;
  // The maximum is set first because the fill is worked out when the value is set: 1 / 4 = 0.25.
  w.slider->maxValue = 4;
  w.slider->SetValue(1);
  EXPECT_FLOAT_EQ(w.fill->fillAmount, 0.25f);
  // A bar without a maximum never shows a fill that is not a number.
  w.slider->maxValue = 0;
  // Plain division would give 0 / 0, not a number, and 3 / 0, infinity. The expected fills are 0
  // for no value and 1 for a positive one.
  w.slider->SetValue(0);
  EXPECT_EQ(w.fill->fillAmount, 0);
  w.slider->SetValue(3);
  EXPECT_EQ(w.fill->fillAmount, 1);
}

TEST(MySlider, CurvedTrackHandleFollowsTheBezierAndLooksAhead) {
  SliderWorld w;
  auto* curved = w.slider->gameObject()->AddComponent<SliderHandleBackground>();
  GameObject* handle = engine::ui::CreateUIObject("Handle", w.needle->transform()->parent());
  curved->handle = handle->transform();
  const std::vector<Vector2> points = {{100, 100}, {200, 300}, {400, 300}, {500, 100}};
  for (Vector2 p : points) {
    GameObject* go = engine::GameObject::Create("Point");
    // The points have a depth of 7 while the handle is expected at 0, which shows that only x and
    // y are used.
    go->transform()->SetPosition(Vector3(p.x, p.y, 7));
    curved->paths.push_back(go->transform());
  }
  // From here the slider drives the curved handle in place of the needle.
  w.slider->handle = curved;
  for (float t : {0.0f, 0.5f, 0.9f, 1.0f}) {
    w.slider->SetValue(t);
    Vector2 at = Animation::PresetCurves::GetBrizerRecusive(t, points);
    // The handle faces the point a tenth further along the curve, so for t = 0.5 it looks towards
    // t = 0.6.
    Vector2 ahead = Animation::PresetCurves::GetBrizerRecusive(t + 0.1f, points);
    EXPECT_EQ(handle->transform()->position(), Vector3(at.x, at.y, 0)) << t;
    Vector3 look = Vector3(ahead.x, ahead.y, 0) - Vector3(at.x, at.y, 0);
    // Two points that coincide give no direction to compare, so that case is left out.
    if (look.magnitude() > 1e-3f) {
      EXPECT_EQ(handle->transform()->forward(), look.normalized()) << t;
    }
  }
  w.slider->SetValue(0);
  EXPECT_EQ(handle->transform()->position(), Vector3(100, 100, 0));
  // Values past the ends stay on the track.
  w.slider->SetValue(5);
  // A Bezier curve ends on its last control point, so 5, clamped to 1, gives (500, 100).
  EXPECT_EQ(handle->transform()->position(), Vector3(500, 100, 0));
}

}  // namespace
