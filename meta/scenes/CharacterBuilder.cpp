/*
 * BuildCharacter makes a bare humanoid, hangs a hidden model on it for each hair and body skin of
 * the catalogues, and hands them to a PlayerSkinManager in lists whose index is the skin id. The
 * tables kHair and kBody hold the looks, with CustomHair and BodyModel turning rows into parts.
 * The colour functions read the same tables, so pictures of a skin agree with its model.
 * Everything happens inside one batch, so the components wake with their fields already filled.
 */
#include "meta/scenes/CharacterBuilder.h"

#include <algorithm>

#include "core/scenes/ShellCatalogue.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/ModelParts.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "meta/PlayerSkinManager.h"

namespace meta {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector3;
using MaterialPtr = std::shared_ptr<Material>;

// How each hair skin looks: a built style of the humanoid, or one of our own, and a colour.
struct HairLook {
  int style;  // a Humanoid style, or -1 for a custom shape below
  Color color;
};

// The row number is the skin id, so rows must not be reordered or removed, or saved skins would
// change their look. A style of -1 sends the id to CustomHair.
const HairLook kHair[] = {
    {0, Color(0.27f, 0.17f, 0.11f)},   // 0 buzz cut
    {1, Color(0.12f, 0.11f, 0.14f)},   // 1 spiky
    {2, Color(0.55f, 0.30f, 0.15f)},   // 2 bob
    {7, Color(1.00f, 0.35f, 0.65f)},   // 3 mohawk
    {3, Color(0.98f, 0.82f, 0.40f)},   // 4 ponytail
    {-1, Color(0.18f, 0.12f, 0.10f)},  // 5 afro
    {4, Color(0.35f, 0.20f, 0.12f)},   // 6 top bun
    {-1, Color(0.92f, 0.20f, 0.22f)},  // 7 red cap
    {-1, Color(0.95f, 0.55f, 0.15f)},  // 8 quiff
    {5, Color(0.85f, 0.33f, 0.18f)},   // 9 pigtails
    {-1, Color(1.00f, 0.82f, 0.15f)},  // 10 golden crown (VIP)
    {6, Color(0.40f, 0.22f, 0.55f)},   // 11 long hair
    {-1, Color(1.00f, 0.95f, 0.55f)},  // 12 halo (VIP)
    {-1, Color(0.98f, 0.85f, 0.55f)},  // 13 tiara (VIP)
};

// The shape is chosen by id and not by anything in the row, so a new row with style -1 also needs
// its own case here; an id without one gets the tiara. The material m belongs to this one model,
// which is why a case may freely change its emission.
GameObject* CustomHair(Transform* slot, int id, const MaterialPtr& m) {
  GameObject* go = engine::AddPartGroup(slot, "Hair_" + std::to_string(id));
  Transform* t = go->transform();
  // The scalp under several styles: only its size differs between them, while its place on the
  // head stays the same.
  auto cap = [&](Vector3 scale) { engine::AddPart(t, "Cap", PrimitiveType::Sphere, {0, 0.07f, -0.045f}, scale, m); };
  switch (id) {
    case 5:  // afro: one big round cloud
      engine::AddPart(t, "Cloud", PrimitiveType::Sphere, {0, 0.1f, -0.04f}, {0.62f, 0.55f, 0.6f}, m);
      break;
    case 7: {  // red cap with a visor
      auto white = Material::Create(Color(1, 1, 1), "CapBadge");
      engine::AddPart(t, "Cap", PrimitiveType::Sphere, {0, 0.09f, -0.02f}, {0.46f, 0.36f, 0.46f}, m);
      engine::AddPart(t, "Visor", PrimitiveType::Cube, {0, 0.07f, 0.2f}, {0.34f, 0.025f, 0.2f}, m, {-8, 0, 0});
      engine::AddPart(t, "Badge", PrimitiveType::Sphere, {0, 0.17f, 0.2f}, {0.07f, 0.07f, 0.02f}, white);
      break;
    }
    case 8:  // quiff: a swept-up wave over the forehead
      cap({0.45f, 0.38f, 0.45f});
      engine::AddPart(t, "Wave", PrimitiveType::Capsule, {0, 0.24f, 0.08f}, {0.2f, 0.1f, 0.16f}, m, {60, 0, 0});
      break;
    case 10: {  // golden crown
      m->emission = Color(0.25f, 0.18f, 0.0f);
      auto gem = Material::Create(Color(0.9f, 0.1f, 0.3f), "CrownGem");
      engine::AddPart(t, "Band", PrimitiveType::Cylinder, {0, 0.2f, 0}, {0.36f, 0.05f, 0.36f}, m);
      for (int i = 0; i < 5; ++i) {
        // Five points 72 degrees apart, turned into radians. Point 0 stands at the front (x 0, z
        // 0.15), above the gem; point 1 is at about x 0.143, z 0.046.
        const float a = static_cast<float>(i) * 72.0f * 3.14159265f / 180.0f;
        engine::AddPart(t, "Point", PrimitiveType::Cone, {0.15f * std::sin(a), 0.3f, 0.15f * std::cos(a)},
              {0.08f, 0.12f, 0.08f}, m);
      }
      engine::AddPart(t, "Gem", PrimitiveType::Sphere, {0, 0.21f, 0.18f}, {0.06f, 0.06f, 0.03f}, gem);
      break;
    }
    case 12: {  // halo over a short cut
      auto hair = Material::Create(Color(0.3f, 0.2f, 0.12f), "HaloHair");
      cap({0.45f, 0.40f, 0.45f});
      // The cap was just built with the halo's material, so it is given the brown one here and m
      // is left to the ring. Child 0 is the cap only because it is the first part added; a part
      // added before it would be recoloured instead.
      t->GetChild(0)->gameObject()->GetComponent<MeshRenderer>()->SetSharedMaterial(hair);
      m->emission = Color(0.6f, 0.55f, 0.2f);
      engine::AddPart(t, "Ring", PrimitiveType::Cylinder, {0, 0.42f, 0}, {0.4f, 0.012f, 0.4f}, m);
      break;
    }
    default: {  // 13 tiara on long golden hair
      // The jewels have their own material, so their glow and colour stay off the hair, which uses
      // m.
      auto jewel = Material::Create(Color(0.55f, 0.85f, 1.0f), "TiaraJewel");
      jewel->emission = Color(0.1f, 0.2f, 0.3f);
      cap({0.47f, 0.41f, 0.47f});
      engine::AddPart(t, "Back", PrimitiveType::Capsule, {0, -0.14f, -0.12f}, {0.38f, 0.2f, 0.14f}, m);
      engine::AddPart(t, "Tiara", PrimitiveType::Cone, {0, 0.27f, 0.07f}, {0.12f, 0.12f, 0.05f}, jewel);
      engine::AddPart(t, "TiaraL", PrimitiveType::Cone, {-0.1f, 0.25f, 0.05f}, {0.07f, 0.08f, 0.04f}, jewel);
      engine::AddPart(t, "TiaraR", PrimitiveType::Cone, {0.1f, 0.25f, 0.05f}, {0.07f, 0.08f, 0.04f}, jewel);
      break;
    }
  }
  return go;
}

// How each body skin looks: a garment style of the humanoid, its colour and its pattern.
struct BodyLook {
  int style;
  Color color;
  // Name of the texture laid on the garment; the plain shirt beneath does not get it.
  const char* pattern;
  Color trim;
};

// As with the hairs, the row number is the skin id. The six rows repeat for higher ids: id 7 looks
// like row 1.
const BodyLook kBody[] = {
    {0, Color(0.16f, 0.66f, 0.52f), "", Color(1, 1, 1)},                            // 0 green tracksuit
    {2, Color(0.90f, 0.22f, 0.25f), "stripes", Color(1, 0.9f, 0.9f)},               // 1 red stripes
    {3, Color(0.24f, 0.48f, 0.92f), "checker", Color(1, 1, 1)},                     // 2 blue checks
    {1, Color(1.00f, 0.50f, 0.72f), "dots", Color(1, 1, 1)},                        // 3 pink dots
    {1, Color(1.00f, 0.80f, 0.20f), "grid", Color(0.45f, 0.3f, 0.1f)},              // 4 sunny grid
    {0, Color(0.58f, 0.36f, 0.88f), "stripes", Color(1.0f, 0.85f, 0.3f)},           // 5 purple stripes
};

GameObject* BodyModel(Transform* slot, int id, const MaterialPtr& skin) {
  const BodyLook& look = kBody[static_cast<std::size_t>(id) % std::size(kBody)];
  // Slot 0 takes the season's uniform, slot 1 is the character's skin.
  auto shirt = Material::Create(look.color, "Shirt");
  // Kept apart from the shirt although the colour is the same: the pattern goes on this material
  // only, so it does not reach the torso.
  auto garment = Material::Create(look.color, "Garment");
  garment->texture = look.pattern;
  garment->textureScale = engine::Vector2(3, 3);
  auto trim = Material::Create(look.trim, "Trim");
  // Just over the base torso, and inside the shirt numbers.
  MeshRenderer* torso = engine::AddPart(slot, "Body_" + std::to_string(id), PrimitiveType::Capsule, {0, 0.24f, 0},
                                        {0.46f, 0.205f, 0.285f}, shirt);
  // AddPart knows just one material, so the full list is set afterwards. The order of the two
  // slots matters, and the skin entry is the humanoid's own material, not a copy.
  torso->SetSharedMaterials({shirt, skin});
  GameObject* go = torso->gameObject();
  GameObject* garmentRoot = engine::Humanoid::AddBody(slot, look.style, garment, trim);
  // A body skin is switched on and off as one object, the torso. The garment has to hang below it
  // to appear and vanish with it.
  garmentRoot->transform()->SetParent(go->transform(), true);
  return go;
}

}  // namespace

