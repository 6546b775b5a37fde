#pragma once
// How a surface looks: a colour, an optional pattern and an optional glow.
//
// There are no image textures: `texture` names a pattern of our own, recognised by a word
// in the name ("stripes", "dots", "checker", "grid"; anything else draws plain). The
// pattern darkens the colour by `patternStrength` (or mixes in `patternColor` when that
// has alpha > 0), repeated `textureScale` times across the surface.
//
// Sharing: a renderer holds materials by shared pointer. MeshRenderer::sharedMaterial()
// is the one shared by every renderer that uses it; MeshRenderer::material() makes this
// renderer its own copy the first time it is asked, so changing it leaves the others be.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class TexturePattern { None, Stripes, Dots, Checker, Grid };

class Material {
 public:
  Material() = default;
  explicit Material(Color c, std::string materialName = "Material") : name(std::move(materialName)), color(c) {}
  static std::shared_ptr<Material> Create(Color c, std::string materialName = "Material") {
    return std::make_shared<Material>(c, std::move(materialName));
  }
  // A copy named "<name> (Instance)".
  std::shared_ptr<Material> Instance() const;

  std::string name = "Material";
  Color color{1, 1, 1, 1};
  std::string texture;                // pattern name
  Vector2 textureScale{1, 1};         // repeats across the surface
  Color patternColor{0, 0, 0, 0};     // alpha 0: a darker shade of color
  float patternStrength = 0.25f;
  Color emission{0, 0, 0, 1};         // added after lighting; black is none
  // Alpha below 1 is drawn blended after the opaque surfaces.
  bool transparent() const { return color.a < 0.999f; }

  TexturePattern pattern() const;     // from the texture name
  static TexturePattern PatternOf(const std::string& textureName);

 private:
  // The name last read, so a frame's draws do not parse it again.
  mutable std::string patternOf_;
  mutable TexturePattern pattern_ = TexturePattern::None;
};

}  // namespace engine
