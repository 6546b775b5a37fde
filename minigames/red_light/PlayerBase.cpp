/*
 * Carries a runner's state from request to effect: others set ani, and ReloadAnimation compares it
 * with ani_Apply and updates the animator, sound and pose only on a change. Dead either spends the
 * carried dummy or turns the runner into a ragdoll, and for the user also leads to the revive or
 * end popup. The trigger callbacks pick up dummies and switch the layer while the runner is among
 * weeds.
 */
#include "minigames/red_light/PlayerBase.h"

#include "core/helpers/Timer.h"
#include "core/hub/Form_GamePlay.h"
#include "core/hub/SceneManager.h"
#include "core/root/GameManager.h"
#include "core/save/DataManager.h"
#include "core/sound/SoundObject.h"
#include "engine/device/Device.h"
#include "engine/physics/LayerMask.h"
#include "meta/PlayerSkinManager.h"
#include "minigames/red_light/AIPlayer.h"
#include "minigames/red_light/MyPlayer.h"
#include "minigames/red_light/RedLightGreenLight.h"

namespace red_light {

namespace {

// The index is only a fallback: a layer already registered under this name keeps its own number.
int LayerNamed(const char* name, int index) {
  int layer = engine::LayerMask::NameToLayer(name);
  if (layer < 0) {
    engine::Layers::Set(index, name);
    layer = index;
  }
  return layer;
}

}  // namespace

int PlayerBase::LayerCharacter() { return LayerNamed("Character", 8); }
int PlayerBase::LayerCharacterNoPlay() { return LayerNamed("CharacterNoPlay", 9); }

void PlayerBase::Awake() {}

void PlayerBase::Start() {
  if (!m_Ragdoll) return;
  engine::Ref<PlayerBase> self(this);
  // Root motion stays off from a ragdoll hit until the blend back to animation has ended.
  m_Ragdoll->onHit.push_back([self] {
    if (self && self->animator) self->animator->applyRootMotion = false;
  });
  m_Ragdoll->onBlendEnd.push_back([self] {
    if (self && self->animator) self->animator->applyRootMotion = true;
  });
}

float PlayerBase::localZ() const { return transform()->localPosition().z; }

void PlayerBase::SetLayer(int layer) { gameObject()->layer = layer; }

void PlayerBase::ReloadAnimation() {
  if (ani == ani_Apply) return;
  if (ani == Ani_State::Run) {
    if (audio_Run) audio_Run->Enable();
  } else if (ani_Apply == Ani_State::Run) {
    // AIPlayer::Move builds its speed from timeMove, so the next run starts slow again.
    timeMove = 0;
    engine::Ref<SoundObject> run = audio_Run;
    Timer::Schedule(this, 0.5f, [run] {
      if (run) run->Disable();
    });
  }
  // A pose asked for while the in-game idle is playing is turned back into idle, so a pose only
  // follows some other state.
  if (ani == Ani_State::Pose_InGame && ani_Apply == Ani_State::Idle_InGame) ani = Ani_State::Idle_InGame;
  ani_Apply = ani;
  if (animator) {
    animator->SetBool("Idle", ani_Apply == Ani_State::Idle);
    animator->SetBool("Run", ani_Apply == Ani_State::Run);
    animator->SetBool("Dead", ani_Apply == Ani_State::Dead);
    animator->SetBool("Win", ani_Apply == Ani_State::Win);
    animator->SetBool("Idle_InGame", ani_Apply == Ani_State::Idle_InGame);
  }
  if (ani_Apply == Ani_State::Win && obj_Dummy) {
    obj_Dummy->SetActive(false);
    obj_Dummy = nullptr;
  }
  int pose = 0;
  if (ani_Apply == Ani_State::Pose_InGame && !list_IDPose.empty()) {
    // Poses are taken in turn: with three entries, idPose 2 plays the last one and wraps to 0. An
    // index outside the list restarts at 0, and states other than Pose_InGame send 0.
    if (idPose < 0 || idPose >= static_cast<int>(list_IDPose.size())) idPose = 0;
    pose = list_IDPose[static_cast<std::size_t>(idPose)];
    idPose = (idPose + 1) % static_cast<int>(list_IDPose.size());
  }
  if (animator) animator->SetInteger("Pose_InGame", pose);
}

void PlayerBase::Vibrate() {
  if (!DataManager::ins || !DataManager::ins->gameSave.isVibrate) return;
  engine::Device::Vibrate(GameManager::ins && GameManager::ins->isIOS ? 15 : 50);
}

void PlayerBase::Dead() {
  RedLightGreenLight* race = RedLightGreenLight::Current();
  // An inactive dummy that is still held has already taken a shot, so this one only clears the
  // kill mark.
  if (obj_Dummy && !obj_Dummy->activeSelf()) {
    isWillBeKill = false;
    return;
  }
  if (obj_Dummy) {
    // The dummy takes the shot; another within its grace is ignored.
    obj_Dummy->SetActive(false);
    engine::Ref<PlayerBase> self(this);
    // Holding the hidden dummy for 0.9 s is what makes the grace period; it also stops
    // OnTriggerEnter from picking up another one meanwhile.
    Timer::Schedule(this, 0.9f, [self] {
      if (self) self->obj_Dummy = nullptr;
    });
    isWillBeKill = false;
    if (effectBlood) effectBlood->SetActive(true);
    if (audio_Die) audio_Die->PlaySound(0, -1);
    if (myPlayer) {
      if (race && race->obj_EffectDie) race->obj_EffectDie->SetActive(true);
      Vibrate();
    }
    return;
  }
  isWin = false;
  ani = Ani_State::Dead;
  if (audio_Run) audio_Run->Disable();
  if (audio_Die) audio_Die->PlaySound(0, -1);
  Dead_Ragdoll();
  if (effectBlood) effectBlood->SetActive(true);
  // The runner's own body stops moving and colliding from here on; MyPlayer::Reborn reverses this,
  // the collider and the layer.
  if (rigid) rigid->SetIsKinematic(true);
  if (myCollider) myCollider->SetEnabled(false);
  SetLayer(LayerCharacterNoPlay());
  if (!myPlayer) return;
  myPlayer->isCanControl = false;
  if (race && race->obj_EffectDie) race->obj_EffectDie->SetActive(true);
  Vibrate();
  // The countdown is read when the timer fires, not at the moment of death: a revive is offered
  // only if more than 1 is left then, otherwise the game ends as lost.
  Timer::Schedule(this, 1.5f, [] {
    SceneManager* hub = SceneManager::ins;
    if (!hub) return;
    Form_GamePlay* form = hub->form_GamePlay;
    if (form && form->timeCountdown > 1) hub->ShowPopup_Revive(nullptr, nullptr);
    else hub->ShowPopup_EndGame(false, false);
  });
}

void PlayerBase::Dead_Ragdoll() {
  if (!m_Ragdoll) return;
  m_Ragdoll->StartRagdoll(bodyColliderScript_Head.get(), engine::Vector3(0, 0, -5));
}

void PlayerBase::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  engine::GameObject* go = other->gameObject();
  if (go->CompareTag("Element")) {
    // One dummy at a time, and none without a spine to hang it on.
    if (obj_Dummy || !tran_Spine1) return;
    obj_Dummy = go;
    go->transform()->SetParent(tran_Spine1.get(), false);
    go->transform()->SetLocalPosition(engine::Vector3(-0.015f, -0.696f, 0.1f));
    go->transform()->SetLocalEulerAngles(engine::Vector3(-15, 180, 0));
    // With its collider off, the carried dummy cannot trigger another pick-up.
    other->SetEnabled(false);
  } else if (go->CompareTag("buildings")) {
    // Weeds can overlap, so they are counted: after entering two and leaving one, the count is 1
    // and the layer stays.
    amountWeed += 1;
    SetLayer(LayerCharacterNoPlay());
  }
}

void PlayerBase::OnTriggerExit(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("buildings")) return;
  amountWeed -= 1;
  // A dead runner keeps the layer that Dead gave it, even when its last weed is left behind.
  if (amountWeed <= 0 && !isDead()) SetLayer(LayerCharacter());
}

}  // namespace red_light
