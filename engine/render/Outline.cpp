/*
 * Keeps an enabled outline in the RenderSystem's list and takes it out on disable or destruction;
 * the system found first is kept for both.
 */
#include "engine/render/Outline.h"

#include "engine/render/RenderSystem.h"

namespace engine {

Outline::Outline() = default;
Outline::Outline(Color c, float w) : color(c), width(w) {}

Outline::~Outline() { if (system_) system_->Remove(system_->outlines, this); }

void Outline::OnEnable() {
  if (!system_) system_ = RenderSystem::Current();
  if (system_) system_->Add(system_->outlines, this);
}

void Outline::OnDisable() {
  if (system_) system_->Remove(system_->outlines, this);
}

}  // namespace engine
