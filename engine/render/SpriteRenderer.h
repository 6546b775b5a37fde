#pragma once
// A flat picture in the world: a coloured shape chosen by the sprite's name ("circle",
// "dot", "ball" or "round" give a disc; anything else a rounded square), `size` world
// units across, centred on the object. A billboard turns to face the camera; otherwise
// it lies in the object's XY plane facing -Z.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class RenderSystem;

class SpriteRenderer : public Component {
 public:
  SpriteRenderer();
  explicit SpriteRenderer(std::string spriteName, Color tint = Color(1, 1, 1, 1));
  ~SpriteRenderer() override;

  std::string sprite;
  Color color{1, 1, 1, 1};
  Vector2 size{1, 1};
  bool billboard = true;
  int sortingOrder = 0;    // higher draws later among sprites

  bool round() const;      // drawn as a disc

  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderSystem* system_ = nullptr;
};

}  // namespace engine
