/*
 * Builds the arena's weapons from primitive shapes, in a form held in the hand and a form that
 * flies, plus a menu icon. An integer id ties it together: it picks a row of names and colours,
 * selects a shape, and goes into the prefab and sprite names. Both prefab builders make a root
 * with its gameplay components, then call the same model builder, so a weapon looks alike held or
 * thrown. Materials and icons are made on first use and shared afterwards.
 */
#include "minigames/arena/scenes/ArenaWeapons.h"

#include <map>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ModelParts.h"
#include "minigames/arena/Move_DamageEntity.h"
#include "minigames/arena/Move_WeaponTrigger.h"

namespace arena {

namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector3;
using MaterialPtr = std::shared_ptr<engine::Material>;

const Color kSteel(0.86f, 0.89f, 0.93f);
const Color kWood(0.55f, 0.33f, 0.16f);
const Color kGold(1.0f, 0.78f, 0.18f);
const Color kBlack(0.13f, 0.13f, 0.16f);
const Color kRed(0.86f, 0.16f, 0.2f);

// A row's position is the weapon's id, from 0 for the knife to 12 for the golden axe. The cases in
// BuildWeaponModel and the id tests in ThrownWeapon rely on this order, so moving a row means
// changing them too.
const WeaponInfo kWeapons[kWeaponCount] = {
    {"KNIFE", kSteel, kBlack, "=>"},
    {"DAGGER", Color(0.75f, 0.9f, 1.0f), Color(0.35f, 0.2f, 0.6f), "-=>"},
    {"KUNAI", Color(0.55f, 0.6f, 0.68f), kRed, "o=>"},
    {"SHURIKEN", Color(0.7f, 0.74f, 0.8f), kBlack, "X"},
    {"AXE", kSteel, kWood, "P"},
    {"CLEAVER", Color(0.92f, 0.93f, 0.95f), kBlack, "[="},
    {"SICKLE", Color(0.8f, 0.85f, 0.9f), kWood, "C"},
    {"HAMMER", Color(0.5f, 0.52f, 0.58f), kWood, "T"},
    {"SWORD", Color(0.8f, 0.92f, 1.0f), kGold, "-|=>"},
    {"KATANA", Color(0.95f, 0.95f, 0.98f), kRed, "-|=="},
    {"SPEAR", kSteel, kWood, "--->"},
    {"BATTLE AXE", Color(0.35f, 0.85f, 0.95f), kBlack, "<|>"},
    {"GOLDEN AXE", kGold, Color(0.45f, 0.1f, 0.5f), "<$>"},
};

// Materials shared by every copy of a weapon, so that crowds of them batch.
MaterialPtr Mat(const Color& c, bool shiny = false) {
  // Colour and shininess together form the key, so gold as a plain guard and gold as a glowing
  // blade are two materials. The map lives until the program ends, and a change to a returned
  // material shows on every part that uses it.
  static std::map<std::tuple<float, float, float, bool>, MaterialPtr> cache;
  auto& m = cache[{c.r, c.g, c.b, shiny}];
  if (!m) {
    m = engine::Material::Create(c, "Weapon");
    // A touch of glow keeps blades readable in the dark arena.
    if (shiny) m->emission = Color(c.r * 0.3f, c.g * 0.3f, c.b * 0.3f);
  }
  return m;
}

void Part(Transform* p, PrimitiveType type, Vector3 pos, Vector3 scale, const Color& c, Vector3 euler = {},
          bool shiny = false) {
  engine::AddPart(p, "Part", type, pos, scale, Mat(c, shiny), euler);
}

// The quarter turn about X lays the cylinder's long Y axis along Z, the direction the weapons
// point. The length goes in halved, as the Y scale: 0.7 becomes 0.35.
void Handle(Transform* p, const Color& c, float length, float z = -0.12f, float thick = 0.07f) {
  Part(p, PrimitiveType::Cylinder, Vector3(0, 0, z), Vector3(thick, length * 0.5f, thick), c, Vector3(90, 0, 0));
}

void Blade(Transform* p, const Color& c, Vector3 pos, Vector3 scale, Vector3 euler = {}) {
  Part(p, PrimitiveType::Cube, pos, scale, c, euler, true);
}

}  // namespace

