// The interface library's cost: a frame of its own tweens, and the gallery screen.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "uikit/UIHelper/UI/Animation/AnimationUIExtension.h"
#include "uikit/UIHelper/UI/Animation/PresetCurves.h"
#include "uikit/scenes/TweenGallery.h"

using namespace engine;
using namespace UIHelper::UI::Animation;

namespace {

// 300 looping tweens on 100 elements: a move, a scale and a fade each, on three presets.
void BM_Frame300LibraryTweens(benchmark::State& state) {
  World world;
  GameObject* canvas = ui::CreateUIObject("Canvas");
  canvas->AddComponent<ui::Canvas>();
  std::vector<std::shared_ptr<AnimationUIBase>> tweens;
  for (int i = 0; i < 100; ++i) {
    GameObject* go = ui::CreateUIObject("Item" + std::to_string(i), canvas->transform());
    go->AddComponent<ui::Image>();
    go->AddComponent<ui::CanvasGroup>();
    tweens.push_back(AnimationUIExtension::DOMove(go, PresetCurves::OutBounce, 1.5f, Vector2(0, i), Vector2(500, i), 0)->SetLoop(-1));
    tweens.push_back(AnimationUIExtension::DOScale(go, PresetCurves::Bobble, 1.1f, Vector3(1, 1, 1), Vector3(2, 2, 1), 0)->SetLoop(-1));
    tweens.push_back(AnimationUIExtension::DOCrossAlpha(go, PresetCurves::InOutElastic, 0.9f, 1, 0, 0)->SetLoop(-1));
  }
  world.RunFrames(3);
  for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_Frame300LibraryTweens);

// A whole headless frame of the gallery scene (its 25 tweens, layout and draw list).
void BM_GalleryFrame(benchmark::State& state) {
  World world;
  SceneRegistry::Register(uikit::kGalleryScene, -1, uikit::BuildTweenGallery);
  world.LoadSceneNow(uikit::kGalleryScene);
  world.RunFrames(3);
  for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_GalleryFrame);

}  // namespace
