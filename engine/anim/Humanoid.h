#pragma once
// A character made of primitives on a Skeleton: a rounded body in a cloth (uniform) and a
// skin material, a sphere head with eyes, shoes, slots for the hair and body models that
// the appearance code swaps, shirt-number texts, and an Animator playing the default
// humanoid controller (and a Ragdoll unless the look says otherwise).
//
// Layout under the character's object (feet at its origin, facing +Z, about 1.8 high):
//   Hips/Spine/Chest/Neck/Head, arms from the chest, legs from the hips (Skeleton bones)
//   Head/Hair        hair models, one per child (built styles are named "Hair_<n>")
//   Hips/Spine/Body  body models: garments over the base body ("Body_<n>")
//   Hips/Spine/Chest/NumberFront, NumberBack   WorldText shirt numbers
//   Head/HeadModel   the head's renderer (skin material)
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {

class Animator;
class Material;
class MeshRenderer;
class Ragdoll;
class Skeleton;
class Transform;
class WorldText;

struct HumanoidLook {
  std::string name = "Humanoid";
  Color skin{1.0f, 0.80f, 0.66f, 1};
  Color cloth{0.16f, 0.62f, 0.55f, 1};  // the uniform: top, sleeves and trousers
  Color trim{0.97f, 0.97f, 0.95f, 1};   // stripes and collars of the body models
  Color shoes{0.95f, 0.95f, 0.97f, 1};
  Color hair{0.27f, 0.17f, 0.11f, 1};
  int hairStyle = 0;  // built into the Hair slot; -1 for none
  int bodyStyle = 0;  // built into the Body slot; -1 for none
  float scale = 1;    // of the whole model
  bool numbers = true;
  bool ragdoll = true;  // adds a Ragdoll on the character's object
};

class Humanoid : public Component {
 public:
  static constexpr int kHairStyles = 8;
  static constexpr int kBodyStyles = 4;

  // The character as a child of parent (or a root object), built and awake.
  static Humanoid* Build(Transform* parent, const HumanoidLook& look = {});

  // The shared default controller: a bool per state named as the state ("Idle", "Run",
  // "Dead", "Win", "Dance", "Attack", "Ulti", "Walk_Up", "Idle_InGame", "Idle_Army",
  // "Attack_Army_Pistol", "Attack_Army_AK", "Push_Player_Other"), the ints "Pose_InGame"
  // and "Pose_InHome" (1 to 10 pick a pose, 0 none), and states played by name only
  // ("Dance_Win", "Dance_CharSkin", "Walk", "Jump", "Fall", "Land", "Punch", "Push", "Sit",
  // "Die"). Starts in "Idle".
  static std::shared_ptr<const AnimatorController> DefaultController();
  // A controller of bool-driven states for other parameter sets: a bool and a state per name
  // (clip by HumanClips::Get), earlier names winning, each entered from any state while its
  // bool is on. `whenAllOff` names the default state, entered again whenever every bool is
  // off; empty: an "Idle" default that is never returned to by itself.
  static std::shared_ptr<AnimatorController> BoolController(const std::vector<std::string>& bools,
                                                            const std::string& whenAllOff = {});

  // Models for the slots, made of primitives; a style outside the range wraps.
  static GameObject* AddHair(Transform* slot, int style, std::shared_ptr<Material> material);
  static GameObject* AddBody(Transform* slot, int style, std::shared_ptr<Material> cloth,
                             std::shared_ptr<Material> trim);

  Skeleton* skeleton() const;
  Animator* animator() const;
  Ragdoll* ragdoll() const;
  Transform* hairSlot() const;
  Transform* bodySlot() const;
  MeshRenderer* head() const;
  WorldText* numberFront() const;
  WorldText* numberBack() const;

  // Shared by the pieces of this character: changing one recolours them all.
  std::shared_ptr<Material> skinMaterial;
  std::shared_ptr<Material> clothMaterial;
  std::shared_ptr<Material> trimMaterial;
  std::shared_ptr<Material> shoeMaterial;
  std::shared_ptr<Material> hairMaterial;

  // The renderers of the base body, by material.
  const std::vector<Ref<MeshRenderer>>& skinRenderers() const { return skinRenderers_; }
  const std::vector<Ref<MeshRenderer>>& clothRenderers() const { return clothRenderers_; }

 private:
  Ref<Skeleton> skeleton_;
  Ref<Animator> animator_;
  Ref<Ragdoll> ragdoll_;
  Ref<Transform> hair_;
  Ref<Transform> body_;
  Ref<MeshRenderer> head_;
  Ref<WorldText> numberFront_;
  Ref<WorldText> numberBack_;
  std::vector<Ref<MeshRenderer>> skinRenderers_;
  std::vector<Ref<MeshRenderer>> clothRenderers_;
};

}  // namespace engine