// Wraps any id into the table. The second addition handles negatives, whose remainder in C++ is
// negative or zero: with 13 weapons, -1 becomes 12 and 13 becomes 0.
const WeaponInfo& WeaponInfoOf(int id) { return kWeapons[(id % kWeaponCount + kWeaponCount) % kWeaponCount]; }

// Adds parts under p and removes nothing, so call it once per parent. The grip lies near the
// origin and the blade runs towards +Z. Colours come from the wrapped id but the switch tests id
// itself, so the two agree only for 0 to 12.
void BuildWeaponModel(Transform* p, int id) {
  const WeaponInfo& w = WeaponInfoOf(id);
  const Color edge(1, 1, 1);
  switch (id) {
    case 0:  // knife
      Handle(p, w.handle, 0.26f);
      Part(p, PrimitiveType::Cube, Vector3(0, 0, 0.02f), Vector3(0.18f, 0.05f, 0.04f), kBlack);
      Blade(p, w.blade, Vector3(0, 0, 0.24f), Vector3(0.12f, 0.025f, 0.4f));
      // A small cube turned 45 degrees at the blade's far end (0.24 + 0.4 / 2 = 0.44), so that one
      // corner forms the point.
      Blade(p, w.blade, Vector3(0.02f, 0, 0.44f), Vector3(0.08f, 0.025f, 0.08f), Vector3(0, 45, 0));
      // Slightly thicker than the blade, 0.03 against 0.025, so the white strip stands clear of
      // its surfaces instead of flickering in the same plane.
      Blade(p, edge, Vector3(-0.055f, 0, 0.24f), Vector3(0.02f, 0.03f, 0.38f));
      break;
    case 1:  // dagger
      Handle(p, w.handle, 0.24f);
      Part(p, PrimitiveType::Cube, Vector3(0, 0, 0.02f), Vector3(0.26f, 0.05f, 0.05f), kGold);
      Blade(p, w.blade, Vector3(0, 0, 0.3f), Vector3(0.13f, 0.03f, 0.5f));
      Blade(p, w.blade, Vector3(0, 0, 0.56f), Vector3(0.09f, 0.03f, 0.09f), Vector3(0, 45, 0));
      Blade(p, edge, Vector3(0, 0.005f, 0.3f), Vector3(0.025f, 0.035f, 0.5f));
      break;
    case 2:  // kunai
      Part(p, PrimitiveType::Sphere, Vector3(0, 0, -0.3f), Vector3(0.14f, 0.04f, 0.14f), w.handle);
      Handle(p, w.handle, 0.26f, -0.12f, 0.05f);
      Blade(p, w.blade, Vector3(0, 0, 0.18f), Vector3(0.2f, 0.03f, 0.2f), Vector3(0, 45, 0));
      Blade(p, w.blade, Vector3(0, 0, 0.3f), Vector3(0.13f, 0.03f, 0.3f), Vector3(0, 45, 0));
      break;
    case 3:  // shuriken
      Part(p, PrimitiveType::Cylinder, Vector3(0, 0, 0), Vector3(0.16f, 0.025f, 0.16f), w.handle);
      // Each bar sticks out on both sides of the centre, so four bars at 0, 45, 90 and 135 degrees
      // give eight points.
      for (int k = 0; k < 4; ++k)
        Blade(p, w.blade, Vector3(0, 0, 0), Vector3(0.13f, 0.02f, 0.62f), Vector3(0, 45.0f * static_cast<float>(k), 0));
      break;
    case 4:  // axe
      Handle(p, w.handle, 0.7f, 0.1f);
      Blade(p, w.blade, Vector3(0.16f, 0, 0.38f), Vector3(0.3f, 0.035f, 0.26f));
      Blade(p, edge, Vector3(0.31f, 0, 0.38f), Vector3(0.04f, 0.04f, 0.34f));
      break;
    case 5:  // cleaver
      Handle(p, w.handle, 0.24f);
      Blade(p, w.blade, Vector3(0.06f, 0, 0.28f), Vector3(0.3f, 0.03f, 0.46f));
      Part(p, PrimitiveType::Cylinder, Vector3(0.13f, 0, 0.42f), Vector3(0.06f, 0.02f, 0.06f), kBlack);
      Blade(p, edge, Vector3(0.215f, 0, 0.28f), Vector3(0.03f, 0.035f, 0.46f));
      break;
    case 6:  // sickle
      Handle(p, w.handle, 0.34f);
      // Three straight pieces at growing angles, 20, 60 and 110 degrees, stand in for the curved
      // blade.
      Blade(p, w.blade, Vector3(0.05f, 0, 0.14f), Vector3(0.07f, 0.03f, 0.3f), Vector3(0, 20, 0));
      Blade(p, w.blade, Vector3(0.2f, 0, 0.33f), Vector3(0.07f, 0.03f, 0.28f), Vector3(0, 60, 0));
      Blade(p, w.blade, Vector3(0.37f, 0, 0.36f), Vector3(0.07f, 0.03f, 0.22f), Vector3(0, 110, 0));
      break;
    case 7:  // hammer
      Handle(p, w.handle, 0.7f, 0.1f, 0.08f);
      Part(p, PrimitiveType::Cube, Vector3(0, 0, 0.46f), Vector3(0.42f, 0.2f, 0.2f), w.blade);
      // Longer than the head but slimmer, so it shows only as a dark cap, 0.02 deep, at either
      // end.
      Part(p, PrimitiveType::Cube, Vector3(0, 0, 0.46f), Vector3(0.46f, 0.14f, 0.14f), kBlack);
      break;
    case 8:  // sword
      Handle(p, w.handle, 0.24f, -0.14f, 0.06f);
      Part(p, PrimitiveType::Sphere, Vector3(0, 0, -0.28f), Vector3(0.1f, 0.1f, 0.1f), kGold);
      Part(p, PrimitiveType::Cube, Vector3(0, 0, 0.0f), Vector3(0.36f, 0.06f, 0.06f), kGold);
      Blade(p, w.blade, Vector3(0, 0, 0.46f), Vector3(0.12f, 0.03f, 0.86f));
      Blade(p, w.blade, Vector3(0, 0, 0.89f), Vector3(0.085f, 0.03f, 0.085f), Vector3(0, 45, 0));
      Blade(p, edge, Vector3(0, 0.005f, 0.46f), Vector3(0.025f, 0.035f, 0.84f));
      break;
    case 9:  // katana
      Handle(p, w.handle, 0.34f, -0.18f, 0.055f);
      Part(p, PrimitiveType::Cylinder, Vector3(0, 0, 0.0f), Vector3(0.16f, 0.02f, 0.16f), kGold, Vector3(90, 0, 0));
      Blade(p, w.blade, Vector3(0.02f, 0, 0.5f), Vector3(0.08f, 0.025f, 0.96f), Vector3(0, 3, 0));
      // Takes the same 3 degree turn as the blade, which keeps the edge parallel to it.
      Blade(p, edge, Vector3(0.06f, 0, 0.5f), Vector3(0.02f, 0.03f, 0.94f), Vector3(0, 3, 0));
      break;
    case 10:  // spear
      Handle(p, w.handle, 1.3f, 0.2f, 0.05f);
      Blade(p, w.blade, Vector3(0, 0, 0.95f), Vector3(0.16f, 0.03f, 0.16f), Vector3(0, 45, 0));
      Blade(p, w.blade, Vector3(0, 0, 1.05f), Vector3(0.1f, 0.03f, 0.1f), Vector3(0, 45, 0));
      Part(p, PrimitiveType::Cube, Vector3(0, 0, 0.82f), Vector3(0.08f, 0.08f, 0.06f), kRed);
      break;
    case 11:  // battle axe
      Handle(p, w.handle, 0.8f, 0.12f);
      // The sign mirrors blade and edge across the shaft for a double head.
      for (float s : {-1.0f, 1.0f}) {
        Blade(p, w.blade, Vector3(s * 0.18f, 0, 0.44f), Vector3(0.3f, 0.035f, 0.34f));
        Blade(p, edge, Vector3(s * 0.34f, 0, 0.44f), Vector3(0.04f, 0.04f, 0.42f));
      }
      break;
    default:  // golden axe
      Handle(p, w.handle, 0.9f, 0.14f, 0.08f);
      for (float s : {-1.0f, 1.0f}) {
        Blade(p, w.blade, Vector3(s * 0.22f, 0, 0.5f), Vector3(0.38f, 0.04f, 0.42f));
        Blade(p, edge, Vector3(s * 0.42f, 0, 0.5f), Vector3(0.05f, 0.05f, 0.52f));
      }
      Part(p, PrimitiveType::Sphere, Vector3(0, 0, 0.5f), Vector3(0.16f, 0.16f, 0.16f), kRed, {}, true);
      break;
  }
}

