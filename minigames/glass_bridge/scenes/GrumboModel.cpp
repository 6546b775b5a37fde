/*
 * Assembles a plush monster from a generic humanoid: the fur colour goes into the body look, then
 * spheres and cubes are hung on the spine and head bones so that they move with the animation. The
 * root carries Dudur_Grumbo_manager and the path tween, while the humanoid below it carries the
 * animator, GrumboAnimManager and the munch sound. The manager reaches that lower level through
 * the animator pointer it is given.
 */
#include "minigames/glass_bridge/scenes/GrumboModel.h"

#include <memory>

#include "core/sound/PlaySound.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/HumanClips.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/Skeleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/ModelParts.h"
#include "engine/render/Primitives.h"
#include "engine/tween/TweenComponent.h"
#include "minigames/glass_bridge/Dudur_Grumbo_manager.h"
#include "minigames/glass_bridge/GrumboAnimManager.h"

namespace Brenvik3 {

namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Vector3;

// Built on the first call and shared by every monster after that, hence const. The isIdle flag
// blends between Walk and Idle over 0.2 seconds either way. Sitdown has no transition in or out,
// so isIdle cannot reach it and code has to play it directly.
std::shared_ptr<const engine::AnimatorController> GrumboController() {
  static std::shared_ptr<const engine::AnimatorController> shared = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool("isIdle");
    auto& base = c->AddLayer("Base");
    base.AddState("Walk", engine::HumanClips::Get("Walk"), 0.8f);
    base.AddState("Sitdown", engine::HumanClips::Get("Sit"));
    base.AddState("Idle", engine::HumanClips::Get("Idle"));
    base.SetDefaultState("Walk");
    base.AddTransition("Walk", "Idle").If("isIdle").Duration(0.2f);
    base.AddTransition("Idle", "Walk").IfNot("isIdle").Duration(0.2f);
    return std::shared_ptr<const engine::AnimatorController>(c);
  }();
  return shared;
}

}  // namespace

Dudur_Grumbo_manager* BuildGrumbo(engine::Transform* parent, Vector3 position, const std::vector<Vector3>& path,
                                  const GrumboLook& look) {
  // Whole before it wakes: the path starts with its points set.
  engine::BatchScope batch(engine::World::current());
  engine::GameObject* root = engine::GameObject::Create("Dudur_Grumbo", parent);
  root->transform()->SetPosition(position);
  auto* monster = root->AddComponent<Dudur_Grumbo_manager>();

  engine::HumanoidLook body;
  body.name = "GrumboModel";
  body.cloth = look.fur;
  body.skin = look.fur;
  body.shoes = look.fur * 0.8f;
  // Restores full opacity after the scaling by 0.8 that makes the feet darker than the fur.
  body.shoes.a = 1;
  body.hairStyle = -1;
  body.bodyStyle = -1;
  body.numbers = false;
  body.ragdoll = false;
  body.scale = look.height;
  engine::Humanoid* h = engine::Humanoid::Build(root->transform(), body);
  h->gameObject()->AddComponent<GrumboAnimManager>();
  engine::Animator* anim = h->animator();
  anim->SetController(GrumboController());
  monster->anim = anim;

  // Plush: a round belly, round ears, big eyes and a toothy grin.
  auto belly = engine::Material::Create(look.belly, "GrumboBelly");
  // The ears reuse the body's own cloth material, so they match the fur.
  auto fur = h->clothMaterial;
  auto white = engine::Material::Create(Color(0.98f, 0.98f, 0.98f), "GrumboWhite");
  auto black = engine::Material::Create(Color(0.06f, 0.05f, 0.08f), "GrumboPupil");
  auto mouth = engine::Material::Create(Color(0.45f, 0.05f, 0.12f), "GrumboMouth");
  engine::Skeleton* sk = h->skeleton();
  engine::Transform* chest = sk->GetBone(engine::HumanBone::Spine);
  engine::AddPart(chest, "Belly", PrimitiveType::Sphere, Vector3(0, 0.05f, 0.1f), Vector3(0.42f, 0.5f, 0.26f), belly);
  engine::Transform* head = sk->GetBone(engine::HumanBone::Head);
  engine::AddPart(head, "Muzzle", PrimitiveType::Sphere, Vector3(0, -0.03f, 0.12f), Vector3(0.34f, 0.2f, 0.2f), belly);
  // One pass per side, mirrored in x: the ears land at -0.19 and 0.19. Each pupil's centre lies
  // 0.025 in front of its eye white (0.195 against 0.17), so the white does not swallow it.
  for (float side : {-1.0f, 1.0f}) {
    engine::AddPart(head, "Ear", PrimitiveType::Sphere, Vector3(side * 0.19f, 0.2f, -0.02f), Vector3(0.17f, 0.17f, 0.08f),
                    fur);
    engine::AddPart(head, "EarIn", PrimitiveType::Sphere, Vector3(side * 0.19f, 0.2f, 0.015f),
                    Vector3(0.1f, 0.1f, 0.03f), belly);
    engine::AddPart(head, "EyeWhite", PrimitiveType::Sphere, Vector3(side * 0.08f, 0.07f, 0.17f),
                    Vector3(0.1f, 0.11f, 0.05f), white);
    engine::AddPart(head, "Pupil", PrimitiveType::Sphere, Vector3(side * 0.075f, 0.07f, 0.195f),
                    Vector3(0.05f, 0.055f, 0.02f), black);
    engine::AddPart(head, "Tooth", PrimitiveType::Cube, Vector3(side * 0.035f, -0.07f, 0.215f),
                    Vector3(0.035f, 0.04f, 0.01f), white);
  }
  engine::AddPart(head, "Mouth", PrimitiveType::Sphere, Vector3(0, -0.06f, 0.2f), Vector3(0.16f, 0.05f, 0.03f), mouth);

  // The munch when it sits down to eat, on the animator's object.
  auto* source = h->gameObject()->AddComponent<engine::AudioSource>();
  // Neither the source nor PlaySound starts by itself, so the munch waits until it is asked for.
  source->playOnAwake = false;
  auto* munch = h->gameObject()->AddComponent<PlaySound>();
  munch->auClip = engine::AudioClip::Load("grumbo_munch_chomp");
  munch->isEfx = true;
  munch->playOnStart = false;

  // Repeating the first point at the end makes the last leg lead home, so the endless loop
  // restarts without a jump. With one point or none there is no tween and the monster stays at its
  // position.
  if (path.size() >= 2) {
    std::vector<Vector3> loop = path;
    loop.push_back(path.front());
    auto* walk = root->AddComponent<engine::TweenPath>();
    walk->points = loop;
    walk->worldSpace = true;
    walk->lookAhead = 0.01f;
    walk->ease = engine::Ease::Linear;
    float length = 0;
    for (std::size_t i = 1; i < loop.size(); ++i) length += Vector3::Distance(loop[i - 1], loop[i]);
    // The duration follows from the length, so the pace is 2.2 units a second on any path: a
    // square of side 11 is 44 units long and takes 20 seconds. Linear easing keeps that pace even.
    walk->duration = length / 2.2f;
    walk->loops = -1;
    walk->playOnEnable = true;
  }
  return monster;
}

}  // namespace Brenvik3
