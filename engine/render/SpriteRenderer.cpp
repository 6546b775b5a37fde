/*
 * Keeps a sprite in the render system's list while it is enabled, and derives its shape from its
 * name.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cctype>

#include "engine/render/RenderSystem.h"

namespace engine {

SpriteRenderer::SpriteRenderer() = default;

SpriteRenderer::SpriteRenderer(std::string spriteName, Color tint) : sprite(std::move(spriteName)), color(tint) {}

SpriteRenderer::~SpriteRenderer() { if (system_) system_->Remove(system_->sprites, this); }

bool SpriteRenderer::round() const {
  std::string s = sprite;
  // Lower-cased and matched anywhere in the name, so "Football" is round too.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* word : {"circle", "dot", "ball", "round"})
    if (s.find(word) != std::string::npos) return true;
  return false;
}

void SpriteRenderer::OnEnable() {
  // The system is kept from the first enable, so removal goes to the list that was added to.
  if (!system_) system_ = RenderSystem::Current();
  if (system_) system_->Add(system_->sprites, this);
}

void SpriteRenderer::OnDisable() {
  if (system_) system_->Remove(system_->sprites, this);
}

}  // namespace engine
