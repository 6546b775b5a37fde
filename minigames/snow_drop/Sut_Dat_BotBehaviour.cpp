/*
 * Steers a bot through flags: isMove lets FixedUpdate walk it to randomPos, isWin halts it, and
 * isDead hands it to I_Fall. Update and OnTriggerEnter set isDead, and DrawTarget supplies a new
 * goal on arrival or when broken floor lies ahead. Awake must find the controller first, as the
 * targets come from its rectangle.
 */
#include "minigames/snow_drop/Sut_Dat_BotBehaviour.h"

#include "core/sound/SoundObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "minigames/snow_drop/Sut_Dat_GameController.h"

namespace sut_dat {

void Sut_Dat_BotBehaviour::Awake() {
  controller = Sut_Dat_GameController::instance;
  DrawTarget();
}

void Sut_Dat_BotBehaviour::Start() {
  if (Audio_Run) Audio_Run->Disable();
}

void Sut_Dat_BotBehaviour::DrawTarget() {
  Sut_Dat_GameController* c = controller.get();
  if (!c) return;
  const float x = engine::Random::Range(c->minX, c->maxX);
  const float z = engine::Random::Range(c->minZ, c->maxZ);
  // Keeping the bot's own height stops LookAt from tilting it up or down.
  randomPos = engine::Vector3(x, transform()->position().y, z);
}

void Sut_Dat_BotBehaviour::FixedUpdate() {
  if (isDead) {
    StartRoutine(I_Fall());
    return;
  }
  if (isWin) return;
  if (isMove) {
    MoveToRandomPos(randomPos);
    if (animator) animator->Play("Run");
  }
  if (engine::Vector3::Distance(transform()->position(), randomPos) < 0.5f) DrawTarget();
}

void Sut_Dat_BotBehaviour::Update() {
  if (isDead) return;
  engine::Transform* t = transform();
  // Slants 45 degrees down and forward from 2 units above the bot, so the ray reaches the bot's
  // own level about 2 units ahead.
  const engine::Vector3 dir = t->TransformDirection(engine::Vector3(0, 0, 1) + engine::Vector3(0, -1, 0)) * 3;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(t->position() + engine::Vector3(0, 2, 0), dir, hit, 3) && hit.collider &&
      hit.collider->gameObject()->CompareTag("Fire"))
    DrawTarget();
  if (t->position().y < 0) isDead = true;
}

void Sut_Dat_BotBehaviour::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  engine::GameObject* o = other->gameObject();
  // Only the first hit counts, and the flag later keeps the fall sound from following the hit
  // sound at the map's end.
  if (o->CompareTag("EditorOnly") && !isHitBySnowBall) {
    isDead = true;
    isHitBySnowBall = true;
    if (animator) animator->Play("Dead");
    if (Audio_HitBySnowBall) Audio_HitBySnowBall->PlaySound(0, -1);
  }
  if (o->CompareTag("WallEndMap")) {
    isDead = true;
    if (!isHitBySnowBall && Audio_Fall) Audio_Fall->PlaySound(0, -1);
  }
}

void Sut_Dat_BotBehaviour::MoveToRandomPos(engine::Vector3 target) {
  engine::Transform* t = transform();
  t->SetPosition(t->position() + t->forward() * engine::Time::deltaTime() * speed);
  t->LookAt(target);
}

engine::Routine Sut_Dat_BotBehaviour::I_Fall() {
  // As a trigger the capsule no longer rests on tiles.
  if (auto* c = GetComponent<engine::CapsuleCollider>()) c->SetIsTrigger(true);
  co_await engine::Wait(1);
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
}

void Sut_Dat_BotBehaviour::Dance() {
  if (animator) animator->Play("Dance_Win");
}

}  // namespace sut_dat
