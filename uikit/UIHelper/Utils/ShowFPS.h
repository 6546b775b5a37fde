#pragma once
// A developer overlay: the smoothed frame time, the frame rate and a few device facts at the
// top left of the screen. One at a time: a second one removes itself; the first survives
// scene changes. Put it on a root interface object (CreateUIObject): it draws on a canvas there.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Text.h"

namespace UIHelper::Utils {

struct OverlayStyle {
  int fontSize = 0;
  engine::Color textColor = engine::Color(0, 1, 0, 1);
  engine::ui::TextAnchor alignment = engine::ui::TextAnchor::UpperLeft;
};

class ShowFPS : public engine::Behaviour {
 public:
  static ShowFPS* instance;

  float _deltaTime = 0;
  OverlayStyle style;
  engine::Rect rect, rect1;  // screen pixels, from the top left
  float msec = 0, fps = 0;
  std::string text;

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // The device lines of the second block.
  static std::string DeviceText();

 private:
  engine::Ref<engine::ui::Text> label_, deviceLabel_;
  void Layout();
};

}  // namespace UIHelper::Utils
