/*
 * Smooths the frame time in Update and turns it into text in LateUpdate, which also lays both
 * labels out again. Awake claims the static instance or destroys the newcomer's object, and the
 * later steps that build or write labels first check that claim. Start makes the labels, so Layout
 * accepts null ones. The device text is put together once and does not change afterwards.
 */
#include "uikit/UIHelper/Utils/ShowFPS.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "uikit/UIHelper/TextFormat.h"

namespace UIHelper::Utils {

ShowFPS* ShowFPS::instance = nullptr;

namespace {

// The first "cpu MHz" of the processor table, 0 where there is none.
int ProcessorMhz() {
  std::ifstream in("/proc/cpuinfo");
  // A line such as "cpu MHz : 2400.000" gives 2400: atof skips the blanks after the colon and the
  // cast drops the fraction.
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("cpu MHz", 0) != 0) continue;
    auto colon = line.find(':');
    if (colon == std::string::npos) break;
    return static_cast<int>(std::atof(line.c_str() + colon + 1));
  }
  return 0;
}

// Anchors and pivot are both the top-left corner, so Layout can give positions as plain offsets
// from there.
engine::ui::Text* MakeLabel(const char* name, engine::Transform* parent) {
  engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
  auto* rt = static_cast<engine::ui::RectTransform*>(go->transform());
  rt->SetAnchors(engine::Vector2(0, 1), engine::Vector2(0, 1));
  rt->SetPivot(engine::Vector2(0, 1));
  auto* label = go->AddComponent<engine::ui::Text>();
  label->raycastTarget = false;
  return label;
}

}  // namespace

std::string ShowFPS::DeviceText() {
  // The graphics facts are not known to the game: the window's renderer keeps them.
  static const std::string facts = TextFormat::Format(
      "ShaderLevel:{0}\n graphicsMemorySize: {1}\n processorCount: {2}\n processorFrequency: {3}", 33, 0,
      static_cast<int>(std::thread::hardware_concurrency()), ProcessorMhz());
  return facts;
}

void ShowFPS::Awake() {
  // The first one to wake keeps the claim; a later one leaves instance alone and goes with its
  // whole object.
  if (instance && instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  if (engine::World* w = engine::World::current()) w->DontDestroyOnLoad(gameObject());
}

void ShowFPS::OnDestroy() {
  // A duplicate is destroyed too, and without this test its end would clear the claim of the
  // overlay that stays.
  if (instance == this) instance = nullptr;
}

void ShowFPS::Start() {
  if (instance != this) return;
  // Drawn over everything, on a canvas of its own.
  auto* canvas = gameObject()->GetComponent<engine::ui::Canvas>();
  if (!canvas) canvas = gameObject()->AddComponent<engine::ui::Canvas>();
  canvas->sortingOrder = 32000;
  label_ = MakeLabel("FrameTime", transform());
  deviceLabel_ = MakeLabel("DeviceFacts", transform());
  deviceLabel_->text = DeviceText();
  Layout();
}

void ShowFPS::Layout() {
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // On a screen 1920 high, line is 38 and the font size below is 64.
  const float line = std::floor(h / 50);
  rect = engine::Rect(0, 0, w, line);
  rect1 = engine::Rect(0, 40, w, line);
  // Worked out again at each layout, so a size set from outside does not last; the colour and the
  // alignment of the style do.
  style.fontSize = static_cast<int>(h / 30);
  // The rectangles are screen pixels; the canvas lays out in its own units.
  float scale = transform()->lossyScale().x;
  // The scale divides every size below, so zero or less is replaced by 1.
  if (scale <= 0) scale = 1;
  auto place = [&](engine::ui::Text* label, const engine::Rect& r) {
    if (!label) return;
    auto* rt = static_cast<engine::ui::RectTransform*>(label->transform());
    // The rectangles count y downwards and the canvas counts it upwards, hence the minus sign.
    rt->SetAnchoredPosition(engine::Vector2(r.x / scale, -r.y / scale));
    // Room for five lines of the larger of the two heights: at 1920 high, 64 * 5 = 320 screen
    // pixels.
    rt->SetSizeDelta(engine::Vector2(r.width / scale, std::max(r.height, static_cast<float>(style.fontSize)) * 5 / scale));
    label->fontSize = style.fontSize / scale;
    label->color = style.textColor;
    label->alignment = style.alignment;
  };
  place(label_.get(), rect);
  place(deviceLabel_.get(), rect1);
}

// Moves a tenth of the way to the newest frame time: from 0 with frames of 0.02 s it goes 0.002,
// 0.0038 and so on, so the reading climbs over the first frames. Unscaled time keeps a slowed game
// from changing it.
void ShowFPS::Update() { _deltaTime += (engine::Time::unscaledDeltaTime() - _deltaTime) * 0.1f; }

void ShowFPS::LateUpdate() {
  if (instance != this) return;
  // The figures change on every fifth frame only, which keeps them readable; a smoothed time of
  // 0.02 s reads "20.0 ms (50 fps)".
  if (engine::Time::frameCount() % 5 == 0) {
    msec = _deltaTime * 1000;
    // No frame time yet (the first frames, or a stopped clock): no rate rather than infinity.
    fps = _deltaTime > 0 ? 1 / _deltaTime : 0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps)", msec, fps);
    text = buffer;
  }
  if (label_) label_->text = text;
  // Done each frame, so a change of screen size or canvas scale is followed without an event.
  Layout();
}

}  // namespace UIHelper::Utils