engine::Prefab HeldWeapon(int id) {
  return engine::Prefab("Weapon_" + std::to_string(id), [id] {
    engine::GameObject* root = engine::GameObject::Create("Weapon_" + std::to_string(id));
    // First child: the melee hitbox, one level down, out only while a strike lasts.
    engine::GameObject* hit = engine::AddPartGroup(root->transform(), "Hit");
    engine::GameObject* box = engine::GameObject::Create("DieBox", hit->transform());
    box->tag = "DieBox";
    // With a depth of 2.0 centred here, the box reaches from 0.1 behind the weapon's origin to 1.9
    // in front.
    box->transform()->SetLocalPosition(Vector3(0, 0, 0.9f));
    auto* trigger = box->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize(Vector3(1.4f, 1.6f, 2.0f));
    box->AddComponent<Move_WeaponTrigger>();
    // Made afresh for each build rather than through Mat, so altering one weapon's slash leaves
    // the others alone.
    auto slash = engine::Material::Create(Color(1, 1, 1, 0.35f), "Slash");
    slash->emission = Color(0.5f, 0.5f, 0.5f);
    engine::AddPart(hit->transform(), "Slash", PrimitiveType::Cylinder, Vector3(0, 0, 0.5f), Vector3(2.0f, 0.01f, 2.0f),
                    slash);
    // Hides hitbox and slash together, since both hang under this group; a new weapon therefore
    // starts harmless.
    hit->SetActive(false);
    BuildWeaponModel(root->transform(), id);
    return root;
  });
}

