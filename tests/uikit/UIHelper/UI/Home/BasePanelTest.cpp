// The pop-in panel's show and hide curves.
#include "uikit/UIHelper/UI/Home/BasePanel.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"
#include "uikit/UIHelper/UI/Animation/PresetCurves.h"

using engine::Vector2;
using engine::Vector3;
using UIHelper::UI::Animation::PresetCurves;

namespace {

// Supplies the methods a concrete panel needs with empty bodies, so that only the base class moves
// the panel.
class TestPanel : public UIHelper::UI::Home::BasePanel {
 public:
  using BasePanel::BasePanel;
  std::string GetPrefabName() override { return "Panel"; }
  void SetActive() override {}
  void SetDeactive() override {}
};

struct PanelWorld : test::TestWorld {
  TestPanel panel{nullptr};
  engine::ui::RectTransform* rt;
  PanelWorld() {
    engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* go = engine::ui::CreateUIObject("Panel", canvas->transform());
    rt = static_cast<engine::ui::RectTransform*>(go->transform());
    // Assigned by hand, so no prefab has to be loaded.
    panel.Panel = go;
  }
};

constexpr float kDt = 0.35f / 20;  // twenty frames a tween

TEST(BasePanel, PopsInOnItsCurves) {
  PanelWorld w;
  w.panel.onVisible();
  EXPECT_EQ(w.rt->anchoredPosition(), Vector2(0, -600));
  EXPECT_EQ(w.rt->localScale(), Vector3(0.00001f, 0.00001f, 0.00001f));
  // Stops at frame 19 because twenty added float steps may fall just short of 1 or just past it;
  // the three frames after the loop cover the end either way. The position overshoots: on frame 17
  // OutBounce is 1.15 and y is -600 + 690 = 90.
  for (int frame = 1; frame <= 19; ++frame) {
    w.Frames(1, kDt);
    float t = frame / 20.0f;
    float s = 0.00001f + (1 - 0.00001f) * PresetCurves::InBounce.Evaluate(t);
    EXPECT_NEAR(w.rt->localScale().x, s, 1e-4f) << frame;
    EXPECT_NEAR(w.rt->anchoredPosition().y, -600 + 600 * PresetCurves::OutBounce.Evaluate(t), 0.05f) << frame;
  }
  w.Frames(3, kDt);
  EXPECT_EQ(w.rt->localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(w.rt->anchoredPosition(), Vector2(0, 0));
}

// Scale and position share one curve, which first swings the other way: on frame 10 its value is
// -0.15, so the panel grows to 1.15 and rises to 90 before it shrinks and drops.
TEST(BasePanel, DropsOutAndCompletesOnceWhenTheShrinkEnds) {
  PanelWorld w;
  int completes = 0;
  w.panel.onInvisible([&] { ++completes; });
  for (int frame = 1; frame <= 19; ++frame) {
    w.Frames(1, kDt);
    float v = PresetCurves::InMiddleBounce.Evaluate(frame / 20.0f);
    EXPECT_NEAR(w.rt->localScale().x, 1 - v, 1e-4f) << frame;
    EXPECT_NEAR(w.rt->anchoredPosition().y, -600 * v, 0.05f) << frame;
  }
  EXPECT_EQ(completes, 0);
  w.Frames(3, kDt);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(w.rt->localScale(), Vector3(0, 0, 0));
  EXPECT_EQ(w.rt->anchoredPosition(), Vector2(0, -600));
  w.Frames(30, kDt);
  EXPECT_EQ(completes, 1);
  // Puts scale and position back at once, without a frame, so a hidden panel can be shown again.
  w.panel.ResetPanelAnchored();
  EXPECT_EQ(w.rt->localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(w.rt->anchoredPosition(), Vector2(0, 0));
}

}  // namespace
