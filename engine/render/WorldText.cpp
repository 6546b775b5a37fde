/*
 * Keeps a world text in the render system's list from enable until disable or destruction;
 * removing one that has already left the list does nothing.
 */
#include "engine/render/WorldText.h"

#include "engine/render/RenderSystem.h"

namespace engine {

WorldText::WorldText() = default;
WorldText::WorldText(std::string t, float size, Color c) : text(std::move(t)), fontSize(size), color(c) {}

WorldText::~WorldText() { if (system_) system_->Remove(system_->texts, this); }

void WorldText::OnEnable() {
  if (!system_) system_ = RenderSystem::Current();
  if (system_) system_->Add(system_->texts, this);
}

void WorldText::OnDisable() {
  if (system_) system_->Remove(system_->texts, this);
}

}  // namespace engine
