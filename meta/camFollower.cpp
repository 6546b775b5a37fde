/*
 * While state is 1 or 2, each LateUpdate moves the rig part of the way to that view and passes the
 * matching visibility and animation to the home form. Writing 1 or 2 to state starts a move;
 * arrival sets it to 0, and the form is then left alone. Start separately scales the child
 * camera's own offset once, to suit the screen.
 */
#include "meta/camFollower.h"

#include "core/hub/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"
#include "meta/Form_Home.h"
#include "meta/MyPlayer_Home.h"

engine::Ref<camFollower> camFollower::Instance;

void camFollower::Awake() {
  Instance = this;
  state = 1;
}

void camFollower::OnDestroy() {
  // A newer rig may have taken Instance in its Awake; that one must stay.
  if (Instance.get() == this) Instance.reset();
}

float camFollower::TallScreenFactor(int width, int height) {
  if (width <= 0 || height <= 0) return 1;
  // For 1080 x 2400, a is 2.2222 - 1.7889 = 0.4333 and the factor about 1.173. A 16 : 9 screen
  // gives a negative a, hence 1.
  const float a = static_cast<float>(height) / static_cast<float>(width) - 1.7888889f;
  return a > 0 ? 1 + 0.4f * a : 1;
}

void camFollower::Start() {
  if (!thisTrans) thisTrans = transform();
  if (_camera) {
    engine::Transform* cam = _camera->transform();
    cam->SetLocalPosition(cam->localPosition() * TallScreenFactor(engine::Screen::width(), engine::Screen::height()));
  }
}

void camFollower::LateUpdate() {
  if (state != 1 && state != 2) return;
  engine::Transform* rig = thisTrans ? thisTrans.get() : transform();
  const bool home = state == 1;
  const engine::Vector3 target = home ? localPosition_1 : localPosition_2;
  const float angle = home ? angle_1 : angle_2;
  const Ani_State ani = home ? Ani_State::Idle : Ani_State::Dance;

  // Easing only nears its target, so a distance under 0.00001 counts as arrival. Position alone is
  // tested.
  if ((rig->localPosition() - target).sqrMagnitude() < 1e-10f) {
    state = 0;
    return;
  }
  // At 60 frames a second k is about 0.33: a third of the remaining way per frame.
  const float k = 20 * engine::Time::deltaTime();
  rig->SetLocalPosition(engine::Vector3::Lerp(rig->localPosition(), target, k));
  // The pitch as a plain number: 350 to 10 passes through the angles in between.
  if (!eulerKnown_) {
    euler_ = rig->localEulerAngles();
    eulerKnown_ = true;
  }
  euler_.x = engine::Mathf::Lerp(euler_.x, angle, k);
  rig->SetLocalEulerAngles(euler_);

  SceneManager* hub = SceneManager::ins;
  auto* form = hub ? dynamic_cast<Form_Home*>(hub->form_Home.get()) : nullptr;
  if (!form) return;
  if (form->txt_PiggyBank) form->txt_PiggyBank->gameObject()->SetActive(home);
  if (form->obj_BtnSkin) form->obj_BtnSkin->SetActive(home);
  if (MyPlayer_Home* me = form->myPlayerHome) {
    me->ani = ani;
    me->ReloadAnimation();
  }
}
