/*
 * Enabled lights keep themselves in the current RenderSystem's list, and the ambient colour is
 * read and written on that same system.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Light::Light() = default;

Light::~Light() { if (system_) system_->Remove(system_->lights, this); }

Vector3 Light::direction() const { return transform()->forward(); }

void Light::OnEnable() {
  // Kept once found, so disabling and destruction work on the list this light joined.
  if (!system_) system_ = RenderSystem::Current();
  if (system_) system_->lights.push_back(this);
}

void Light::OnDisable() {
  if (!system_) return;
  auto& l = system_->lights;
  // Closes the gap without reordering, so which light comes first stays settled.
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

Color RenderSettings::ambientLight() {
  RenderSystem* rs = RenderSystem::Current();
  // Without a current system the default is returned, and SetAmbientLight does nothing.
  return rs ? rs->ambientLight : Color(0.45f, 0.47f, 0.52f, 1);
}

void RenderSettings::SetAmbientLight(const Color& c) {
  if (RenderSystem* rs = RenderSystem::Current()) rs->ambientLight = c;
}

}  // namespace engine
