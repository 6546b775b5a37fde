// The frame-time overlay: one at a time, its text every fifth frame, no rate from no time.
#include "uikit/UIHelper/Utils/ShowFPS.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

using engine::GameObject;
using UIHelper::Utils::ShowFPS;

namespace {

ShowFPS* MakeOverlay() {
  GameObject* go = engine::ui::CreateUIObject("ShowFPS");
  return go->AddComponent<ShowFPS>();
}

TEST(ShowFPS, TextOnEveryFifthFrameFromTheSmoothedFrameTime) {
  test::TestWorld w;
  ShowFPS* fps = MakeOverlay();
  // The frame time is smoothed, so many equal frames are needed before it settles at 1/60 s.
  w.Frames(300, 1.0f / 60);
  EXPECT_NEAR(fps->_deltaTime, 1.0f / 60, 1e-5f);
  while (w.world.time.frameCount % 5 != 4) w.Frames(1);
  w.Frames(1);  // a multiple of five
  // 1000 / 60 is 16.67 ms, shown with one decimal.
  EXPECT_EQ(fps->text, "16.7 ms (60 fps)");
  EXPECT_NEAR(fps->msec, 16.67f, 0.01f);
  // The next four frames leave it as it is, however long they take.
  w.Frames(4, 0.1f);
  EXPECT_EQ(fps->text, "16.7 ms (60 fps)");
  w.Frames(1, 0.1f);
  // The slow frames went into the smoothed time all along, but the text shows them only at this
  // multiple of five.
  EXPECT_NE(fps->text, "16.7 ms (60 fps)");
  auto* label = fps->GetComponentInChildren<engine::ui::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, fps->text);
  EXPECT_EQ(label->color, engine::Color(0, 1, 0, 1));
  EXPECT_EQ(fps->style.fontSize, engine::Screen::height() / 30);
  EXPECT_EQ(fps->rect1.y, 40);
}

TEST(ShowFPS, NoFrameTimeGivesNoRate) {
  test::TestWorld w;
  ShowFPS* fps = MakeOverlay();
  // Ten frames include a multiple of five, so the text is written. Dividing by a zero frame time
  // would give an infinite rate; 0 is expected.
  w.Frames(10, 0);
  EXPECT_EQ(fps->_deltaTime, 0);
  EXPECT_EQ(fps->fps, 0);
  EXPECT_EQ(fps->text, "0.0 ms (0 fps)");
}

TEST(ShowFPS, ASecondOverlayRemovesItselfAndTheFirstOutlivesTheScene) {
  test::TestWorld w;
  // The new scene builds its own overlay, which must give way to the one already registered as the
  // instance.
  engine::SceneRegistry::Register("Next", -1, [] { MakeOverlay(); });
  ShowFPS* first = MakeOverlay();
  EXPECT_EQ(ShowFPS::instance, first);
  // Tells whether the first overlay survived without touching a pointer that may be dead.
  engine::Ref<ShowFPS> firstRef(first);
  w.world.LoadSceneAsync("Next");
  // The load is asynchronous and needs frames to finish.
  w.Frames(3);
  ASSERT_TRUE(firstRef);
  EXPECT_EQ(ShowFPS::instance, first);
  int overlays = 0;
  // Counting the roots shows that the second object is gone, not merely ignored by the instance
  // pointer.
  for (GameObject* root : w.world.roots())
    if (root->GetComponent<ShowFPS>()) ++overlays;
  EXPECT_EQ(overlays, 1);
  EXPECT_NE(ShowFPS::DeviceText().find("processorCount: "), std::string::npos);
}

}  // namespace
