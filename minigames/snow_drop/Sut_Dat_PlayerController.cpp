/*
 * Decides when the player dies and where it comes back. A snowball or the drop's trigger sets
 * isDie and stops the camera, and the player's own next fixed step gives up control; isFall tells
 * a hit from a plain fall. For a revive, backToLastCheckPoint gathers the tagged tiles, counts
 * connected groups and puts the player on a random tile of the largest, while BringPlayerToLive
 * clears the death flags and makes the capsule solid again. Update holds the player to the floor's
 * rectangle.
 */
#include "minigames/snow_drop/Sut_Dat_PlayerController.h"

#include "core/helpers/Vibration.h"
#include "core/sound/SoundObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "minigames/snow_drop/Sut_Dat_Brick.h"
#include "minigames/snow_drop/Sut_Dat_MyPlayer.h"
#include "minigames/snow_drop/Sut_Dat_SmoothCameraFollow.h"

namespace sut_dat {

void Sut_Dat_PlayerController::Awake() {
  instance = this;
  isControl = false;
  if (myPlayer) animator = myPlayer->animator;
}

void Sut_Dat_PlayerController::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void Sut_Dat_PlayerController::Update() {
  Sut_Dat_GameController* c = Sut_Dat_GameController::instance.get();
  if (!c) return;
  engine::Transform* t = transform();
  engine::Vector3 p = t->position();
  // The height is left alone so that a fall goes on. With the scene's floor of x -7 to 7 and z -6
  // to 8, the player is held to x -7 to 8 and z -6.5 to 8.5.
  const engine::Vector3 held(engine::Mathf::Clamp(p.x, c->minX, c->maxX + 1), p.y,
                             engine::Mathf::Clamp(p.z, c->minZ - 0.5f, c->maxZ + 0.5f));
  if (held != p) t->SetPosition(held);
}

void Sut_Dat_PlayerController::OnTriggerEnter(engine::Collider* other) {
  if (!other || !myPlayer) return;
  // Once the play is won, nothing kills the player any more.
  if (myPlayer->isWin) return;
  engine::GameObject* o = other->gameObject();
  if (o->CompareTag("WallEndMap")) {
    if (SMF) SMF->SetEnabled(false);
    myPlayer->Play("Dead");
    isControl = false;
    myPlayer->isDie = true;
    // A player already hit by a ball sinks into this volume too and has had its hit sound, so the
    // fall sound is left out.
    if (!isFall && myPlayer->audio_Fall) myPlayer->audio_Fall->PlaySound(0, -1);
  }
  // Once hit, the capsule turns trigger inside the same ball and meets it again: one hit.
  if (o->CompareTag("EditorOnly") && !isFall) {
    isFall = true;
    if (SMF) SMF->SetEnabled(false);
    isControl = false;
    myPlayer->isDie = true;
    myPlayer->Play("Dead");
    if (myPlayer->audio_HitBySnowBall) myPlayer->audio_HitBySnowBall->PlaySound(0, -1);
    // As a trigger the capsule no longer rests on the tiles, so the body drops through the floor.
    if (myPlayer->myCollider) myPlayer->myCollider->SetIsTrigger(true);
    Vibration::Vibrate(25, 100);
  }
}

void Sut_Dat_PlayerController::OnTriggerExit(engine::Collider* other) {
  if (other && other->gameObject()->CompareTag("Wall")) engine::Log::Info("FALLLLLL");
}

void Sut_Dat_PlayerController::Dead() {
  isControl = false;
  if (myPlayer) myPlayer->isDie = true;
}

void Sut_Dat_PlayerController::BringPlayerToLive() {
  isFall = false;
  if (!myPlayer) return;
  myPlayer->isDie = false;
  myPlayer->isCanControl = true;
  if (myPlayer->myCollider) myPlayer->myCollider->SetIsTrigger(false);
}

bool Sut_Dat_PlayerController::backToLastCheckPoint(bool /*isFall*/) {
  getTheList();
  if (bricks.empty()) return false;
  CalculateBricksConnect();
  SpawnPlayerRandomAObjectInList(FindArrayBrickMostConnect());
  for (Brick& b : bricks)
    if (b.script) b.script->isCheck = false;
  return true;
}

void Sut_Dat_PlayerController::getTheList() {
  bricks.clear();
  objBrick.clear();
  for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Wall")) {
    objBrick.emplace_back(go);
    bricks.push_back(Brick{go, 0, go->GetComponent<Sut_Dat_Brick>()});
  }
}

void Sut_Dat_PlayerController::CalculateBricksConnect() {
  mBricks.clear();
  for (Brick& b : bricks) {
    // A marked tile is skipped, so a group is not started again from it; backToLastCheckPoint
    // clears the marks afterwards for the next revive.
    if (!b.script || b.script->isCheck) continue;
    temp_Bricks.clear();
    temp_sl = 0;
    Brick* self = &b;
    b.script->detectConnect(
        [this, self] {
          self->sl_ketnoi += 1;
          temp_sl += 1;
        },
        temp_Bricks);
    // The list is copied, so clearing temp_Bricks for the next group leaves this one whole.
    mBricks.push_back(MangBrick{temp_Bricks, temp_sl});
  }
}

MangBrick Sut_Dat_PlayerController::FindArrayBrickMostConnect() const {
  MangBrick best;
  int most = 0;
  // Ties keep the earlier group: counts 3, 5, 5 give the second. With no count above zero the
  // result stays empty and the player is not moved.
  for (const MangBrick& m : mBricks)
    if (m.slLienKet > most) {
      most = m.slLienKet;
      best = m;
    }
  return best;
}

void Sut_Dat_PlayerController::SpawnPlayerRandomAObjectInList(const MangBrick& mangBrick) {
  if (mangBrick.brick.empty()) return;
  const int pick = engine::Random::RangeExclusive(0, static_cast<int>(mangBrick.brick.size()));
  engine::GameObject* tile = mangBrick.brick[static_cast<std::size_t>(pick)].get();
  if (!tile) return;
  engine::Vector3 at = tile->transform()->position() + engine::Vector3(0, 0.1f, 0);
  transform()->SetPosition(at);
  // 0.1 above the tile's middle is inside it: stop the body and stand it on the top.
  if (myPlayer && myPlayer->rigid) {
    myPlayer->rigid->SetVelocity(engine::Vector3::zero);
    myPlayer->rigid->SetAngularVelocity(engine::Vector3::zero);
  }
  if (auto* brick = tile->GetComponent<Sut_Dat_Brick>()) {
    at.y = engine::Mathf::Max(at.y, brick->topY());
    transform()->SetPosition(at);
  }
}

}  // namespace sut_dat
