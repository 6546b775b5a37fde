/*
 * Releases a held body with one hard downward push, then, on touching an object tagged Wall,
 * destroys itself and makes that tile fall.
 */
#include "minigames/snow_drop/Sut_Dat_ObjectDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "minigames/snow_drop/Sut_Dat_GroundControl.h"

namespace sut_dat {

void Sut_Dat_ObjectDestroy::Awake() {
  rb = GetComponent<engine::Rigidbody>();
  power = 1000;
}

void Sut_Dat_ObjectDestroy::Fall() {
  if (!rb) return;
  // Must come before the push, since a kinematic body ignores forces.
  rb->SetIsKinematic(false);
  rb->AddForce(engine::Vector3(0, -1, 0) * power);
}

void Sut_Dat_ObjectDestroy::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject;
  if (!other || !other->CompareTag("Wall")) return;
  engine::Destroy(gameObject());
  if (auto* ground = other->GetComponent<Sut_Dat_GroundControl>()) ground->Fall();
}

}  // namespace sut_dat
