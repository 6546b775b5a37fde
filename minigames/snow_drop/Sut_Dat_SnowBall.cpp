/*
 * Drops one pooled ball: OnActive starts a shadow growing at the landing point and a fall to
 * height zero, both lasting the controller's timeMove, so the shadow reaches full size as the ball
 * lands. On landing the shadow goes, the caller's callback runs, and the ball hides its model and
 * bursts with a sound. OnTriggerEnter can come first: an obstacle gets its own burst and sets
 * isTouchVatCan, which cancels the ground burst.
 */
#include "minigames/snow_drop/Sut_Dat_SnowBall.h"

#include "core/sound/SoundObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "minigames/snow_drop/Sut_Dat_GameController.h"
#include "minigames/snow_drop/Sut_Dat_ObjectPooler.h"

namespace sut_dat {

namespace {

void PlayBurst(engine::GameObject* fx) {
  if (!fx) return;
  if (auto* ps = fx->GetComponent<engine::ParticleSystem>()) {
    // The pooled burst may still be part-way through an earlier use, so it is stopped before it
    // plays again.
    ps->Stop(true, true);
    ps->Play();
  }
}

}  // namespace

void Sut_Dat_SnowBall::OnActive(engine::Vector3 posInit, std::function<void()> dosomething) {
  Sut_Dat_GameController* controller = Sut_Dat_GameController::instance.get();
  Sut_Dat_ObjectPooler* pooler = Sut_Dat_ObjectPooler::instance.get();
  const float T = controller ? controller->timeMove : 2.0f;
  if (graphic) graphic->SetActive(true);
  engine::Ref<engine::GameObject> shadow;
  if (pooler) shadow = pooler->SpawnFromPool("Shad", posInit, engine::Quaternion::identity);
  if (shadow) {
    engine::Transform* s = shadow->transform();
    // A shadow taken again early could still be driven by its last ball's tweens.
    engine::Tweens::Kill(s);
    s->SetLocalScale(engine::Vector3::zero);
    engine::Tweens::Scale(s, engine::Vector3(13.5f, 0, 13.5f), T)->SetEase(engine::Ease::Linear);
    if (s->childCount() > 0) {
      if (auto* sprite = s->GetChild(0)->GetComponent<engine::SpriteRenderer>()) {
        engine::Ref<engine::SpriteRenderer> sp(sprite);
        engine::Tweens::Kill(sprite);
        // Naming the sprite as the owner is what lets the Kill above find this tween next time.
        engine::Tweens::Float(sprite->color.a, 1, T, [sp](float a) {
          if (sp) sp->color.a = a;
        }, sprite)->SetEase(engine::Ease::Linear);
      }
    }
  }
  engine::Transform* t = transform();
  engine::Tweens::Kill(t);
  engine::Vector3 to = t->position();
  to.y = 0;
  engine::Ref<Sut_Dat_SnowBall> self(this);
  auto done = std::move(dosomething);
  // InBack first lifts the ball a little, then lets it speed up towards the ground. The references
  // are tested on landing because either object can be gone by then.
  engine::Tweens::Move(t, to, T)->SetEase(engine::Ease::InBack).OnComplete([self, shadow, posInit, done] {
    if (shadow) shadow->SetActive(false);
    // Runs before the test of self, so the caller hears of the landing even if the ball was
    // destroyed.
    if (done) done();
    if (!self) return;
    if (self->graphic) self->graphic->SetActive(false);
    if (self->isTouchVatCan) return;
    if (Sut_Dat_ObjectPooler* p = Sut_Dat_ObjectPooler::instance.get())
      PlayBurst(p->SpawnFromPool("VFX", posInit + engine::Vector3(0, 0.2f, 0), engine::Quaternion::Euler(-90, 0, 0)));
    if (self->Audio_SnowBallHitTheGround) self->Audio_SnowBallHitTheGround->PlaySound(0, -1);
  });
}

void Sut_Dat_SnowBall::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  engine::GameObject* o = other->gameObject();
  if (o->CompareTag("Element")) {
    engine::Log::Info("element");
    isTouchVatCan = false;
    gameObject()->SetActive(false);
    return;
  }
  if (o->CompareTag("out")) {
    engine::Log::Info("out");
    isTouchVatCan = true;
    if (Sut_Dat_ObjectPooler* p = Sut_Dat_ObjectPooler::instance.get())
      PlayBurst(p->SpawnFromPool("VFX_1", other->ClosestPoint(transform()->position()),
                                 engine::Quaternion::Euler(-90, 0, 0)));
  }
}

}  // namespace sut_dat
