/*
 * Drives a camera through two events: a fall switches it on and lets Update narrow its view, a
 * revive switches it off and restores the view angle and the rotation saved in Start.
 */
#include "minigames/glass_bridge/ManageSubCamFXBrenvik.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "minigames/glass_bridge/BrenvikHandle.h"

namespace Brenvik3 {

void ManageSubCamFXBrenvik::Start() {
  originPos = transform()->position();
  origiRot = transform()->rotation();
  BrenvikHandle::OnPlayerFall.AddListener(this, [this] { OnPlayerFall(); });
  BrenvikHandle::OnPlayerReviveComplete.AddListener(this, [this] { OnPlayerRevive(); });
}

void ManageSubCamFXBrenvik::Update() {
  auto* cam = GetComponent<engine::Camera>();
  // From 60 down to 31 at speed 20 takes about 1.45 s, and the last step may end slightly under
  // 31.
  if (canActive && cam && cam->fieldOfView > 31) cam->fieldOfView -= engine::Time::deltaTime() * speedZoom;
}

void ManageSubCamFXBrenvik::OnPlayerFall() {
  if (auto* cam = GetComponent<engine::Camera>()) cam->SetEnabled(true);
  canActive = true;
}

void ManageSubCamFXBrenvik::OnPlayerRevive() {
  auto* cam = GetComponent<engine::Camera>();
  if (cam) {
    cam->SetEnabled(false);
    cam->fieldOfView = 60;
  }
  canActive = false;
  transform()->SetRotation(origiRot);
}

}  // namespace Brenvik3
