/*
 * Builds one body for the bridge: a physics capsule on a root object, a dressed model under it,
 * and an animator running a state machine shared by the bodies built here. BuildGlassBody takes
 * that machine from GlassCharacterController while the model is being built, then returns plain
 * pointers so the caller can add its own play components.
 */
#include "minigames/glass_bridge/scenes/GlassCharacter.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/HumanClips.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "meta/scenes/CharacterBuilder.h"

namespace Brenvik3 {

std::shared_ptr<const engine::AnimatorController> GlassCharacterController() {
  static std::shared_ptr<const engine::AnimatorController> shared = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddFloat("speed");
    for (const char* t : {"jump", "fall", "fallEnd", "goal", "gotShot"}) c->AddTrigger(t);
    auto& base = c->AddLayer("Base");
    using engine::HumanClips;
    base.AddState("Idle", HumanClips::Get("Idle_InGame"));
    base.AddState("Run", HumanClips::Get("Run"));
    base.AddState("Jump", HumanClips::Get("Jump"));
    base.AddState("Fall", HumanClips::Get("Fall"));
    // A landing and a shot play the same clip, yet stay separate states so that each keeps its own
    // trigger.
    base.AddState("Land", HumanClips::Get("Dead"));
    base.AddState("Win", HumanClips::Get("Dance_Win"));
    base.AddState("Dead", HumanClips::Get("Dead"));
    base.SetDefaultState("Idle");
    base.AddTransition("Idle", "Run").Greater("speed", 0.1f).Duration(0.12f);
    base.AddTransition("Run", "Idle").Less("speed", 0.1f).Duration(0.12f);
    base.AddAnyStateTransition("Jump").Trigger("jump").Duration(0.08f);
    base.AddTransition("Jump", "Run").ExitTime(0.9f).Greater("speed", 0.1f).Duration(0.1f);
    // This exit comes later than the one to Run and has no speed test: a moving body leaves at 0.9
    // of the clip, and one still at rest goes to Idle at 0.95.
    base.AddTransition("Jump", "Idle").ExitTime(0.95f).Duration(0.12f);
    base.AddAnyStateTransition("Fall").Trigger("fall").Duration(0.1f);
    base.AddAnyStateTransition("Land").Trigger("fallEnd").Duration(0.1f);
    base.AddAnyStateTransition("Win").Trigger("goal").Duration(0.2f);
    base.AddAnyStateTransition("Dead").Trigger("gotShot").Duration(0.1f);
    return std::shared_ptr<const engine::AnimatorController>(c);
  }();
  return shared;
}

GlassBody BuildGlassBody(const char* name, engine::Transform* parent, engine::Vector3 position, bool isUser, int stt) {
  GlassBody out;
  out.root = engine::GameObject::Create(name, parent);
  out.root->transform()->SetPosition(position);
  auto* body = out.root->AddComponent<engine::Rigidbody>();
  body->SetMass(1);
  body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  auto* capsule = out.root->AddComponent<engine::CapsuleCollider>();
  // Centre 0.9 less half the height of 1.8 is 0, so the root's origin lies at the feet.
  capsule->SetCenter(engine::Vector3(0, 0.9f, 0));
  capsule->SetRadius(0.32f);
  capsule->SetHeight(1.8f);
  meta::CharacterOptions o;
  o.name = "Model";
  o.isUser = isUser;
  o.isAddOutline = isUser;
  o.yaw = 0;
  o.stt = stt;
  // The callback fills the local `out` by reference, so it is valid only during this call; until
  // it has run, animator and head are null.
  meta::BuildCharacter(out.root->transform(), o, [&](meta::Character& c) {
    out.animator = c.humanoid->animator();
    out.animator->SetController(GlassCharacterController());
    out.head = c.humanoid->skeleton()->GetBone(engine::HumanBone::Head);
  });
  return out;
}

}  // namespace Brenvik3
