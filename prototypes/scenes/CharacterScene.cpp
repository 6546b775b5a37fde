/*
 * Builds the character test room in one pass: camera and light, room, ragdoll character, walker,
 * single-instance stubs and finally the stick canvas. The walker is made before the canvas exists,
 * so its joystick is joined up by object name as the last step. Until then PlayerExample reads a
 * missing stick as no push.
 */
#include "core/scenes/ShellStage.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Ragdoll.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/SolidPrimitive.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "meta/scenes/CharacterBuilder.h"
#include "minigames/glass_bridge/Joystick.h"
#include "minigames/glass_bridge/Singleton.h"
#include "prototypes/AIPlayer_Velos.h"
#include "prototypes/Kelvo_GEN_TEST.h"
#include "prototypes/LevelController_Velos.h"
#include "prototypes/MyPlayer_Velos.h"
#include "prototypes/PlayerExample.h"
#include "prototypes/scenes/PrototypeScenes.h"
#include "prototypes/scenes/PrototypeStage.h"

namespace prototypes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

// A plain lit room: a solid floor the ragdoll lands on, two walls.
void BuildRoom() {
  // The cube is 1 high and centred at -0.5, which puts the walking surface at y = 0. It spans z
  // from -8 to 16 and x from -12 to 12, so the walls stand on its edges.
  GameObject* floor = engine::CreateSolidPrimitive(PrimitiveType::Cube, "Floor");
  floor->transform()->SetPosition(Vector3(0, -0.5f, 4));
  floor->transform()->SetLocalScale(Vector3(24, 1, 24));
  auto tiles = Mat(Color(0.82f, 0.76f, 0.68f), "Floor", "grid");
  tiles->patternStrength = 0.3f;
  tiles->textureScale = engine::Vector2(12, 12);
  floor->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(tiles);
  auto wall = Mat(Color(0.72f, 0.80f, 0.88f), "Wall");
  Part(nullptr, "BackWall", PrimitiveType::Cube, Vector3(0, 3, 16), Vector3(24, 6, 0.4f), wall);
  Part(nullptr, "SideWall", PrimitiveType::Cube, Vector3(-12, 3, 4), Vector3(0.4f, 6, 24), wall);
}

// The walker: a shadow, a ring and, third, the model that turns to face the way it walks.
void BuildWalker() {
  GameObject* walker = GameObject::Create("Walker");
  walker->transform()->SetPosition(Vector3(1.1f, 0, 2));
  Part(walker->transform(), "Shadow", PrimitiveType::Cylinder, Vector3(0, 0.01f, 0), Vector3(0.9f, 0.005f, 0.9f),
       Mat(Color(0.2f, 0.2f, 0.24f, 0.45f), "Shadow"));
  // Raised 0.01 above the shadow so that the two flat discs do not lie in the same plane.
  Part(walker->transform(), "Ring", PrimitiveType::Cylinder, Vector3(0, 0.02f, 0), Vector3(1.3f, 0.004f, 1.3f),
       Mat(Color(0.2f, 0.8f, 0.95f, 0.5f), "Ring"));
  // The model must be built after the shadow and the ring: PlayerExample turns child 2, whatever
  // that child is.
  engine::HumanoidLook look;
  look.name = "Model";
  look.cloth = Color(0.93f, 0.35f, 0.45f);
  look.ragdoll = false;
  engine::Humanoid::Build(walker->transform(), look);
  auto* example = walker->AddComponent<PlayerExample>();
  example->moveSpeed = 3;
}

}  // namespace

void BuildCharacterScene() {
  // Lives until the function returns, so the whole scene is built inside one batch.
  engine::BatchScope batch(engine::World::current());
  shell::MakeCamera(Vector3(0, 3.6f, -5.5f), Vector3(0, 0.9f, 3), Color(0.80f, 0.86f, 0.92f), 55);
  shell::MakeSun();
  BuildRoom();

  meta::CharacterOptions options;
  options.name = "RagdollTester";
  options.position = Vector3(-1.1f, 0, 2);
  meta::Character tester = meta::BuildCharacter(nullptr, options);
  // The key handler goes on the object that holds the ragdoll, and is given the animator of the
  // same humanoid.
  auto* keys = tester.humanoid->ragdoll()->gameObject()->AddComponent<Kelvo_GEN_TEST>();
  keys->m_Animator = tester.humanoid->animator();

  BuildWalker();
  GameObject::Create("LevelController_Velos")->AddComponent<LevelController_Velos>();
  GameObject::Create("MyPlayer_Velos")->AddComponent<MyPlayer_Velos>();
  // A second one, as test scenes end up with: it removes itself.
  GameObject::Create("MyPlayer_Velos (1)")->AddComponent<MyPlayer_Velos>();
  GameObject::Create("AIPlayer_Velos")->AddComponent<AIPlayer_Velos>();

  AddStickCanvas("F: ragdoll   G: stand up   stick: walk");
  // Both lookups go by name, so renaming "Walker" here or "Canvas" in AddStickCanvas breaks the
  // link. The canvas has to be built first.
  GameObject::Find("Walker")->GetComponent<PlayerExample>()->joystick =
      GameObject::Find("Canvas")->GetComponentInChildren<Brenvik3::Joystick>(true);
}

}  // namespace prototypes
