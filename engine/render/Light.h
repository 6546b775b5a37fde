#pragma once
// A directional light: shines along its object's forward axis. The first enabled light
// lights the scene (ambient + Lambert); without one, a soft light from above is used.
// The ambient level is per world, in RenderSettings.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class RenderSystem;

enum class LightType { Directional };

class Light : public Component {
 public:
  Light();
  ~Light() override;

  LightType type = LightType::Directional;
  Color color{1, 0.96f, 0.9f, 1};
  float intensity = 1;

  Vector3 direction() const;  // where the light goes (its forward axis)

  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderSystem* system_ = nullptr;
};

// Per-world lighting settings.
class RenderSettings {
 public:
  static Color ambientLight();  // default a soft grey-blue (0.45, 0.47, 0.52)
  static void SetAmbientLight(const Color& c);
};

}  // namespace engine
