/*
 * Checks the hub's object tree as the player meets it: which canvas lies on top, what a tap
 * reaches and what gets drawn. The rig fixes the window size, builds the hub and puts a counting
 * button in the middle of the form canvas. Each test then covers that button with something and
 * taps the same spot, so the click count tells whether the tap got through.
 */
#include "core/scenes/HubObjects.h"

#include <gtest/gtest.h>

#include "core/hub/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace {

using engine::Vector2;

struct HubObjectsRig {
  test::TestWorld t;
  HubObjects h;
  int clicks = 0;
  engine::ui::Button* button = nullptr;

  // Read before the constructor body changes the size. The screen size outlives the rig, so the
  // destructor puts it back for the tests that follow.
  int oldWidth = engine::Screen::width(), oldHeight = engine::Screen::height();

  ~HubObjectsRig() { engine::Screen::SetSize(oldWidth, oldHeight); }
  HubObjectsRig() {
    engine::Screen::SetSize(540, 960);
    h = BuildHubObjects();
    // A button in the middle of the form canvas.
    engine::GameObject* go = engine::ui::CreateUIObject("Btn_Play", h.formCanvas->transform());
    static_cast<engine::ui::RectTransform*>(go->transform())->SetSizeDelta(Vector2(400, 200));
    go->AddComponent<engine::ui::Image>();
    button = go->AddComponent<engine::ui::Button>();
    // The listener captures this, so the rig must not be copied or moved while the button exists.
    button->onClick.AddListener([this] { ++clicks; });
    t.Frames(1);
  }

  void TapMiddle() {
    // Half of 540 by 960, the window size set in the constructor; the two have to change together.
    Vector2 middle(270, 480);
    engine::Input::PushPointerDown(middle);
    engine::Input::PushPointerUp(middle);
    t.Frames(2);
  }
};

TEST(HubObjectsHubTest, BuildsTheHubWithItsCanvasesAndAHiddenBlocker) {
  HubObjectsRig r;
  HubObjects& h = r.h;
  ASSERT_TRUE(h.hub && h.formCanvas && h.formGroup && h.popupCanvas && h.blocker && h.blockerImage);
  EXPECT_EQ(SceneManager::ins.get(), h.hub);
  EXPECT_EQ(h.hub->obj_BlockInput.get(), h.blocker);
  EXPECT_EQ(h.hub->formCanvas.get(), h.formCanvas);
  EXPECT_EQ(h.hub->popupCanvas.get(), h.popupCanvas);
  EXPECT_EQ(h.formCanvas->gameObject()->name, "Canvas");
  EXPECT_EQ(h.formGroup->gameObject(), h.formCanvas->gameObject());
  EXPECT_LT(h.formCanvas->sortingOrder, h.popupCanvas->sortingOrder);
  // The blocker has no canvas of its own here: its parent carries it, and that one must sort above
  // both the form and the popups.
  EXPECT_LT(h.popupCanvas->sortingOrder, h.blocker->transform()->parent()->gameObject()->GetComponent<engine::ui::Canvas>()->sortingOrder);
  EXPECT_FALSE(h.blocker->activeSelf());
  EXPECT_FALSE(h.hub->isBlockerShowing());
  EXPECT_TRUE(h.blockerImage->raycastTarget);
}

TEST(HubObjectsHubTest, TheBlockerTakesEveryTapAndIsNeverSeen) {
  HubObjectsRig r;
  r.TapMiddle();
  EXPECT_EQ(r.clicks, 1);

  r.h.hub->BlockInput(true);
  r.t.Frames(1);
  r.TapMiddle();
  // Still 1 from the tap before blocking, so the second tap did not reach the button.
  EXPECT_EQ(r.clicks, 1);
  // It covers the whole window, fully transparent.
  auto* rect = static_cast<engine::ui::RectTransform*>(r.h.blocker->transform());
  engine::Rect screen = rect->GetScreenRect();
  EXPECT_NEAR(screen.width, 540, 0.5f);
  EXPECT_NEAR(screen.height, 960, 0.5f);
  const engine::ui::UiDrawList& list = engine::ui::BuildDrawList();
  int fullScreen = 0;
  for (const auto& cmd : list.commands) {
    // One pixel of slack for rounding, as the window is 540 by 960.
    if (cmd.rect.w >= 539 && cmd.rect.h >= 959) {
      ++fullScreen;
      EXPECT_EQ(cmd.color.a, 0);
    }
  }
  // Without this count the loop would also pass if the blocker were not drawn at all.
  EXPECT_EQ(fullScreen, 1);

  r.h.hub->BlockInput(false);
  r.t.Frames(1);
  r.TapMiddle();
  EXPECT_EQ(r.clicks, 2);
}

TEST(HubObjectsHubTest, PopupsLieAboveTheForm) {
  HubObjectsRig r;
  engine::GameObject* popup = engine::ui::CreateUIObject("Popup", r.h.popupCanvas->transform());
  static_cast<engine::ui::RectTransform*>(popup->transform())->Stretch();
  popup->AddComponent<engine::ui::Image>()->color = engine::Color(0, 0, 0, 0.6f);
  r.t.Frames(1);
  r.TapMiddle();
  // A see-through picture on the popup canvas is enough to keep the tap from the button below.
  EXPECT_EQ(r.clicks, 0);
  // Drawn after the form's button.
  const engine::ui::UiDrawList& list = engine::ui::BuildDrawList();
  ASSERT_GE(list.commands.size(), 2u);
  // Commands are listed in drawing order, so the last one lies on top. Its alpha of 0.6 identifies
  // the popup's picture.
  EXPECT_NEAR(list.commands.back().color.a, 0.6f, 1e-4f);
}

}  // namespace