GameObject* Character::gameObject() const { return humanoid ? humanoid->gameObject() : nullptr; }

// These lookups accept any id: a negative one, such as the -1 of an unchosen skin, counts as 0,
// and one past the table wraps round, so hair 15 has the colour of hair 1.
engine::Color HairColorOf(int idHair) {
  return kHair[static_cast<std::size_t>(std::max(idHair, 0)) % std::size(kHair)].color;
}
engine::Color BodyColorOf(int idBody) {
  return kBody[static_cast<std::size_t>(std::max(idBody, 0)) % std::size(kBody)].color;
}
engine::Color BodyTrimOf(int idBody) {
  return kBody[static_cast<std::size_t>(std::max(idBody, 0)) % std::size(kBody)].trim;
}
std::string BodyPatternOf(int idBody) {
  return kBody[static_cast<std::size_t>(std::max(idBody, 0)) % std::size(kBody)].pattern;
}

Character BuildCharacter(Transform* parent, const CharacterOptions& options,
                         const std::function<void(Character&)>& beforeAwake,
                         const std::function<void(engine::Humanoid*)>& beforeSkin) {
  // Has to stay open for the whole function: it holds back waking, and both callbacks as well as
  // the field writes below count on that.
  engine::BatchScope batch(engine::World::current());
  engine::HumanoidLook look;
  look.name = options.name;
  look.cloth = Color(0.20f, 0.24f, 0.36f);  // navy trousers and sleeves under every top
  // No built-in hair or top is asked for, since the loops below supply them from the catalogues.
  look.hairStyle = -1;
  look.bodyStyle = -1;
  look.scale = options.scale;
  Character c;
  c.humanoid = engine::Humanoid::Build(parent, look);
  GameObject* root = c.humanoid->gameObject();
  root->transform()->SetLocalPosition(options.position);
  root->transform()->SetLocalEulerAngles({0, options.yaw, 0});

  if (beforeSkin) beforeSkin(c.humanoid);
  auto* skin = root->AddComponent<PlayerSkinManager>();
  c.skin = skin;
  const MaterialPtr& skinMaterial = c.humanoid->skinMaterial;
  // The catalogue decides how many models are made, and the table only how they look. No entry may
  // be skipped, because the place in listHair is the skin id.
  const auto hairs = shell::HairCatalogue();
  for (int i = 0; i < static_cast<int>(hairs.size()); ++i) {
    const HairLook& h = kHair[static_cast<std::size_t>(i) % std::size(kHair)];
    // A fresh material for each model, so that a style which changes its emission does not light
    // up the others.
    auto m = Material::Create(h.color, "Hair");
    GameObject* model = h.style >= 0 ? engine::Humanoid::AddHair(c.humanoid->hairSlot(), h.style, m)
                                     : CustomHair(c.humanoid->hairSlot(), i, m);
    // Gives built-in and custom styles the same naming; AddHair is not told the skin id.
    model->name = "Hair_" + std::to_string(i);
    // Hidden from the start, so that the hairs do not all show at once before one is chosen.
    model->SetActive(false);
    skin->listHair.emplace_back(model);
  }
  const auto bodies = shell::BodyCatalogue();
  for (int i = 0; i < static_cast<int>(bodies.size()); ++i) {
    GameObject* model = BodyModel(c.humanoid->bodySlot(), i, skinMaterial);
    model->SetActive(false);
    skin->listBody.emplace_back(model);
  }
  // The manager gets its references and the chosen ids only after the model lists are full, and
  // before the batch ends, so it finds both when it wakes.
  skin->anim = c.humanoid->animator();
  skin->objHead = c.humanoid->head()->gameObject();
  skin->txt_STT_Back = c.humanoid->numberBack();
  skin->txt_STT_Font = c.humanoid->numberFront();
  skin->isUser = options.isUser;
  skin->idSkin_Hair = options.idSkin_Hair;
  skin->idSkin_Body = options.idSkin_Body;
  skin->stt = options.stt;
  skin->isFirstChar = options.isFirstChar;
  skin->isAddOutline = options.isAddOutline;
  if (beforeAwake) beforeAwake(c);
  return c;
}

}  // namespace meta
