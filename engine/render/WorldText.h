#pragma once
// A text label in the world: shirt numbers, names over heads. The text takes the same
// rich-text tags as the interface: <color=#RRGGBB> (or #RRGGBBAA), <b>, <size=N>.
// One line is characterSize * fontSize / 10 world units high. Facing the camera it always
// reads straight; fixed, it lies in the object's XY plane, readable from -Z (its front),
// and is hidden when seen from behind.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class RenderSystem;

enum class TextAlignment { Left, Center, Right };

class WorldText : public Component {
 public:
  WorldText();
  explicit WorldText(std::string t, float size = 10, Color c = Color(1, 1, 1, 1));
  ~WorldText() override;

  std::string text;
  float fontSize = 10;
  float characterSize = 0.5f;
  Color color{1, 1, 1, 1};
  bool bold = false;
  TextAlignment alignment = TextAlignment::Center;
  bool faceCamera = true;

  // World height of one line at fontSize.
  float lineHeight() const { return characterSize * fontSize / 10.0f; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderSystem* system_ = nullptr;
};

}  // namespace engine
