/*
 * Copies materials for renderers that want their own, and turns the texture name into a pattern,
 * parsing again only when the name has changed.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <cctype>

namespace engine {

std::shared_ptr<Material> Material::Instance() const {
  auto m = std::make_shared<Material>(*this);
  m->name = name + " (Instance)";
  return m;
}

TexturePattern Material::pattern() const {
  if (texture != patternOf_) {
    patternOf_ = texture;
    pattern_ = PatternOf(texture);
  }
  return pattern_;
}

TexturePattern Material::PatternOf(const std::string& textureName) {
  if (textureName.empty()) return TexturePattern::None;
  // Matching ignores case and the first hit wins, so "Striped Grid" gives Stripes.
  std::string s = textureName;
  // The unsigned char parameter matters: tolower is undefined for negative char values.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (s.find("stripe") != std::string::npos) return TexturePattern::Stripes;
  if (s.find("dot") != std::string::npos) return TexturePattern::Dots;
  if (s.find("check") != std::string::npos) return TexturePattern::Checker;
  if (s.find("grid") != std::string::npos) return TexturePattern::Grid;
  return TexturePattern::None;
}

}  // namespace engine
