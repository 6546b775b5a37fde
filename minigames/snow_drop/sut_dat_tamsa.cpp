/*
 * Runs one rise, watch and sink cycle on an object that stays inactive between cycles. OnActive
 * puts it low and tweens it up; the tween's callback starts the timer that Update counts, and
 * Update then tweens it down and deactivates it. isOnProcess stays true from OnActive until that
 * last callback.
 */
#include "minigames/snow_drop/sut_dat_tamsa.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "minigames/snow_drop/Sut_Dat_MyPlayer.h"

namespace sut_dat {

void sut_dat_tamsa::Awake() {
  gameObject()->SetActive(false);
  engine::World::current()->ForEachObject([&](engine::GameObject* o) {
    if (my_player) return;
    if (auto* p = o->GetComponent<Sut_Dat_MyPlayer>()) {
      my_player = p;
      player = p->transform();
    }
  });
  if (transform()->childCount() > 1) head = transform()->GetChild(1);
}

void sut_dat_tamsa::OnActive() {
  isOnProcess = true;
  isLookAt = false;
  engine::Transform* t = transform();
  engine::Vector3 p = t->position();
  p.y = kDownY;
  t->SetPosition(p);
  gameObject()->SetActive(true);
  engine::Tweens::Kill(t);
  p.y = kUpY;
  engine::Ref<sut_dat_tamsa> self(this);
  // The Ref lets the callback notice that the component is gone by the time the tween ends.
  engine::Tweens::Move(t, p, timeMove)->OnComplete([self] {
    if (!self) return;
    self->time = 0;
    self->isLookAt = true;
  });
}

void sut_dat_tamsa::Update() {
  if (head && player && my_player && my_player->isCanControl) head->LookAt(player->position());
  if (!isLookAt) return;
  time += engine::Time::deltaTime();
  if (time < timeLookAt) return;
  // Cleared before sinking, so later frames return early instead of starting another tween.
  isLookAt = false;
  engine::Transform* t = transform();
  engine::Vector3 p = t->position();
  p.y = kDownY;
  engine::Ref<sut_dat_tamsa> self(this);
  engine::Tweens::Move(t, p, timeMove)->OnComplete([self] {
    if (!self) return;
    self->gameObject()->SetActive(false);
    self->isOnProcess = false;
  });
}

}  // namespace sut_dat
