/*
 * Turns a tap into a choice by casting a ray from the main camera and matching the hit object's
 * tag. The result is left in static flags, which CameraMoving, CountDownv2 and the controller read
 * later, so Start must clear what an earlier play left.
 */
#include "minigames/candy/ChooseBox.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

namespace candy {

int ChooseBox::Chosen() {
  if (box1Check) return 1;
  if (box2Check) return 2;
  if (box3Check) return 3;
  if (box4Check) return 4;
  return 0;
}

void ChooseBox::Start() {
  box1Check = box2Check = box3Check = box4Check = false;
  boxChecked = false;
}

void ChooseBox::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  engine::Camera* cam = engine::Camera::main();
  engine::RaycastHit hit;
  if (!cam || !engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), hit)) return;
  engine::Log::Info("Something Hit");
  engine::GameObject* go = hit.gameObject();
  lastHit = go;
  if (!go) return;
  static const char* const kTags[4] = {"box1", "box2", "box3", "box4"};
  int which = -1;
  for (int k = 0; k < 4; ++k)
    if (go->CompareTag(kTags[k])) which = k;
  if (which < 0) return;
  if (chooseBox) chooseBox->SetActive(false);
  // Boxes stand at even places in the list: a tap on box3 gives which 2 and entry 4, and the loop
  // below hides the rest, lids included.
  const std::size_t entry = static_cast<std::size_t>(which * 2);
  if (entry < box.size() && box[entry])
    engine::Tweens::Rotate(box[entry]->transform(), engine::Vector3(-20, 180, 0), 0.5f);
  for (std::size_t i = 0; i < box.size(); ++i)
    if (i != entry && box[i]) box[i]->SetActive(false);
  bool* flags[4] = {&box1Check, &box2Check, &box3Check, &box4Check};
  *flags[which] = true;
  boxChecked = true;
}

}  // namespace candy
