/*
 * Each animator is optional: with none set, the call does nothing.
 */
#include "minigames/candy/tackkeo_tamsa_head.h"

#include "engine/anim/Animator.h"

namespace candy {

void tackkeo_tamsa_head::Awake() { Ins = this; }

void tackkeo_tamsa_head::OnDestroy() {
  // Cleared only while it still points here, so a later head that took over Ins stays registered.
  if (Ins.get() == this) Ins = nullptr;
}

void tackkeo_tamsa_head::ShowTamza() {
  if (anim) anim->Play("ShowTamza");
}

void tackkeo_tamsa_head::ShowGrumbo() {
  if (anim) anim->Play("ShowGrumbo");
}

void tackkeo_tamsa_head::GrumboAttack() {
  if (animGrumbo) animGrumbo->Play(kAttack);
}

engine::Routine tackkeo_tamsa_head::ie_attack() { co_await engine::Wait(1); }

}  // namespace candy
