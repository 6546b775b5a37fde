// The interface's cost: a screen of 300 elements laid out and turned into a draw list.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

RectTransform* RT(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// 30 list rows of 10 elements: a row image with a group, an icon, a label with rich text,
// a button with its label, and five small badges. 300 elements in all.
std::vector<RectTransform*> BuildScreen() {
  std::vector<RectTransform*> rows;
  GameObject* canvas = CreateUIObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* list = CreateUIObject("List", canvas->transform());
  RT(list)->Stretch();
  auto* v = list->AddComponent<VerticalLayoutGroup>();
  v->spacing = 4;
  v->childControlWidth = true;
  for (int r = 0; r < 30; ++r) {
    GameObject* row = CreateUIObject("Row" + std::to_string(r), list->transform());
    RT(row)->SetSizeDelta(Vector2(1000, 60));
    row->AddComponent<Image>()->color = Color(0.2f, 0.2f, 0.3f, 1);
    row->AddComponent<CanvasGroup>();
    GameObject* icon = CreateUIObject("Icon", row->transform());
    RT(icon)->SetAnchors(Vector2(0, 0.5f), Vector2(0, 0.5f));
    RT(icon)->SetSizeDelta(Vector2(50, 50));
    icon->AddComponent<Image>();
    GameObject* label = CreateUIObject("Label", row->transform());
    RT(label)->Stretch();
    label->AddComponent<Text>()->SetText("Day <color=#FFD700>" + std::to_string(r + 1) + "</color> <b>won</b>");
    GameObject* btn = CreateUIObject("Btn", row->transform());
    RT(btn)->SetAnchors(Vector2(1, 0.5f), Vector2(1, 0.5f));
    RT(btn)->SetSizeDelta(Vector2(160, 50));
    btn->AddComponent<Image>();
    btn->AddComponent<Button>();
    GameObject* btnLabel = CreateUIObject("Text", btn->transform());
    RT(btnLabel)->Stretch();
    btnLabel->AddComponent<Text>()->SetText("PLAY");
    for (int b = 0; b < 5; ++b) {
      GameObject* badge = CreateUIObject("Badge", row->transform());
      RT(badge)->SetAnchoredPosition(Vector2(-200.0f + 40 * b, 0));
      RT(badge)->SetSizeDelta(Vector2(30, 30));
      badge->AddComponent<Image>();
    }
    rows.push_back(RT(row));
  }
  return rows;
}

// Something moves every frame (a tween on one row), so the layout is worked out again.
void BM_LayoutAndDrawList300_Moving(benchmark::State& state) {
  World world;
  std::vector<RectTransform*> rows = BuildScreen();
  world.RunFrames(1);
  UiSystem& ui = world.GetSystem<UiSystem>();
  float x = 0;
  std::size_t commands = 0;
  for (auto _ : state) {
    x = x > 100 ? 0 : x + 1;
    rows[7]->SetLocalScale(Vector3(1 + x * 0.001f, 1, 1));
    commands = ui.Build().commands.size();
    benchmark::DoNotOptimize(commands);
  }
  state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_LayoutAndDrawList300_Moving);

void BM_LayoutAndDrawList300_Still(benchmark::State& state) {
  World world;
  BuildScreen();
  world.RunFrames(1);
  UiSystem& ui = world.GetSystem<UiSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(ui.Build().commands.size());
}
BENCHMARK(BM_LayoutAndDrawList300_Still);

void BM_HitTest300(benchmark::State& state) {
  World world;
  BuildScreen();
  world.RunFrames(1);
  EventSystem* es = EventSystem::current();
  float y = 0;
  for (auto _ : state) {
    y = y > 1900 ? 0 : y + 7;
    benchmark::DoNotOptimize(es->RaycastUI(Vector2(900, y)));
  }
}
BENCHMARK(BM_HitTest300);

// A whole frame of the world: pointer events, 30 tweens, layout and the draw list.
void BM_Frame300With30Tweens(benchmark::State& state) {
  World world;
  std::vector<RectTransform*> rows = BuildScreen();
  for (RectTransform* r : rows) Tweens::Scale(r, 1.1f, 1)->SetLoops(-1, LoopType::Yoyo);
  world.RunFrames(1);
  for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_Frame300With30Tweens);

}  // namespace
