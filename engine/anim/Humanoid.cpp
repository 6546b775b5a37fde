/*
 * Builds a character out of primitive parts hung on the bones of a Skeleton, together with the
 * state machine that animates it. Build makes the object, its bones, materials and renderers,
 * fills the hair and body slots through AddHair and AddBody, and then attaches the Animator and,
 * if asked for, the Ragdoll to that same skeleton. Each character gets its own skin, cloth, trim,
 * shoe and hair materials, while the eye and mouth materials and the default controller are shared
 * by all. BoolController makes bool-driven state machines, and DefaultController extends one of
 * them once and hands it out as const.
 */
#include "engine/anim/Humanoid.h"

#include "engine/anim/Animator.h"
#include "engine/anim/HumanClips.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/ModelParts.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/WorldText.h"

namespace engine {

namespace {

using P = PrimitiveType;
using MaterialPtr = std::shared_ptr<Material>;

// Made on the first call and kept until the program ends, so a change to one of these shows on
// every character. Any index other than 0 or 1 gives the mouth.
const MaterialPtr& Shared(int which) {
  static const MaterialPtr eye = Material::Create(Color(0.12f, 0.10f, 0.12f, 1), "Eye");
  static const MaterialPtr shine = Material::Create(Color(1, 1, 1, 1), "EyeShine");
  static const MaterialPtr mouth = Material::Create(Color(0.62f, 0.22f, 0.24f, 1), "Mouth");
  switch (which) {
    case 0: return eye;
    case 1: return shine;
    default: return mouth;
  }
}

// The % operator keeps the sign of a negative style, hence the added count and second %: Wrap(-1,
// 8) goes -1, 7, 7, and Wrap(9, 8) gives 1. The count must not be zero.
int Wrap(int style, int count) { return ((style % count) + count) % count; }

// The cap every hair style starts from: over the top and back of the head, clear of the face.
void Cap(Transform* t, const MaterialPtr& m, Vector3 scale = {0.45f, 0.40f, 0.45f}) {
  AddPart(t, "Cap", P::Sphere, {0, 0.07f, -0.045f}, scale, m);
}

}  // namespace

Skeleton* Humanoid::skeleton() const { return skeleton_.get(); }
Animator* Humanoid::animator() const { return animator_.get(); }
// Null when the look was built with ragdoll off.
Ragdoll* Humanoid::ragdoll() const { return ragdoll_.get(); }
Transform* Humanoid::hairSlot() const { return hair_.get(); }
Transform* Humanoid::bodySlot() const { return body_.get(); }
MeshRenderer* Humanoid::head() const { return head_.get(); }
// Both number texts are null when the look was built with numbers off.
WorldText* Humanoid::numberFront() const { return numberFront_.get(); }
WorldText* Humanoid::numberBack() const { return numberBack_.get(); }

// The group is named after the wrapped style, so style 9 makes "Hair_1". Nothing here clears the
// slot: a caller that swaps hair removes the old group itself.
GameObject* Humanoid::AddHair(Transform* slot, int style, std::shared_ptr<Material> m) {
  style = Wrap(style, kHairStyles);
  GameObject* go = AddPartGroup(slot, "Hair_" + std::to_string(style));
  Transform* t = go->transform();
  switch (style) {
    case 0:  // short
      Cap(t, m);
      break;
    case 1:  // spiky
      Cap(t, m);
      for (int i = 0; i < 5; ++i) {
        // A fan from side to side: a runs -40, -20, 0, 20, 40, which puts the spikes at x -0.1 to
        // 0.1 and rolls them from 24 to -24 degrees. Odd spikes stand 0.015 further forward to
        // break up the row.
        float a = -40.0f + 20.0f * static_cast<float>(i);
        AddPart(t, "Spike", P::Cone, {a * 0.0025f, 0.25f, -0.04f + 0.015f * static_cast<float>(i % 2)},
              {0.1f, 0.14f, 0.1f}, m, {-15, 0, -a * 0.6f});
      }
      break;
    case 2:  // bob
      Cap(t, m, {0.48f, 0.42f, 0.48f});
      AddPart(t, "LockL", P::Sphere, {-0.17f, -0.05f, -0.03f}, {0.13f, 0.25f, 0.2f}, m);
      AddPart(t, "LockR", P::Sphere, {0.17f, -0.05f, -0.03f}, {0.13f, 0.25f, 0.2f}, m);
      AddPart(t, "Back", P::Sphere, {0, -0.03f, -0.12f}, {0.38f, 0.3f, 0.22f}, m);
      break;
    case 3:  // ponytail
      Cap(t, m);
      AddPart(t, "Knot", P::Sphere, {0, 0.06f, -0.21f}, {0.1f, 0.1f, 0.1f}, m);
      AddPart(t, "Tail", P::Capsule, {0, -0.08f, -0.26f}, {0.1f, 0.13f, 0.1f}, m, {20, 0, 0});
      break;
    case 4:  // bun
      Cap(t, m);
      AddPart(t, "Bun", P::Sphere, {0, 0.25f, -0.07f}, {0.17f, 0.16f, 0.17f}, m);
      break;
    case 5:  // pigtails
      Cap(t, m);
      // The sign mirrors both the x offset and the roll, so the two tails splay symmetrically.
      for (float s : {-1.0f, 1.0f}) {
        AddPart(t, "Tie", P::Sphere, {s * 0.2f, 0.02f, -0.08f}, {0.12f, 0.12f, 0.12f}, m);
        AddPart(t, "Tail", P::Capsule, {s * 0.24f, -0.1f, -0.09f}, {0.09f, 0.12f, 0.09f}, m, {0, 0, s * 15});
      }
      break;
    case 6:  // long
      Cap(t, m, {0.47f, 0.41f, 0.47f});
      AddPart(t, "Back", P::Capsule, {0, -0.14f, -0.12f}, {0.38f, 0.2f, 0.14f}, m);
      break;
    // Wrapping leaves only 7 to land here. Raising kHairStyles without adding a case would make
    // the new style a second mohawk.
    default:  // mohawk
      Cap(t, m, {0.44f, 0.37f, 0.44f});
      // Each cube sits 0.08 behind the last, the same as its depth, so the crest has no gaps, and
      // 0.02 lower to follow the curve of the head.
      for (int i = 0; i < 4; ++i)
        AddPart(t, "Crest", P::Cube, {0, 0.25f - 0.02f * static_cast<float>(i), 0.07f - 0.08f * static_cast<float>(i)},
              {0.05f, 0.12f, 0.08f}, m);
      break;
  }
  return go;
}

// Each style gets the collar; the switch adds what sets the garment apart. Large pieces take the
// cloth material and details the trim, so recolouring either material carries over to the garment.
GameObject* Humanoid::AddBody(Transform* slot, int style, std::shared_ptr<Material> cloth,
                              std::shared_ptr<Material> trim) {
  style = Wrap(style, kBodyStyles);
  GameObject* go = AddPartGroup(slot, "Body_" + std::to_string(style));
  Transform* t = go->transform();
  // The slot sits on the spine: the chest is 0.2 above, the torso's front at z 0.14.
  AddPart(t, "Collar", P::Cylinder, {0, 0.41f, 0}, {0.24f, 0.025f, 0.2f}, trim);
  switch (style) {
    case 0:  // tracksuit top: a zip down the front
      // Centred just ahead of the torso's front: at 0.012 deep it spans z 0.136 to 0.148, so its
      // back is sunk in the cloth and its face shows.
      AddPart(t, "Zip", P::Cube, {0, 0.22f, 0.142f}, {0.03f, 0.36f, 0.012f}, trim);
      break;
    case 1:  // skirt
      AddPart(t, "Skirt", P::Cone, {0, -0.13f, 0}, {0.52f, 0.32f, 0.42f}, cloth);
      AddPart(t, "Belt", P::Cylinder, {0, 0.02f, 0}, {0.41f, 0.02f, 0.28f}, trim);
      break;
    case 2:  // jersey: bands round the chest
      // Slightly wider and deeper than the torso (0.46 by 0.29 against 0.45 by 0.28), so the bands
      // stand out from the cloth instead of being hidden in it.
      AddPart(t, "Band", P::Cylinder, {0, 0.14f, 0}, {0.46f, 0.02f, 0.29f}, trim);
      AddPart(t, "Band", P::Cylinder, {0, 0.2f, 0}, {0.46f, 0.02f, 0.29f}, trim);
      break;
    default:  // hoodie: a hood behind the neck and its strings
      AddPart(t, "Hood", P::Sphere, {0, 0.38f, -0.13f}, {0.3f, 0.17f, 0.16f}, cloth);
      AddPart(t, "String", P::Capsule, {-0.05f, 0.31f, 0.14f}, {0.018f, 0.05f, 0.018f}, trim);
      AddPart(t, "String", P::Capsule, {0.05f, 0.31f, 0.14f}, {0.018f, 0.05f, 0.018f}, trim);
      break;
  }
  return go;
}

// Adds the parameters, then the states, then one any-state transition per bool, in list order. The
// result is still mutable, so a caller can add more parameters and states before sharing it.
std::shared_ptr<AnimatorController> Humanoid::BoolController(const std::vector<std::string>& bools,
                                                             const std::string& whenAllOff) {
  auto c = std::make_shared<AnimatorController>();
  for (const std::string& b : bools) c->AddBool(b);
  auto& l = c->AddLayer("Base Layer");
  std::string first = whenAllOff.empty() ? "Idle" : whenAllOff;
  l.AddState(first, HumanClips::Get(first));
  // The default state is already in the layer, and a name may be both default and bool ("Idle" in
  // DefaultController), so the lookup keeps a state from being added twice.
  for (const std::string& b : bools)
    if (l.IndexOf(b) < 0) l.AddState(b, HumanClips::Get(b));
  // A state is entered only while no earlier bool is on, so that two bools on together
  // settle in the earlier state instead of trading places.
  for (std::size_t i = 0; i < bools.size(); ++i) {
    // With {"Dead", "Run"}, Dead needs only its own bool, while Run needs Run on and Dead off. The
    // order of the list is therefore the priority, and moving a name changes which state wins.
    auto& t = l.AddAnyStateTransition(bools[i]).If(bools[i]).Duration(bools[i] == "Dead" ? 0.1f : 0.15f);
    for (std::size_t j = 0; j < i; ++j) t.IfNot(bools[j]);
  }
  // Without bools this transition would carry no condition at all, so it is left out.
  if (!whenAllOff.empty() && !bools.empty()) {
    auto& back = l.AddAnyStateTransition(whenAllOff).Duration(0.15f);
    for (const std::string& b : bools) back.IfNot(b);
  }
  return c;
}

std::shared_ptr<const AnimatorController> Humanoid::DefaultController() {
  // Built once, on the first call, by the initialiser of a local static. All characters then use
  // the same graph.
  static const std::shared_ptr<const AnimatorController> controller = [] {
    // Earlier states win when several bools are on.
    auto c = BoolController({"Dead", "Win", "Dance", "Attack", "Ulti", "Attack_Army_Pistol", "Attack_Army_AK",
                             "Push_Player_Other", "Run", "Walk_Up", "Idle_InGame", "Idle_Army", "Idle"});
    c->AddInt("Pose_InGame");
    c->AddInt("Pose_InHome");
    auto& l = c->layer(0);
    // These have no parameter and no transition leading in, so setting a bool never reaches them.
    for (const char* n : {"Dance_Win", "Dance_CharSkin", "Walk", "Jump", "Fall", "Land", "Punch", "Push", "Sit", "Die"})
      l.AddState(n, HumanClips::Get(n));
    for (const char* p : {"Pose_InGame", "Pose_InHome"})
      for (int k = 1; k <= 10; ++k) {
        // Parameter values count from 1 and poses from 0: "Pose_InGame" at 3 enters state
        // "Pose_InGame_3", which plays Pose(2). A value of 0 matches none of the transitions.
        std::string name = std::string(p) + "_" + std::to_string(k);
        l.AddState(name, HumanClips::Pose(k - 1));
        l.AddAnyStateTransition(name).Equals(p, k).Duration(0.2f);
      }
    return std::shared_ptr<const AnimatorController>(std::move(c));
  }();
  return controller;
}

Humanoid* Humanoid::Build(Transform* parent, const HumanoidLook& look) {
  // Lives until Build returns, so all the objects and components made below fall inside it.
  BatchScope batch(World::current());
  GameObject* root = GameObject::Create(look.name, parent);
  if (parent) root->layer = parent->gameObject()->layer;
  if (look.scale != 1) root->transform()->SetLocalScale(Vector3(look.scale, look.scale, look.scale));

  // The skeleton comes before the parts because its bones are their parents.
  Skeleton* sk = Skeleton::Create(root);
  auto* h = root->AddComponent<Humanoid>();
  h->skeleton_ = sk;
  h->skinMaterial = Material::Create(look.skin, "Skin");
  h->clothMaterial = Material::Create(look.cloth, "Cloth");
  h->trimMaterial = Material::Create(look.trim, "Trim");
  h->shoeMaterial = Material::Create(look.shoes, "Shoes");
  h->hairMaterial = Material::Create(look.hair, "Hair");
  auto bone = [&](HumanBone b) { return sk->GetBone(b); };
  // These two lists take base body parts only. Eyes, mouth, shoes and the models in the slots stay
  // out, so code that walks the lists does not touch them.
  auto skin = [&](MeshRenderer* r) { h->skinRenderers_.emplace_back(r); };
  auto cloth = [&](MeshRenderer* r) { h->clothRenderers_.emplace_back(r); };
  const MaterialPtr& sm = h->skinMaterial;
  const MaterialPtr& cm = h->clothMaterial;

  cloth(AddPart(bone(HumanBone::Hips), "Pelvis", P::Sphere, {0, -0.03f, 0}, {0.40f, 0.28f, 0.27f}, cm));
  cloth(AddPart(bone(HumanBone::Spine), "Belly", P::Sphere, {0, 0.06f, 0}, {0.40f, 0.30f, 0.26f}, cm));
  cloth(AddPart(bone(HumanBone::Chest), "Torso", P::Capsule, {0, 0.04f, 0}, {0.45f, 0.20f, 0.28f}, cm));
  skin(AddPart(bone(HumanBone::Neck), "NeckModel", P::Cylinder, {0, 0.02f, 0}, {0.12f, 0.04f, 0.12f}, sm));

  Transform* head = bone(HumanBone::Head);
  MeshRenderer* headModel = AddPart(head, "HeadModel", P::Sphere, {0, 0.17f, 0}, {0.42f, 0.42f, 0.42f}, sm);
  skin(headModel);
  h->head_ = headModel;
  for (float s : {-1.0f, 1.0f}) {
    AddPart(head, "Eye", P::Sphere, {s * 0.075f, 0.19f, 0.178f}, {0.06f, 0.075f, 0.04f}, Shared(0));
    // The 0.012 shift is not mirrored, so both highlights lie on the same side of their eye, as
    // from one light. The front of the shine reaches z 0.201 against 0.198 for the eye, just
    // enough to show.
    AddPart(head, "EyeShine", P::Sphere, {s * 0.075f + 0.012f, 0.205f, 0.196f}, {0.018f, 0.018f, 0.01f}, Shared(1));
    skin(AddPart(head, "Ear", P::Sphere, {s * 0.205f, 0.16f, 0}, {0.06f, 0.09f, 0.05f}, sm));
  }
  AddPart(head, "Mouth", P::Sphere, {0, 0.105f, 0.192f}, {0.06f, 0.022f, 0.02f}, Shared(2));

  for (int side = 0; side < 2; ++side) {
    int o = side * 3;
    // Turns a left bone into its right twin by adding 3 on the second pass. This holds only while
    // HumanBone keeps each right limb's bones three places after the left ones; reordering the
    // enum would hang parts on the wrong bones.
    auto b = [&](HumanBone first) { return sk->GetBone(static_cast<HumanBone>(static_cast<int>(first) + o)); };
    Transform* upperArm = b(HumanBone::LeftUpperArm);
    cloth(AddPart(upperArm, "Shoulder", P::Sphere, {0, -0.01f, 0}, {0.16f, 0.16f, 0.16f}, cm));
    cloth(AddPart(upperArm, "Sleeve", P::Capsule, {0, -0.13f, 0}, {0.13f, 0.15f, 0.13f}, cm));
    skin(AddPart(b(HumanBone::LeftLowerArm), "Forearm", P::Capsule, {0, -0.12f, 0}, {0.11f, 0.13f, 0.11f}, sm));
    skin(AddPart(b(HumanBone::LeftHand), "HandModel", P::Sphere, {0, -0.045f, 0}, {0.12f, 0.13f, 0.11f}, sm));
    cloth(AddPart(b(HumanBone::LeftUpperLeg), "Thigh", P::Capsule, {0, -0.19f, 0}, {0.17f, 0.21f, 0.17f}, cm));
    cloth(AddPart(b(HumanBone::LeftLowerLeg), "Shin", P::Capsule, {0, -0.18f, 0}, {0.145f, 0.2f, 0.145f}, cm));
    AddPart(b(HumanBone::LeftFoot), "Shoe", P::Sphere, {0, -0.01f, 0.045f}, {0.15f, 0.11f, 0.27f}, h->shoeMaterial);
  }

  // Same offset as the head sphere, so hair models are placed relative to the centre of the head.
  h->hair_ = AddPartGroup(head, "Hair", {0, 0.17f, 0})->transform();
  h->body_ = AddPartGroup(bone(HumanBone::Spine), "Body", {})->transform();
  // The test must come before the call: AddHair would wrap -1 to 7 and build a mohawk, and AddBody
  // would wrap it to 3, a hoodie.
  if (look.hairStyle >= 0) AddHair(h->hair_.get(), look.hairStyle, h->hairMaterial);
  if (look.bodyStyle >= 0) AddBody(h->body_.get(), look.bodyStyle, h->clothMaterial, h->trimMaterial);

  if (look.numbers) {
    Transform* chest = bone(HumanBone::Chest);
    // Makes an empty text fixed to the chest, leaving the number itself to the caller. Both texts
    // lie at 0.147 from the chest's axis, just clear of the torso surface at 0.14.
    auto text = [&](const char* name, Vector3 pos, float yaw, float size) {
      GameObject* go = AddPartGroup(chest, name, pos);
      if (yaw != 0) go->transform()->SetLocalEulerAngles({0, yaw, 0});
      auto* w = go->AddComponent<WorldText>();
      w->faceCamera = false;
      w->bold = true;
      w->characterSize = size;
      // A copy of the colour, so recolouring trimMaterial later leaves the numbers as they are.
      w->color = look.trim;
      return w;
    };
    // Fixed texts read from their -Z side: the back one faces backwards as it is.
    h->numberBack_ = text("NumberBack", {0, 0.06f, -0.147f}, 0, 0.15f);
    // Big enough to read at a phone's size, on the left of the chest.
    h->numberFront_ = text("NumberFront", {0.105f, 0.11f, 0.147f}, 180, 0.1f);
  }

  auto* animator = root->AddComponent<Animator>();
  animator->SetSkeleton(sk);
  animator->SetController(DefaultController());
  h->animator_ = animator;
  if (look.ragdoll) {
    // Goes on the same object as the Animator, because the ragdoll looks there for the pose to
    // blend back to.
    auto* r = root->AddComponent<Ragdoll>();
    r->SetSkeleton(sk);
    h->ragdoll_ = r;
  }
  return h;
}

}  // namespace engine
