// The gallery headless: every tween kind and preset moves, the toast buttons show toasts, and
// leaving the scene stops its tweens.
#include "uikit/scenes/TweenGallery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"
#include "uikit/Tarnwick/Common/AndroidBridge.h"
#include "uikit/Tarnwick/Common/ToastMessage.h"
#include "uikit/UIHelper/UI/Animation/AnimationUIBase.h"
#include "uikit/UIHelper/UI/Animation/AnimationUIManager.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using UIHelper::UI::Animation::AnimationUIManager;

namespace {

// A snapshot of the properties the gallery's tweens may change. Alpha starts at 1 and text and
// colour at their defaults, so an object without that component compares equal from one sample to
// the next.
struct Pose {
  Vector2 anchored;
  Vector3 scale, euler;
  float alpha = 1;
  std::string text;
  engine::Color color;
};

Pose Read(engine::ui::RectTransform* rt) {
  Pose p{rt->anchoredPosition(), rt->localScale(), rt->localEulerAngles()};
  if (auto* g = rt->gameObject()->GetComponent<engine::ui::CanvasGroup>()) p.alpha = g->alpha;
  if (auto* t = rt->gameObject()->GetComponent<engine::ui::Text>()) p.text = t->text;
  if (auto* i = rt->gameObject()->GetComponent<engine::ui::Image>()) p.color = i->color;
  return p;
}

// One changed property is enough, so the same test serves a fade, a turn, a counter or a path. The
// comparison is exact, and even a tiny step counts as movement.
bool Moved(const Pose& a, const Pose& b) {
  return a.anchored != b.anchored || a.scale != b.scale || a.euler != b.euler || a.alpha != b.alpha ||
         a.text != b.text || a.color != b.color;
}

// Both scenes are registered before the load. The bridge is reset first too, so that the greeting
// sent as the gallery starts is the first call a test sees.
struct GalleryWorld : test::TestWorld {
  GalleryWorld() {
    engine::SceneRegistry::Register(uikit::kGalleryScene, -1, uikit::BuildTweenGallery);
    engine::SceneRegistry::Register("Empty", -1, [] {});
    Tarnwick::Common::AndroidBridge::Set(nullptr);
    world.LoadSceneNow(uikit::kGalleryScene);
  }
  // Looks the gallery up afresh on each call and gives null if there is no canvas or the canvas
  // does not carry it.
  uikit::TweenGallery* gallery() {
    GameObject* canvas = GameObject::Find("Canvas");
    return canvas ? canvas->GetComponent<uikit::TweenGallery>() : nullptr;
  }
};

TEST(TweenGallery, EveryKindAndPresetMoves) {
  GalleryWorld w;
  w.Frames(2);
  uikit::TweenGallery* g = w.gallery();
  ASSERT_NE(g, nullptr);
  std::vector<std::pair<std::string, engine::ui::RectTransform*>> movers = {
      {"alpha", g->alpha.get()},   {"scale", g->scale.get()}, {"squash", g->squash.get()},
      {"rotate", g->rotate.get()}, {"move", g->move.get()},   {"path", g->path.get()},
      {"value", g->number.get()},  {"update", g->update.get()}};
  ASSERT_EQ(g->presetDots.size(), 12u);
  for (std::size_t i = 0; i < g->presetDots.size(); ++i) movers.push_back({"preset " + std::to_string(i), g->presetDots[i].get()});
  // Sampled over several seconds: each one changes between samples, again and again.
  std::vector<Pose> before;
  for (auto& [name, rt] : movers) {
    ASSERT_NE(rt, nullptr) << name;
    before.push_back(Read(rt));
  }
  // Each sample is compared with the one just before it, not with the start, so a tween that plays
  // once and stops fails at a later sample. The six samples cover 4.2 seconds.
  for (int sample = 0; sample < 6; ++sample) {
    w.Seconds(0.7);
    for (std::size_t i = 0; i < movers.size(); ++i) {
      Pose now = Read(movers[i].second);
      EXPECT_TRUE(Moved(before[i], now)) << movers[i].first << " at sample " << sample;
      before[i] = now;
    }
  }
  ASSERT_TRUE(AnimationUIManager::instance);
  // Eight named movers and twelve preset dots make 20, the least number of subscriptions expected
  // while all are running.
  EXPECT_GE(AnimationUIManager::instance->updateEvent.count(), 20);
}

TEST(TweenGallery, ButtonsShowToastsAndLeavingStopsTheTweens) {
  GalleryWorld w;
  w.Frames(2);
  auto* bridge = Tarnwick::Common::AndroidBridgeStandIn::Current();
  ASSERT_NE(bridge, nullptr);
  ASSERT_EQ(bridge->calls.size(), 1u);  // the greeting
  GameObject::Find("Canvas/Btn_ShortToast")->GetComponent<engine::ui::Button>()->Press();
  ASSERT_EQ(bridge->calls.size(), 2u);
  // Index 0 is the greeting, so the first press is call 1.
  EXPECT_EQ(bridge->calls[1].method, "showShortToast");
  ASSERT_TRUE(Tarnwick::Common::ToastMessage::current);
  EXPECT_EQ(Tarnwick::Common::ToastMessage::current->text, "A short toast");
  GameObject::Find("Canvas/Btn_LongToast")->GetComponent<engine::ui::Button>()->Press();
  EXPECT_EQ(bridge->calls.back().method, "showLongToast");

  // Copying the shared pointers keeps the tweens alive after the gallery is destroyed, so their
  // state can still be read below.
  std::vector<std::shared_ptr<UIHelper::UI::Animation::AnimationUIBase>> tweens = w.gallery()->tweens;
  ASSERT_FALSE(tweens.empty());
  w.world.LoadSceneAsync("Empty");
  // Gives the asynchronous load time to remove the old scene and let its tweens be stopped.
  w.Frames(3);
  for (const auto& t : tweens) EXPECT_TRUE(t->isCompleted);
  // Nothing is left subscribed (the ticker itself may have gone with the scene: only the first
  // one of a run is kept across loads).
  if (AnimationUIManager::instance) EXPECT_EQ(AnimationUIManager::instance->updateEvent.count(), 0);
}

}  // namespace
