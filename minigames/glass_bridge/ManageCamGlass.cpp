/*
 * Measures the offset to the player once, then eases the camera towards the player plus that
 * offset after each frame's updates. Hub events start and pause the alarm and, after a revive, put
 * the camera straight at its target. In choice mode the view starts wide, and Glide narrows it on
 * request.
 */
#include "minigames/glass_bridge/ManageCamGlass.h"

#include "core/sound/SoundObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "minigames/glass_bridge/BrenvikHandle.h"

namespace Brenvik3 {

void ManageCamGlass::Start() {
  if (!player) {
    if (engine::GameObject* p = engine::GameObject::FindWithTag("player")) player = p->transform();
  }
  // The offset comes from the scene's placement, so both objects must still be at their starting
  // places.
  if (player) cameraOffset = transform()->position() - player->position();
  BrenvikHandle::On10secLeft.AddListener(this, [this] { On10SecLeftPlayAudio(); });
  BrenvikHandle::OnGoal.AddListener(this, [this] { DisableAudio10SecLeft(); });
  BrenvikHandle::OnPlayerFall.AddListener(this, [this] { DisableAudio10SecLeft(); });
  BrenvikHandle::OnPlayerReviveComplete.AddListener(this, [this] { OnPlayerReviveComplete(); });
  if (player) {
    _x = player->position().x;
    newPos = player->position() + cameraOffset;
  }
  auto* cam = GetComponent<engine::Camera>();
  // The scene's own field of view is stored before choice mode overwrites it.
  if (cam) minLimitStartNewPlayMode = cam->fieldOfView;
  BrenvikHandle* hub = BrenvikHandle::Instance();
  // The mode is read once, so a later change in the hub has no effect here.
  choice_ = hub && hub->isNewGamePlay;
  if (choice_ && cam) cam->fieldOfView = maxLimitStartNewPlayMode;
}

void ManageCamGlass::LateUpdate() {
  if (!player) return;
  const engine::Vector3 p = player->position();
  const engine::Vector3 target = choice_ ? engine::Vector3(_x, p.y, p.z) + cameraOffset : p + cameraOffset;
  newPos = thatPos = target;
  // Each frame covers a share of the remaining gap: at speed 3 and 0.02 seconds, 6 percent.
  transform()->SetPosition(engine::Vector3::Lerp(transform()->position(), newPos, engine::Time::deltaTime() * followSpeed));
}

void ManageCamGlass::LerpCamNewPlaymode() { StartRoutine(Glide()); }

engine::Routine ManageCamGlass::Glide() {
  auto* cam = GetComponent<engine::Camera>();
  if (!cam) co_return;
  engine::Ref<engine::Camera> keep(cam);
  // From 75 down to 60 at 12 degrees per second takes 1.25 seconds. The camera is tested again on
  // each pass because it may vanish between frames.
  while (keep && keep->fieldOfView > 60) {
    keep->fieldOfView -= lerpCamSpeed * engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
}

void ManageCamGlass::On10SecLeftPlayAudio() {
  if (auto* s = GetComponent<SoundObject>()) s->PlaySound(0, -1);
}

void ManageCamGlass::DisableAudio10SecLeft() {
  if (auto* s = GetComponent<SoundObject>()) s->Pause();
}

// Skips the easing, which would otherwise drift across the whole distance to the revived player.
void ManageCamGlass::OnPlayerReviveComplete() { transform()->SetPosition(thatPos); }

void ManageCamGlass::OnPlayerGoal() {
  if (auto* cam = GetComponent<engine::Camera>()) cam->SetEnabled(false);
}

}  // namespace Brenvik3
