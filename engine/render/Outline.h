#pragma once
// An outline around the MeshRenderer of the same object: the mesh drawn again slightly
// bigger (pushed out `width` world units along smoothed normals) in `color`, with its
// front faces culled, so only a rim shows around the model.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class RenderSystem;

class Outline : public Component {
 public:
  Outline();
  explicit Outline(Color c, float w = 0.04f);
  ~Outline() override;

  Color color{0, 0, 0, 1};
  float width = 0.04f;

  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderSystem* system_ = nullptr;
};

}  // namespace engine