engine::Prefab ThrownWeapon(int id) {
  return engine::Prefab("WeaponThrow_" + std::to_string(id), [id] {
    engine::GameObject* root = engine::GameObject::Create("WeaponThrow_" + std::to_string(id));
    auto* body = root->AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, so physics forces neither push the weapon nor make it fall.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* trigger = root->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize(Vector3(0.7f, 0.6f, 0.7f));
    auto* au = root->AddComponent<engine::AudioSource>();
    au->playOnAwake = false;
    auto* dmg = root->AddComponent<Move_DamageEntity>();
    dmg->Au = au;
    dmg->lifeTime = 2.5f;
    // The shuriken is fastest, and ids from 8 up, sword to golden axe, are slowest: the hammer (7)
    // gets 14, the sword (8) gets 12. Below, the spear alone gets no spin.
    dmg->speed = id == 3 ? 16 : (id >= 8 ? 12 : 14);
    dmg->speedRotate = id == 10 ? 0 : 900;
    // Drawn larger than held, and centred, so that it reads as it spins.
    engine::GameObject* model = engine::AddPartGroup(root->transform(), "Model");
    model->transform()->SetLocalScale(Vector3(1.6f, 1.6f, 1.6f));
    // The offset is in root units and is not scaled: a part at z 0.22 lands at 0.22 * 1.6 - 0.35,
    // almost exactly on the root's centre. The collider sits on the root, so the enlargement
    // leaves its size alone.
    model->transform()->SetLocalPosition(Vector3(0, 0, -0.35f));
    BuildWeaponModel(model->transform(), id);
    return root;
  });
}

const engine::Sprite* WeaponIcon(int id) {
  const WeaponInfo& w = WeaponInfoOf(id);
  const std::string name = "arena_weapon_" + std::to_string(id);
  // A sprite already registered under this name is returned as it is, so the setup below runs only
  // when none is found.
  if (const engine::Sprite* s = engine::Sprites::Find(name)) return s;
  engine::Sprite s;
  s.name = name;
  s.shape = engine::ui::UiShape::RoundedRect;
  s.cornerRadius = 36;
  s.color = engine::Color::white;
  s.icon = w.glyph;
  s.iconColor = w.handle;
  s.label = w.name;
  s.labelColor = Color(0.15f, 0.15f, 0.2f);
  s.labelSize = 34;
  s.size = engine::Vector2(230, 230);
  return engine::Sprites::Register(s);
}

}  // namespace arena
